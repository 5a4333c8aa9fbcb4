#include "shell/html_label.h"

#include "shell/string_lines.h"

#include <QRegularExpression>

namespace velmora {

THtmlLabel::THtmlLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setFocusPolicy(Qt::NoFocus);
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

// The line already ends its line on screen: its last element before any
// closing tags is a line break ("...<br></font>").
bool EndsWithBreak(const QString& line)
{
    static const QRegularExpression re(QStringLiteral("<br\\s*/?>\\s*(</[^>]*>\\s*)*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(line).hasMatch();
}

}  // namespace

void THtmlLabel::Render()
{
    // Each line starts a new line on screen, once: a line that ends with a
    // break of its own (as every topic message does) gets no second one.
    QString html;
    for (int i = 0; i < FLines.size(); ++i) {
        html += FLines[i];
        if (i + 1 < FLines.size() && !EndsWithBreak(FLines[i])) html += QStringLiteral("<br>");
    }
    setText(html);
    if (FAutoWidth) {
        const int w = qMax(FMinWidth, sizeHint().width());
        if (w != width()) resize(w, height());
    }
}

}  // namespace velmora
