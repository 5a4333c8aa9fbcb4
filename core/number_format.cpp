/*
 * Turns doubles into fixed-point, picture-formatted, date and time text, using the separators and
 * patterns of a NumberFormat. formatFixed does the main work: it takes the 18 significant decimal
 * digits that printf produces and rounds them as a string, so halves are judged on decimal digits
 * and go away from zero. roundFixed, formatFixedHeld and the picture formatter all call it. Day
 * numbers pass through a civil-calendar conversion counted from 1970-01-01 and shifted by
 * kDaysTo1970, and dates and times become text by expanding the letter runs of the NumberFormat
 * patterns.
 */
#include "core/number_format.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "core/text_util.h"

namespace velmora {

std::string formatFixed(double value, int width, int decimals, const NumberFormat& nf)
{
    // Clamped to 0..18 as the header promises; decimals beyond the 18 available digits would only
    // be padded with zeros.
    if (decimals < 0) decimals = 0;
    if (decimals > 18) decimals = 18;
    std::string out;
    if (!std::isfinite(value)) {
        // NaN and infinities skip digit rounding, but they still get the width padding at the end.
        out = std::isnan(value) ? kNotCalculatedText : (value > 0 ? "INF" : "-INF");
    } else {
        // 18 significant digits d.ddddddddddddddddd and the decimal exponent.
        char buf[64];
        // The magnitude only, as one digit, 17 more and an exponent: 1013.25 prints as
        // 1.01325000000000000e+03, giving digits "101325000000000000" and exponent 3. The sign is
        // put back when out is built.
        std::snprintf(buf, sizeof buf, "%.17e", std::fabs(value));
        std::string digits;
        const char* p = buf;
        for (; *p && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') digits += *p;
        int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
        if (value == 0) exponent = 0;

        // Digits before the decimal point: exponent + 1.  Keep `decimals` after it.
        const int keep = exponent + 1 + decimals;  // significant digits kept
        // Example: 1013.25 with one decimal gives keep = 3 + 1 + 1 = 5 and kept "10132". The
        // dropped digit digits[5] is '5', so the value rounds up to "10133", which is laid out as
        // "1013.3".
        std::string kept;
        if (keep > 0) {
            kept = digits.substr(0, static_cast<std::size_t>(std::min<int>(keep, static_cast<int>(digits.size()))));
            while (static_cast<int>(kept.size()) < keep) kept += '0';
            // Only the first dropped digit decides. Because the digits are those of the magnitude,
            // a half rounds away from zero for either sign.
            const bool roundUp = keep < static_cast<int>(digits.size()) && digits[static_cast<std::size_t>(keep)] >= '5';
            if (roundUp) {
                // The carry runs left over the 9s. If every kept digit was 9, a leading 1 is added
                // and the exponent goes up: 9.96 with one decimal gives "99", then "00", then
                // "100" with exponent 1, which is laid out as "10.0".
                int i = static_cast<int>(kept.size()) - 1;
                while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
                if (i >= 0) ++kept[static_cast<std::size_t>(i)];
                else {
                    kept.insert(0, "1");
                    ++exponent;
                }
            }
        } else if (keep == 0 && digits[0] >= '5') {
            // The value rounds up to one unit of the last kept decimal.
            kept = "1";
            ++exponent;
        }
        // Lay the kept digits out as integer and fraction parts.
        const int intDigits = exponent + 1;
        std::string all = kept;
        const int fracNeeded = decimals;
        // all holds the digits from 10^exponent down to 10^-decimals.
        if (static_cast<int>(all.size()) < intDigits + fracNeeded)
            all.insert(std::string::size_type(0), static_cast<std::size_t>(intDigits + fracNeeded) - all.size(), '0');
        std::string intPart, fracPart;
        if (intDigits > 0) {
            intPart = all.substr(0, static_cast<std::size_t>(intDigits));
            fracPart = all.substr(static_cast<std::size_t>(intDigits));
        } else {
            // With no integer digits, the kept digits start -intDigits places after the point.
            // Prefixing that many zeros and keeping the last `decimals` characters lines them up:
            // 0.0123 with three decimals gives "0" + "12" = "012", shown as "0.012".
            intPart = "0";
            fracPart = std::string(static_cast<std::size_t>(-intDigits), '0') + all;
            fracPart = fracPart.substr(fracPart.size() - static_cast<std::size_t>(fracNeeded));
        }
        // Makes the fraction exactly `decimals` characters long.
        fracPart.resize(static_cast<std::size_t>(fracNeeded), '0');
        const std::size_t nz = intPart.find_first_not_of('0');
        // Drops leading zeros left by padding but keeps a single "0".
        intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
        // A negative value that rounds to all zeros (-0.001 with two decimals) gets no minus sign.
        const bool zero = intPart == "0" && fracPart.find_first_not_of('0') == std::string::npos;
        out = (value < 0 && !zero ? "-" : "") + intPart;
        if (decimals > 0) out += nf.decimalSep + fracPart;
    }
    // Only pads; text longer than width is never cut.
    if (width > static_cast<int>(out.size())) out.insert(0, static_cast<std::size_t>(width) - out.size(), ' ');
    return out;
}

double roundFixed(double v, int decimals)
{
    double shown = v;
    // Formats with C separators and parses the text back, so the result is the number the text
    // shows: roundFixed(1013.25, 1) is 1013.3. A non-finite value, or text that does not parse,
    // returns v unchanged.
    return std::isfinite(v) && parseNumberC(formatFixed(v, 0, decimals, NumberFormat::c()), shown) ? shown : v;
}

std::string formatFixedHeld(double v, int width, int decimals, const NumberFormat& nf)
{
    if (decimals < 0) decimals = 0;
    double general = v;
    // Non-finite values, and values whose general text does not parse, fall back to plain
    // formatFixed at the requested decimals.
    if (!std::isfinite(v) || !parseNumberC(formatGeneral(v), general)) return formatFixed(v, width, decimals, nf);
    // The fewest decimals from D on that show the number the general format shows.
    for (int d = decimals; d <= 18; ++d)
        if (roundFixed(v, d) == general) return formatFixed(v, width, d, nf);
    // Too small for 18 decimals: the general format, with its exponent.
    std::string out = formatGeneralNf(v, nf);
    if (width > static_cast<int>(out.size())) out.insert(0, static_cast<std::size_t>(width) - out.size(), ' ');
    return out;
}

std::string formatGeneralNf(double v, const NumberFormat& nf)
{
    // NaN is mapped to the not-calculated text before it reaches formatGeneral.
    if (std::isnan(v)) return kNotCalculatedText;
    return formatGeneral(v, nf.decimalSep);
}

namespace {

// Splits a picture at ';' outside quotes. Quotes stay inside their section so applySection can
// recognise literals. The result always has at least one section, and "0;;" gives three, the last
// two empty.
std::vector<std::string> splitSections(const std::string& pic)
{
    std::vector<std::string> out(1);
    char quote = 0;
    for (char c : pic) {
        if (quote) {
            if (c == quote) quote = 0;
            out.back() += c;
        } else if (c == '"' || c == '\'') {
            quote = c;
            out.back() += c;
        } else if (c == ';') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

// Works in two passes over the section: it counts the placeholders, formats the magnitude to the
// largest number of decimals, trims and groups the digits, and then rebuilds the text with the
// literals around the number.
std::string applySection(const std::string& sec, double a, const NumberFormat& nf)
{
    // Scan the placeholders.
    int intZeros = 0, intDigits = 0, fracZeros = 0, fracHashes = 0;
    bool seenPoint = false, thousands = false;
    int firstDigitPos = -1, lastDigitPos = -1;
    char quote = 0;
    for (int i = 0; i < static_cast<int>(sec.size()); ++i) {
        char c = sec[static_cast<size_t>(i)];
        if (quote) { if (c == quote) quote = 0; continue; }
        if (c == '"' || c == '\'') { quote = c; continue; }
        if (c == '0' || c == '#') {
            if (firstDigitPos < 0) firstDigitPos = i;
            lastDigitPos = i;
            // Integer placeholders become required from the first '0' onward: "#0#" counts two
            // required digits, so 5 shows as "05".
            if (!seenPoint) { ++intDigits; if (c == '0' || intZeros > 0) ++intZeros; }
            else if (c == '0') { fracZeros += fracHashes + 1; fracHashes = 0; }
            else ++fracHashes;
        } else if (c == '.') {
            // Only the first point counts. It widens the placeholder span, so a picture such as
            // ".00" still has its number written at the point.
            if (!seenPoint) { seenPoint = true; if (firstDigitPos < 0) firstDigitPos = i; lastDigitPos = i; }
        } else if (c == ',') {
            // A comma anywhere outside quotes turns on grouping; the commas themselves are never
            // copied.
            thousands = true;
        }
    }
    (void)intDigits;
    int maxFrac = fracZeros + fracHashes;
    // Round half away from zero at maxFrac decimals.
    std::string digits = formatFixed(a, 0, maxFrac, NumberFormat::c());
    std::string ip = digits, fp;
    if (auto dot = digits.find('.'); dot != std::string::npos) { ip = digits.substr(0, dot); fp = digits.substr(dot + 1); }
    // Strip optional trailing fraction digits.
    while (static_cast<int>(fp.size()) > fracZeros && !fp.empty() && fp.back() == '0') fp.pop_back();
    // With no required integer digit a zero integer part disappears: "#.##" with 0.25 gives ".25".
    if (ip == "0" && intZeros == 0) ip.clear();
    if (static_cast<int>(ip.size()) < intZeros)
        ip.insert(std::string::size_type(0), static_cast<std::size_t>(intZeros) - ip.size(), '0');
    // Example: "1234567" gets a separator wherever a multiple of three digits remains to the
    // right, giving "1,234,567" with the locale's separator.
    if (thousands && ip.size() > 3) {
        std::string g;
        int n = static_cast<int>(ip.size());
        for (int i = 0; i < n; ++i) {
            g += ip[static_cast<size_t>(i)];
            if ((n - i - 1) % 3 == 0 && i != n - 1) g += nf.thousandSep;
        }
        ip = g;
    }
    std::string number = ip;
    // The decimal separator appears only when fraction digits remain, so "0.##" with 3 gives "3".
    if (!fp.empty()) number += nf.decimalSep + fp;
    // Rebuild: literals before the first placeholder, the number, literals after.
    std::string out;
    quote = 0;
    bool numberWritten = false;
    for (int i = 0; i < static_cast<int>(sec.size()); ++i) {
        char c = sec[static_cast<size_t>(i)];
        if (quote) { if (c == quote) quote = 0; else out += c; continue; }
        if (c == '"' || c == '\'') { quote = c; continue; }
        // Unquoted characters between the first and last placeholder are replaced by the number,
        // written once. Quoted text is handled before this test and is copied wherever it stands.
        if (i >= firstDigitPos && i <= lastDigitPos && firstDigitPos >= 0) {
            if (!numberWritten) { out += number; numberWritten = true; }
            continue;
        }
        if (c == ',' ) continue;
        out += c;
    }
    // A picture without placeholders gets the number after all its literals.
    if (!numberWritten) out += number;
    return out;
}

}  // namespace

std::string formatFloatPicture(const std::string& picture, double v, const NumberFormat& nf)
{
    if (!std::isfinite(v)) return formatGeneralNf(v, nf);
    auto sections = splitSections(picture);
    // A zero or negative zero uses the third section only when that section exists and is not
    // empty. Otherwise zero uses the first section.
    if (v == 0 && sections.size() >= 3 && !sections[2].empty()) return applySection(sections[2], 0, nf);
    // The negative section receives the magnitude and adds no minus sign; any sign has to come
    // from its own literals.
    if (v < 0 && sections.size() >= 2 && !sections[1].empty()) return applySection(sections[1], -v, nf);
    std::string s = applySection(sections[0], std::fabs(v), nf);
    if (v < 0) {
        // No minus for a value that rounds to zero.
        bool nonzero = false;
        // The minus is added only when a digit 1 to 9 appears, so -0.004 with "0.00" shows "0.00".
        for (char c : s)
            if (c >= '1' && c <= '9') nonzero = true;
        if (nonzero) s.insert(std::string::size_type(0), 1, '-');
    }
    return s;
}

namespace {
constexpr long kDaysTo1970 = 25569;  // day number of 1970-01-01

// Proleptic Gregorian date to days relative to 1970-01-01. encodeDate adds kDaysTo1970 to that
// count. Moving January and February to the end of the year before puts the leap day last in the
// counted year.
long daysFromCivil(int y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

// The inverse of daysFromCivil. It takes days relative to 1970-01-01 and returns year, month 1 to
// 12 and day.
void civilFromDays(long z, int& y, int& m, int& d)
{
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long yy = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}
}  // namespace

double encodeDate(int year, int month, int day)
{
    // encodeDate(1970, 1, 1) is 0 + 25569 = 25569, and 1899-12-30 comes out as day 0.
    return static_cast<double>(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970);
}

void decodeDate(double dayNumber, int& year, int& month, int& day)
{
    // Non-finite or very large day numbers decode to day 0, which keeps the cast to long and the
    // int year in range.
    if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 3e6) { year = 1899; month = 12; day = 30; return; }
    // floor assigns a fractional or negative day number to the day it starts in, so -0.5 falls on
    // day -1.
    civilFromDays(static_cast<long>(std::floor(dayNumber)) - kDaysTo1970, year, month, day);
}

double todayDayNumber()
{
    std::time_t t = std::time(nullptr);
    std::tm lt{};
    // localtime_r gives the local calendar date, and encodeDate drops the time of day.
    localtime_r(&t, &lt);
    return encodeDate(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday);
}

namespace {
// Each run of one repeated letter is a field. "yyyy" or longer gives four year digits, while "y"
// to "yyy" give the year modulo 100 in two digits. M, d, h, n and s give two zero-padded digits
// for runs of two or more and plain digits for one. Any other run, including 'm', is copied as it
// stands.
std::string expandPattern(const std::string& pattern, int y, int mo, int d, int h, int mi, int s)
{
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        size_t n = 1;
        while (i + n < pattern.size() && pattern[i + n] == c) ++n;
        char buf[16];
        switch (c) {
        case 'y': std::snprintf(buf, sizeof buf, n >= 4 ? "%04d" : "%02d", n >= 4 ? y : y % 100); out += buf; break;
        case 'M': std::snprintf(buf, sizeof buf, n >= 2 ? "%02d" : "%d", mo); out += buf; break;
        case 'd': std::snprintf(buf, sizeof buf, n >= 2 ? "%02d" : "%d", d); out += buf; break;
        case 'h': std::snprintf(buf, sizeof buf, n >= 2 ? "%02d" : "%d", h); out += buf; break;
        case 'n': std::snprintf(buf, sizeof buf, n >= 2 ? "%02d" : "%d", mi); out += buf; break;
        case 's': std::snprintf(buf, sizeof buf, n >= 2 ? "%02d" : "%d", s); out += buf; break;
        default: out.append(n, c); break;
        }
        i += n;
    }
    return out;
}
}  // namespace

std::string formatDate(double dayNumber, const NumberFormat& nf)
{
    int y, m, d;
    decodeDate(dayNumber, y, m, d);
    // Only the date fields are set, so time letters in the pattern show zeros.
    return expandPattern(nf.shortDateFormat, y, m, d, 0, 0, 0);
}

std::string formatTime(double dayNumber, const NumberFormat& nf)
{
    // Only the fraction is used, rounded to whole seconds: 0.75 gives 64800 s and "18:00:00". The
    // modulo wraps a fraction that rounds up to a full day to 00:00:00.
    double frac = std::fabs(dayNumber - std::floor(dayNumber));
    long secs = std::lround(frac * 86400.0) % 86400;
    return expandPattern(nf.longTimeFormat, 0, 0, 0, static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60),
                         static_cast<int>(secs % 60));
}

}  // namespace velmora
