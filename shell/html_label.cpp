#include "shell/html_label.h"

#include "shell/string_lines.h"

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

void THtmlLabel::Render()
{
    setText(FLines.join(QStringLiteral("<br>")));
    if (FAutoWidth) {
        const int w = qMax(FMinWidth, sizeHint().width());
        if (w != width()) resize(w, height());
    }
}

}  // namespace velmora
