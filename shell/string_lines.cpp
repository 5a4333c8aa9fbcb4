/*
 * Joins lines into one text, each line followed by LF, and splits a text back into lines at CR LF,
 * CR or LF.
 */
#include "shell/string_lines.h"

namespace velmora {

QString LinesToText(const QStringList& lines)
{
    QString s;
    for (const QString& line : lines) {
        s += line;
        s += QLatin1Char('\n');
    }
    return s;
}

QStringList TextToLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            lines << text.mid(start, i - start);
            // CR LF is one break, so "a\r\nb" gives "a" and "b" with no empty line between them.
            if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < n) lines << text.mid(start);
    return lines;
}

}  // namespace velmora
