#include "shell/html_label.h"

#include "shell/string_lines.h"

#include <QEvent>
#include <QRegularExpression>

namespace velmora {

THtmlLabel::THtmlLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setFocusPolicy(Qt::NoFocus);
    UnhintFont();
}

THtmlLabel::THtmlLabel(const QString& html, QWidget* parent) : THtmlLabel(parent)
{
    SetHTMLText(html);
}

void THtmlLabel::UnhintFont()
{
    // Rich text places its lines at fractional heights; with a hinted font
    // the one-pixel dots of a capital umlaut ("Ü") then fade to a trace.
    // Unhinted glyphs keep them, at the same size and width.
    if (font().hintingPreference() == QFont::PreferNoHinting) return;
    QFont f = font();
    f.setHintingPreference(QFont::PreferNoHinting);
    setFont(f);
}

void THtmlLabel::changeEvent(QEvent* e)
{
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange) UnhintFont();
}

QString THtmlLabel::HTMLText() const { return LinesToText(FLines); }

void THtmlLabel::SetHTMLText(const QString& s)
{
    FLines = TextToLines(s);
    Render();
}

void THtmlLabel::SetAutoWidth(bool on)
{
    FAutoWidth = on;
    FMinWidth = width();
    Render();
}

namespace {

// The last element of a line before any closing tags is a line break
// ("...<br></font>").
const QRegularExpression& EndBreak()
{
    static const QRegularExpression re(QStringLiteral("<br\\s*/?>(?=\\s*(</[^>]*>\\s*)*$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// A number and the unit after it stay on one line ("0&nbsp;m³/h"), and a
// unit made of parts stays whole ("m³/h", "m<sup>3</sup>/h", "g/(m³*m)"):
// the blank after a number becomes a no-break space, and a word joiner
// follows a slash between the parts of a unit.  Tags are left as they are.
QString keepUnitsTogether(const QString& html)
{
    static const QRegularExpression numberBlank(QStringLiteral("(\\d) (?=[\\p{L}µ°%])"));
    // A slash after a short unit part (up to four letters, powers or
    // entities, or a closing bracket) and before a letter or an opening
    // bracket; not inside a path or an address.
    static const QRegularExpression unitSlash(
        QStringLiteral("(?<![\\p{L}\\d/.:])([\\p{L}µ](?:[\\p{L}²³]|&\\w+;){0,3}\\)?)/(?=[\\p{L}(])"));
    static const QRegularExpression powerEnd(QStringLiteral("^</(sup|sub)>$"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString out;
    out.reserve(html.size() + 8);
    bool afterPower = false;  // the text follows "</sup>" or "</sub>"
    qsizetype i = 0;
    while (i < html.size()) {
        const qsizetype tag = html.indexOf(QLatin1Char('<'), i);
        const qsizetype textEnd = tag < 0 ? html.size() : tag;
        QString text = html.mid(i, textEnd - i);
        if (!text.contains(QLatin1String("://")) && !text.contains(QLatin1String("www."))) {
            text.replace(numberBlank, QStringLiteral("\\1\u00A0"));
            text.replace(unitSlash, QStringLiteral("\\1/\u2060"));
            if (afterPower && text.size() > 1 && text.at(0) == QLatin1Char('/') &&
                (text.at(1).isLetter() || text.at(1) == QLatin1Char('(')))
                text.insert(1, QChar(0x2060));
        }
        out += text;
        if (tag < 0) break;
        const qsizetype close = html.indexOf(QLatin1Char('>'), tag);
        const qsizetype tagEnd = close < 0 ? html.size() : close + 1;
        const QStringView element = QStringView(html).mid(tag, tagEnd - tag);
        afterPower = powerEnd.match(element).hasMatch();
        out += element;
        i = tagEnd;
    }
    return out;
}

}  // namespace

void THtmlLabel::Render()
{
    // Each line starts a new line on screen, once: a line that ends with a
    // break of its own (as every topic message does) gets no second one,
    // and the break that ends the last line leaves no empty line below it.
    QString html;
    for (int i = 0; i < FLines.size(); ++i) {
        const bool last = i + 1 == FLines.size();
        const QRegularExpressionMatch end = EndBreak().match(FLines[i]);
        if (!end.hasMatch()) html += FLines[i] + (last ? QString() : QStringLiteral("<br>"));
        else if (last) html += QString(FLines[i]).remove(end.capturedStart(), end.capturedLength());
        else html += FLines[i];
    }
    setText(keepUnitsTogether(html));
    if (FAutoWidth) {
        const int w = qMax(FMinWidth, sizeHint().width());
        if (w != width()) resize(w, height());
    }
}

}  // namespace velmora
