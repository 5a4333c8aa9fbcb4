/*
 * Turns a QLocale's decimal and group separators and its short date and long time patterns into
 * the NumberFormat used by the plain C++ layers. reducePattern walks a Qt pattern one run of equal
 * letters at a time. It keeps only day, month, year, hour, minute and second fields, writing
 * minutes as n/nn and every year as yyyy, copies other characters and drops other letters. oneByte
 * narrows a separator to a single ASCII character. NumberFormatFromLocale fills the result and
 * falls back to dd.MM.yyyy or hh:nn:ss when a reduced pattern lacks a needed field.
 */
#include "shell/locale_format.h"

#include <QString>

namespace velmora {

namespace {

// Runs of one pattern letter, e.g. "dd", "MMM", "yyyy".
QString reducePattern(const QString& pattern, bool time)
{
    QString out;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {  // quoted literal text
            qsizetype j = pattern.indexOf(u'\'', i + 1);
            // An unclosed quote takes the rest of the pattern as literal text; i then passes the
            // end and the loop stops.
            if (j < 0) j = pattern.size();
            out += pattern.mid(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        qsizetype n = 1;
        while (i + n < pattern.size() && pattern.at(i + n) == c) ++n;
        i += n;
        // Only run lengths 1, 2 and 3 or more matter below, so the run is capped. Example for the
        // date "dd.MM.yy": "dd", ".", "MM", ".", then "yyyy" gives "dd.MM.yyyy".
        const int run = static_cast<int>(qMin<qsizetype>(n, 4));
        if (!time) {
            // The empty result for MMM makes the caller's field check fail, so such locales get
            // the fallback date pattern.
            if (c == u'd') out += run >= 2 ? QStringLiteral("dd") : QStringLiteral("d");
            else if (c == u'M' && run >= 3) return QString();  // month names cannot be shown
            else if (c == u'M') out += run >= 2 ? QStringLiteral("MM") : QStringLiteral("M");
            // Years always with four digits, as engineers write them on
            // their documents (a two-digit year is ambiguous on a design).
            else if (c == u'y') out += QStringLiteral("yyyy");
            else if (c.isLetter()) continue;  // weekday names, eras ...
            else out += QString(n, c);
        } else {
            // Example for the time "h:mm:ss AP": "h", ":", "nn", ":", "ss", " ", and the AP marker
            // is dropped; the trailing space is trimmed, giving "h:nn:ss".
            if (c == u'h' || c == u'H') out += run >= 2 ? QStringLiteral("hh") : QStringLiteral("h");
            else if (c == u'm') out += run >= 2 ? QStringLiteral("nn") : QStringLiteral("n");
            else if (c == u's') out += run >= 2 ? QStringLiteral("ss") : QStringLiteral("s");
            else if (c.isLetter()) continue;  // AM/PM marker, zone ...
            else out += QString(n, c);
        }
    }
    // Trimming removes blanks left at either end by dropped letters such as an AM/PM marker or a
    // zone.
    return out.trimmed();
}

// Only a one-character string below 0x80 fits a char; anything else, such as a group separator
// outside ASCII, gives fallback.
char oneByte(const QString& s, char fallback)
{
    if (s.size() == 1 && s.at(0).unicode() < 0x80) return static_cast<char>(s.at(0).unicode());
    return fallback;
}

}  // namespace

NumberFormat NumberFormatFromLocale(const QLocale& locale)
{
    NumberFormat nf;
    nf.decimalSep = oneByte(locale.decimalPoint(), '.');
    // The default group separator is the opposite of the decimal one: '.' beside ',', otherwise
    // ','.
    nf.thousandSep = oneByte(locale.groupSeparator(), nf.decimalSep == ',' ? '.' : ',');
    // Equal separators would make numbers ambiguous, so the group separator is forced to differ.
    if (nf.thousandSep == nf.decimalSep) nf.thousandSep = nf.decimalSep == ',' ? '.' : ',';
    QString date = reducePattern(locale.dateFormat(QLocale::ShortFormat), false);
    // Any missing day, month or year, including the empty result for month names, replaces the
    // whole pattern.
    if (!date.contains(u'd') || !date.contains(u'M') || !date.contains(u'y')) date = QStringLiteral("dd.MM.yyyy");
    QString time = reducePattern(locale.timeFormat(QLocale::LongFormat), true);
    // A time pattern without an hour field is replaced whole.
    if (!time.contains(u'h')) time = QStringLiteral("hh:nn:ss");
    nf.shortDateFormat = date.toStdString();
    nf.longTimeFormat = time.toStdString();
    return nf;
}

}  // namespace velmora
