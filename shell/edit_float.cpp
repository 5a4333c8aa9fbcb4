#include "shell/edit_float.h"

#include "core/number_format.h"
#include "core/text_util.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPalette>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>

namespace velmora {

namespace {

const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

const char* const kNoNumberHint = QT_TRANSLATE_NOOP("velmora::TEditFloat", "Nur eine Zahl kann eingefügt werden.");
const char* const kTooLargeHint = QT_TRANSLATE_NOOP("velmora::TEditFloat", "Diese Zahl ist zu groß für das Feld.");
const char* const kMisplacedHint = QT_TRANSLATE_NOOP("velmora::TEditFloat", "„%1“ passt an dieser Stelle nicht in die Zahl.");

// Whether text is a number as far as it is written: an optional sign in
// front, digits with at most one decimal separator, then perhaps an exponent
// letter with an optional sign and digits; blanks around it, and between a
// sign and the digits (a sign typed before a number written with leading
// blanks).  "-", "," and "5," are numbers being typed; "5-3", "12-",
// "1,5,2" and "1 2" are not.
bool isNumberSoFar(const QString& text, QChar sep)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == u'-' || t[i] == u'+')) {
        ++i;
        while (i < n && t[i].isSpace()) ++i;
    }
    bool separator = false;
    for (; i < n; ++i) {
        if (isAsciiDigit(t[i])) continue;
        if (t[i] == sep && !separator) {
            separator = true;
            continue;
        }
        break;
    }
    if (i == n) return true;
    if (t[i] != u'e' && t[i] != u'E') return false;
    ++i;
    if (i < n && (t[i] == u'-' || t[i] == u'+')) ++i;
    for (; i < n; ++i)
        if (!isAsciiDigit(t[i])) return false;
    return true;
}

// A number written by formatGeneral ("1.5E-7", "1E20") in plain notation
// ("0.00000015", "100000000000000000000").
std::string plainNotation(const std::string& general)
{
    const size_t e = general.find('E');
    if (e == std::string::npos) return general;
    std::string mantissa = general.substr(0, e);
    const int exponent = std::atoi(general.c_str() + e + 1);
    std::string sign;
    if (!mantissa.empty() && mantissa[0] == '-') {
        sign = "-";
        mantissa.erase(0, 1);
    }
    const size_t dot = mantissa.find('.');
    const int whole = static_cast<int>(dot == std::string::npos ? mantissa.size() : dot);
    std::string digits = mantissa;
    if (dot != std::string::npos) digits.erase(dot, 1);
    const int point = whole + exponent;  // digits before the decimal point
    const int count = static_cast<int>(digits.size());
    std::string out = sign;
    if (point <= 0) {
        out.append("0.");
        out.append(static_cast<size_t>(-point), '0');
        out.append(digits);
    } else if (point >= count) {
        out.append(digits);
        out.append(static_cast<size_t>(point - count), '0');
    } else {
        out.append(digits, 0, static_cast<size_t>(point));
        out.push_back('.');
        out.append(digits, static_cast<size_t>(point), std::string::npos);
    }
    return out;
}

// A focus change inside the window confirms the input; switching to another
// window or opening a popup menu does not.
bool leavesControl(Qt::FocusReason r)
{
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

}  // namespace

TEditFloat::TEditFloat(QWidget* AOwner) : TInputEdit(AOwner)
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
    SetGivenText(FloatToStr(FValue));
}

QChar TEditFloat::DecimalSeparator()
{
    const QString dp = QLocale().decimalPoint();
    return dp.isEmpty() ? QChar(u'.') : dp.at(0);
}

QString TEditFloat::FloatToStr(long double x)
{
    if (!std::isfinite(x)) return QString();
    QString s = QString::fromStdString(plainNotation(formatGeneral(static_cast<double>(x), '.')));
    const QChar sep = DecimalSeparator();
    if (sep != u'.') s.replace(u'.', sep);
    return s;
}

bool TEditFloat::TextToFloat(const QString& text, long double& value)
{
    long double v;
    if (ReadNumber(text, v) != TReading::Number) return false;
    value = v;
    return true;
}

