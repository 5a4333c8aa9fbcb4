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

// The last element of a line before any closing tags is a line break
// ("...<br></font>").
const QRegularExpression& EndBreak()
{
    static const QRegularExpression re(QStringLiteral("<br\\s*/?>(?=\\s*(</[^>]*>\\s*)*$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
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
    setText(html);
    if (FAutoWidth) {
        const int w = qMax(FMinWidth, sizeHint().width());
        if (w != width()) resize(w, height());
    }
}

}  // namespace velmora
