#include "shell/edit_float.h"

#include "core/text_util.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPalette>

#include <charconv>
#include <cmath>
#include <string>

namespace velmora {

namespace {

const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A focus change inside the window confirms the input; switching to another
// window or opening a popup menu does not.
bool leavesControl(Qt::FocusReason r)
{
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

}  // namespace

TEditFloat::TEditFloat(QWidget* AOwner) : QLineEdit(AOwner)
{
    resize(61, 19);
    SetAlignment(taRightJustify);
    FStdColor = palette().color(QPalette::Active, QPalette::Base);
    FFontColor = palette().color(QPalette::Active, QPalette::Text);
    SetValueMissing(0);
    SetValueMax(0);
    SetValueMin(0);
    SetValueHi(0);
    SetValueLo(0);
}

void TEditFloat::SetAlignment(TAlignment a)
{
    FAlignment = a;
    setAlignment((a == taRightJustify ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void TEditFloat::SetDisplayFormat(const QString& s)
{
    if (s == FDisplayFormat) return;
    FDisplayFormat = s;
    setText(FloatToStr(FValue));
}

QChar TEditFloat::DecimalSeparator()
{
    const QString dp = QLocale().decimalPoint();
    return dp.isEmpty() ? QChar(u'.') : dp.at(0);
}

QString TEditFloat::FloatToStr(long double x)
{
    QString s = QString::fromStdString(formatGeneral(static_cast<double>(x), '.'));
    const QChar sep = DecimalSeparator();
    if (sep != u'.') s.replace(u'.', sep);
    return s;
}

bool TEditFloat::TextToFloat(const QString& text, long double& value)
{
    const QChar sep = DecimalSeparator();
    const QString t = text.trimmed();
    std::string s;
    s.reserve(static_cast<size_t>(t.size()));
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-') s += '-';
        ++i;
    }
    int digits = 0;
    while (i < n && isAsciiDigit(t[i])) { s += char(t[i].unicode()); ++i; ++digits; }
    if (i < n && t[i] == sep) {
        if (digits == 0) s += '0';  // ",5" reads as 0.5
        s += '.';
        ++i;
        while (i < n && isAsciiDigit(t[i])) { s += char(t[i].unicode()); ++i; ++digits; }
    }
    if (digits == 0) return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        s += 'e';
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) { s += char(t[i].unicode()); ++i; }
        int expDigits = 0;
        while (i < n && isAsciiDigit(t[i])) { s += char(t[i].unicode()); ++i; ++expDigits; }
        if (expDigits == 0) return false;
    }
    if (i != n) return false;
    long double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

void TEditFloat::SetValue(long double x)
{
    FValue = x;
    setText(FloatToStr(x));
    UpdateColors();
}

void TEditFloat::SetValueMissing(long double x) { FValueMissing = x; UpdateColors(); }
void TEditFloat::SetValueMax(long double x) { FValueMax = x; UpdateColors(); }
void TEditFloat::SetValueHi(long double x) { FValueHi = x; UpdateColors(); }
void TEditFloat::SetValueLo(long double x) { FValueLo = x; UpdateColors(); }
void TEditFloat::SetValueMin(long double x) { FValueMin = x; UpdateColors(); }

void TEditFloat::SetAsString(const QString& s)
{
    setText(s);
    long double v;
    if (TextToFloat(s, v)) {
        FValue = v;
        UpdateColors();
    }
}

QString TEditFloat::GetAsString() const { return text(); }

void TEditFloat::SetLoHi(long double VLo, long double VHi)
{
    FValueLo = VLo;
    FValueHi = VHi;
    UpdateColors();
}

void TEditFloat::SetMinMax(long double VMin, long double VMax)
{
    FValueMin = VMin;
    FValueMax = VMax;
    UpdateColors();
}

void TEditFloat::SetLimits(long double aMin, long double aLo, long double aHi, long double aMax, int Decimals)
{
    if (Decimals < 0) Decimals = 0;
    if (Decimals > 15) Decimals = 15;
    long double f = 1;
    for (int i = 0; i < Decimals; ++i) f *= 10;
    auto round = [f](long double x) -> long double {
        const long double scaled = x * f;
        // Beyond the range of a 64-bit whole number there are no decimals left to round.
        if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18L) return x;
        return static_cast<long double>(static_cast<long long>(std::nearbyint(scaled))) / f;
    };
    SetValueMin(round(aMin));
    SetValueLo(round(aLo));
    SetValueHi(round(aHi));
    SetValueMax(round(aMax));
}

void TEditFloat::Validate()
{
    long double v;
    FValue = TextToFloat(text(), v) ? v : FValueMissing;
    setModified(false);
    UpdateColors();
    emit OnValidate(this);
}

QColor TEditFloat::Color() const { return palette().color(QPalette::Active, QPalette::Base); }
QColor TEditFloat::FontColor() const { return palette().color(QPalette::Active, QPalette::Text); }

void TEditFloat::UpdateColors()
{
    QColor font = FFontColor;
    QColor c = FStdColor;
    if (FValue == FValueMissing) {
        // The missing value stands for an empty entry: standard colours.
        if (FHideMissing) font = FStdColor;
    } else {
        if (FValueLo < FValueHi && FValue < FValueLo * 0.999L && FValueLo != FValueMissing) c = kYellow;
        if (FValueMin < FValueMax && FValue < FValueMin * 0.999L && FValueMin != FValueMissing) c = kRed;
        if (FValueLo < FValueHi && FValue > FValueHi * 1.001L && FValueHi != FValueMissing) c = kYellow;
        if (FValueMin < FValueMax && FValue > FValueMax * 1.001L && FValueMax != FValueMissing) c = kRed;
        if (c == kRed) font = kWhite;
    }
    QPalette p = palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Base, c);
        p.setColor(g, QPalette::Text, font);
    }
    setPalette(p);
}

