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
// "%W.Df" for a value the user entered and may confirm again: where D
// decimals would show another number than the value holds (0.4 with none
// shows "0"), it gets as many decimals as it needs, up to what the general
// format shows (15 significant digits): 0.4 with "%6.0f" gives "   0.4",
// 1013.25 "1013.25", 0.004 with two decimals "0.004".  No number is shown
// as another one that could be typed back.
std::string formatFixedHeld(double v, int width, int decimals, const NumberFormat& nf);
// The value "%.Df" shows (halves away from zero, judged on 18 significant
// digits, as formatFixed rounds); a value that is no number stays as it is.
double roundFixed(double v, int decimals);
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
