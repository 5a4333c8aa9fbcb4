// Locale-dependent number and date formatting.  The GUI fills a NumberFormat
// from the user's locale and passes it down; core and report never ask the
// system themselves.
#pragma once

#include <string>

namespace velmora {

struct NumberFormat {
    char decimalSep = '.';
    char thousandSep = ',';
    std::string shortDateFormat = "dd.MM.yyyy";  // d, dd, M, MM, yy, yyyy
    std::string longTimeFormat = "hh:nn:ss";      // h, hh, n, nn, s, ss

    static NumberFormat c() { return NumberFormat{}; }
    static NumberFormat german() { return NumberFormat{',', '.', "dd.MM.yyyy", "hh:nn:ss"}; }
};

// A result that is not calculated (NaN: its calculation stopped before it)
// shows as this text in every number format below.
inline constexpr const char* kNotCalculatedText = "-";

// "%W.Df": right-aligned in W characters with D decimals (kept to 0..18).  The
// value is taken to 18 significant digits and rounded with halves away from
// zero (2.5 gives 3, 1013.25 with one decimal 1013.3), as engineers round by
// hand; never a negative zero, no thousands separators.
std::string formatFixed(double v, int width, int decimals, const NumberFormat& nf);
// The general number format (up to 15 significant digits) with the locale's separator.
std::string formatGeneralNf(double v, const NumberFormat& nf);
// Picture formats: "0" digit, "#" optional digit, "." decimal point, ","
// thousands grouping, quoted or other literal text, up to three sections
// "positive;negative;zero".  Halves round away from zero.
std::string formatFloatPicture(const std::string& picture, double v, const NumberFormat& nf);

// Day numbers count days since 1899-12-30 (day 0), the fraction is the time.
double encodeDate(int year, int month, int day);
void decodeDate(double dayNumber, int& year, int& month, int& day);
double todayDayNumber();
std::string formatDate(double dayNumber, const NumberFormat& nf);
std::string formatTime(double dayNumber, const NumberFormat& nf);

}  // namespace velmora