TEditFloat::TReading TEditFloat::ReadNumber(const QString& text, long double& value)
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
        // A sign typed before a number written with leading blanks.
        while (i < n && t[i].isSpace()) ++i;
    }
    int digits = 0;
    int wholeDigits = 0;  // digits before the separator, leading zeros not counted
    while (i < n && isAsciiDigit(t[i])) {
        if (wholeDigits > 0 || t[i] != u'0') ++wholeDigits;
        s += char(t[i].unicode());
        ++i;
        ++digits;
    }
    if (i < n && t[i] == sep) {
        if (digits == 0) s += '0';  // ",5" reads as 0.5
        s += '.';
        ++i;
        while (i < n && isAsciiDigit(t[i])) { s += char(t[i].unicode()); ++i; ++digits; }
    }
    if (digits == 0) return TReading::NoNumber;
    long exponent = 0;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        s += 'e';
        ++i;
        bool negative = false;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) {
            negative = t[i] == u'-';
            s += char(t[i].unicode());
            ++i;
        }
        int expDigits = 0;
        while (i < n && isAsciiDigit(t[i])) {
            if (exponent < 1000000) exponent = exponent * 10 + (t[i].unicode() - u'0');
            s += char(t[i].unicode());
            ++i;
            ++expDigits;
        }
        if (expDigits == 0) return TReading::NoNumber;
        if (negative) exponent = -exponent;
    }
    if (i != n) return TReading::NoNumber;
    long double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ptr != s.data() + s.size()) return TReading::NoNumber;
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond even the extended range: too large, or so small that it is 0.
        if (wholeDigits + exponent > 0) return TReading::TooLarge;
        v = 0;
    } else if (r.ec != std::errc()) {
        return TReading::NoNumber;
    }
    // The fields are doubles: a number beyond their range cannot be held.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<long double>(DBL_MAX)) return TReading::TooLarge;
    value = v;
    return TReading::Number;
}

void TEditFloat::SetGivenText(const QString& s)
{
    setText(s);
    FGivenText = s;
}

void TEditFloat::SetValue(long double x)
{
    // Nothing that is not finite is shown or held: it stands for an empty entry.
    FValue = std::isfinite(x) ? x : FValueMissing;
    SetGivenText(FloatToStr(x));
    UpdateColors();
}

void TEditFloat::SetValueFixed(long double x, int decimals)
{
    if (!std::isfinite(x)) return SetValue(x);
    FValue = x;
    QString s = QString::fromStdString(formatFixedHeld(static_cast<double>(x), 0, decimals, NumberFormat::c()));
    const QChar sep = DecimalSeparator();
    if (sep != u'.') s.replace(u'.', sep);
    SetGivenText(s);
    UpdateColors();
}

bool TEditFloat::IsHeldNumber(long double entered, long double held)
{
    // The fields are doubles: a number is compared as one.
    const double e = static_cast<double>(entered);
    if (e == static_cast<double>(held)) return true;
    long double shown = 0;
    return ReadNumber(FloatToStr(held), shown) == TReading::Number && e == static_cast<double>(shown);
}

void TEditFloat::SetValueMissing(long double x) { FValueMissing = x; UpdateColors(); }
void TEditFloat::SetValueMax(long double x) { FValueMax = x; UpdateColors(); }
void TEditFloat::SetValueHi(long double x) { FValueHi = x; UpdateColors(); }
void TEditFloat::SetValueLo(long double x) { FValueLo = x; UpdateColors(); }
void TEditFloat::SetValueMin(long double x) { FValueMin = x; UpdateColors(); }

void TEditFloat::SetAsString(const QString& s)
{
    SetGivenText(s);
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
    // The text the program gave is not read again: a value shown rounded
    // keeps its exact value.
    FTyped = text() != FGivenText;
    if (FTyped) {
        long double v = 0;
        switch (ReadNumber(text(), v)) {
        case TReading::Number: {
            if (FWholeNumber) {
                const long double whole = roundFixed(static_cast<double>(v), 0);
                if (whole != v) {
                    // The edit shows the number it takes.
                    const QString entered = text();
                    setText(FloatToStr(whole));
                    ShowHint(tr("„%1“ ist keine ganze Zahl; übernommen wird %2.").arg(entered.trimmed(), text()));
                    v = whole;
                }
            }
            // The number held, typed again (perhaps written otherwise), changes nothing.
            if (IsHeldNumber(v, FValue)) {
                FTyped = false;
                break;
            }
            const QString reason = CheckValue ? CheckValue(v) : QString();
            if (reason.isEmpty()) FValue = v;
            else RefuseEntry(reason);
            break;
        }
        case TReading::NoNumber: FValue = FValueMissing; break;
        case TReading::TooLarge: RefuseEntry(tr(kTooLargeHint)); break;
        }
    }
    FGivenText = text();
    setModified(false);
    UpdateColors();
    emit OnValidate(this);
}

