// A list of lines as one text and back: every line is ended by a line break;
// reading splits at CR LF, CR or LF, and a last line without a break counts.
#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

QString LinesToText(const QStringList& lines);
QStringList TextToLines(const QString& text);

}  // namespace velmora
