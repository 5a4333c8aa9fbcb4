#include "shell/html_label.h"

namespace velmora {

THtmlLabel::THtmlLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setFocusPolicy(Qt::NoFocus);
}

QString THtmlLabel::HTMLText() const
{
    QString s;
    for (const QString& line : FLines) {
        s += line;
        s += QLatin1Char('\n');
    }
    return s;
}

void THtmlLabel::SetHTMLText(const QString& s)
{
    FLines.clear();
    qsizetype start = 0;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        if (s[i] == u'\r' || s[i] == u'\n') {
            FLines << s.mid(start, i - start);
            if (s[i] == u'\r' && i + 1 < n && s[i + 1] == u'\n') ++i;
            ++i;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n) FLines << s.mid(start);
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