void TEditFloat::RefuseEntry(const QString& reason)
{
    // The edit goes back to what it held; nothing was entered.
    setText(FGivenText);
    FTyped = false;
    ++FRefusals;
    ShowHint(reason);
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

qsizetype TEditFloat::InsertPosition() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

QChar TEditFloat::FilterChar(QChar ch, const QString& text, qsizetype pos) const
{
    static const QString allowed = QStringLiteral(",-.0123456789");
    if (!allowed.contains(ch)) return QChar();
    QChar r = ch;
    const QChar sep = DecimalSeparator();
    if (ch == u',' || ch == u'.') {
        // A locale whose separator is neither "," nor "." is checked as well.
        if (text.contains(u',') || text.contains(u'.') || text.contains(sep)) return QChar();
        r = sep;
    }
    // The character must leave a number where it goes: a minus only in
    // front (or after an exponent), a digit never before the sign.
    QString after = text;
    after.insert(std::clamp<qsizetype>(pos, 0, text.size()), r);
    if (isNumberSoFar(after, sep)) return r;
    if (isNumberSoFar(text, sep)) return QChar();
    // The text is no number already (the program set it): a minus still
    // only in front, once.
    if (ch == u'-' && (pos != 0 || text.startsWith(u'-') || text.startsWith(u'+'))) return QChar();
    return r;
}

QString TEditFloat::FilterTyped(const QString& typed)
{
    // Character by character: a character beyond U+FFFF (two halves) is
    // refused as a whole, as every other character the edit cannot take.
    // Each goes where the cursor stands, in place of the selection.
    QString out;
    QString t = TextWithoutSelection();
    qsizetype pos = InsertPosition();
    QString refused;
    QString misplaced;  // characters of a number, refused only where they were typed
    for (const char32_t cp : typed.toUcs4()) {
        const QChar r = cp > 0xFFFF ? QChar() : FilterChar(QChar(cp), t, pos);
        if (r.isNull()) {
            if (cp < 0x80 && QStringLiteral(",-.0123456789").contains(QChar(cp))) NoteRefused(misplaced, cp);
            else NoteRefused(refused, cp);
            continue;
        }
        out += r;
        t.insert(pos++, r);
    }
    // A refused keystroke names the character, as the text fields do; a
    // minus, digit or separator is a character of numbers, just not there.
    if (refused.isEmpty() && !misplaced.isEmpty()) ShowHint(tr(kMisplacedHint).arg(misplaced));
    ShowRefusedHint(refused, tr("Das Zeichen „%1“ gehört nicht in diese Zahl und wird nicht übernommen."),
                    tr("Die Zeichen „%1“ gehören nicht in diese Zahl und werden nicht übernommen."));
    long double v;
    if (!out.isEmpty() && ReadNumber(TextAfterInsert(out), v) == TReading::TooLarge) {
        ShowHint(tr(kTooLargeHint));
        return {};
    }
    return out;
}

QString TEditFloat::FilterPaste(const QString& pasted)
{
    // The paste by itself must be a number; "," and "." both stand for the
    // decimal separator, but only one of them once.
    QString p = pasted.trimmed();
    if (p.startsWith(u'+')) p.remove(0, 1);
    const QChar sep = DecimalSeparator();
    if (p.count(u',') + p.count(u'.') + (sep != u',' && sep != u'.' ? p.count(sep) : 0) > 1) {
        ShowHint(tr(kNoNumberHint));
        return {};
    }
    p.replace(u',', sep).replace(u'.', sep);
    long double v = 0;
    switch (ReadNumber(p, v)) {
    case TReading::Number: break;
    case TReading::NoNumber: ShowHint(tr(kNoNumberHint)); return {};
    case TReading::TooLarge: ShowHint(tr(kTooLargeHint)); return {};
    }
    // An exponent cannot be typed: the number goes in plain notation.
    if (p.contains(u'e', Qt::CaseInsensitive)) p = FloatToStr(v);
    // It goes in where the cursor stands only if the field still holds a
    // number then ("-3" in front of "12", never inside it).
    QString t = TextWithoutSelection();
    t.insert(std::clamp<qsizetype>(InsertPosition(), 0, t.size()), p);
    if (!isNumberSoFar(t, sep)) {
        ShowHint(tr(kMisplacedHint).arg(p));
        return {};
    }
    if (ReadNumber(TextAfterInsert(p), v) == TReading::TooLarge) {
        ShowHint(tr(kTooLargeHint));
        return {};
    }
    return p;
}

bool TEditFloat::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const bool handled = TInputEdit::event(e);
            // Where the focus found nowhere to go, Tab still confirms.
            if (hasFocus()) Validate();
            return handled;
        }
    }
    return TInputEdit::event(e);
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
    TInputEdit::keyPressEvent(e);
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
