// The user's number and date format for the plain C++ layers.
#pragma once

#include "core/number_format.h"

#include <QLocale>

namespace velmora {

// Decimal and thousands separator, short date and long time of the locale,
// with the date and time patterns reduced to what NumberFormat knows
// (d, dd, M, MM, yyyy; h, hh, n, nn, s, ss).  Years always have four digits.
NumberFormat NumberFormatFromLocale(const QLocale& locale = QLocale());

}  // namespace velmora
