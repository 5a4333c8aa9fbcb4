/*
 * Turns a double into fixed-point text with halves rounded away from zero: snprintf gives the
 * magnitude as 18 significant digits, which are rounded by hand at the last kept decimal, laid out
 * as integer and fraction parts, signed and padded on the left.
 */
#include "report/format_number.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace velmora {

std::string formatFixedHalfUp(double value, int width, int decimals, const NumberFormat& nf)
{
    if (decimals < 0) decimals = 0;
    if (decimals > 18) decimals = 18;
    std::string out;
    if (!std::isfinite(value)) {
        out = std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    } else {
        // 18 significant digits d.ddddddddddddddddd and the decimal exponent.
        char buf[64];
        // %.17e writes one digit before the point and 17 after, so digits holds 18 digits and
        // exponent the power of ten of the first; 2.675 is written 2.67499999999999982 and so
        // rounds to 2.67 with two decimals.
        std::snprintf(buf, sizeof buf, "%.17e", std::fabs(value));
        std::string digits;
        const char* p = buf;
        for (; *p && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') digits += *p;
        int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
        if (value == 0) exponent = 0;

        // Digits before the decimal point: exponent + 1.  Keep `decimals` after it.
        const int keep = exponent + 1 + decimals;  // significant digits kept
        std::string kept;
        if (keep > 0) {
            kept = digits.substr(0, static_cast<std::size_t>(std::min<int>(keep, static_cast<int>(digits.size()))));
            while (static_cast<int>(kept.size()) < keep) kept += '0';
            // Example: 1013.25 with one decimal gives digits 101325 and zeros, exponent 3 and keep
            // 5; the sixth digit is 5, so 10132 becomes 10133.
            const bool roundUp = keep < static_cast<int>(digits.size()) && digits[static_cast<std::size_t>(keep)] >= '5';
            if (roundUp) {
                int i = static_cast<int>(kept.size()) - 1;
                while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
                if (i >= 0) ++kept[static_cast<std::size_t>(i)];
                else {
                    // A carry through all nines adds a leading digit: 9.96 with one decimal turns
                    // 99 into 100 and raises the exponent to 1, giving 10.0.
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
        while (static_cast<int>(all.size()) < intDigits + fracNeeded) all.insert(0, "0");
        std::string intPart, fracPart;
        if (intDigits > 0) {
            intPart = all.substr(0, static_cast<std::size_t>(intDigits));
            fracPart = all.substr(static_cast<std::size_t>(intDigits));
        } else {
            // Below 1 the fraction gets -intDigits leading zeros and keeps its last decimals
            // digits: 0.005 with two decimals has kept 1 and exponent -2, so the fraction is 01.
            intPart = "0";
            fracPart = std::string(static_cast<std::size_t>(-intDigits), '0') + all;
            fracPart = fracPart.substr(fracPart.size() - static_cast<std::size_t>(fracNeeded));
        }
        fracPart.resize(static_cast<std::size_t>(fracNeeded), '0');
        const std::size_t nz = intPart.find_first_not_of('0');
        intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
        const bool zero = intPart == "0" && fracPart.find_first_not_of('0') == std::string::npos;
        out = (value < 0 && !zero ? "-" : "") + intPart;
        if (decimals > 0) out += nf.decimalSep + fracPart;
    }
    if (width > static_cast<int>(out.size())) out.insert(0, static_cast<std::size_t>(width) - out.size(), ' ');
    return out;
}

}  // namespace velmora