QChar TEditFloat::FilterChar(QChar ch, const QString& text) const
{
    static const QString allowed = QStringLiteral("#$%',-.0123456789");
    if (!allowed.contains(ch)) return QChar();
    if (ch == u',' || ch == u'.') {
        if (text.contains(u',') || text.contains(u'.')) return QChar();
        // A locale whose separator is neither "," nor "." is checked as well.
        const QChar sep = DecimalSeparator();
        if (text.contains(sep)) return QChar();
        return sep;
    }
    if (ch == u'-' && text.contains(u'-')) return QChar();
    return ch;
}

void TEditFloat::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        clear();
        setModified(true);
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Validate();
        e->accept();
        return;
    }
    const QString typed = e->text();
    bool printable = false;
    for (QChar ch : typed)
        if (ch.isPrint()) printable = true;
    const bool shortcut = (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) &&
                          !(e->modifiers() & Qt::AltModifier);  // Ctrl+Alt types characters on some keyboards
    if (!printable || shortcut) {  // navigation, deletion, shortcuts
        QLineEdit::keyPressEvent(e);
        return;
    }
    QString out;
    QString t = text();
    for (QChar ch : typed) {
        const QChar r = FilterChar(ch, t);
        if (r.isNull()) continue;
        out += r;
        t += r;
    }
    if (out == typed) {
        QLineEdit::keyPressEvent(e);
    } else if (out.isEmpty()) {
        e->accept();
    } else {
        QKeyEvent replaced(e->type(), e->key(), e->modifiers() & ~(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier), out,
                           e->isAutoRepeat(), static_cast<ushort>(e->count()));
        QLineEdit::keyPressEvent(&replaced);
        e->setAccepted(replaced.isAccepted());
    }
}

void TEditFloat::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (leavesControl(e->reason())) emit OnEnter(this);
}

void TEditFloat::focusOutEvent(QFocusEvent* e)
{
    if (leavesControl(e->reason())) Validate();
    QLineEdit::focusOutEvent(e);
}

}  // namespace velmora
