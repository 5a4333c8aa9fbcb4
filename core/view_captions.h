// The words a user knows a value of the tabular views by, for messages about
// the values of a calculation file ("Belüftung: Anzahl der Gebläse" rather
// than the view and field names the templates use).
#pragma once

#include "core/design_data.h"

#include <string>
#include <string_view>

namespace velmora {

// The value of field in record row of the view table ("d", "dL", "dP",
// "dX"): its group (the plant, a load case by its name, the parameters, the
// aeration) and its caption as the standard reports print it; a field
// without a caption is named as the templates name it.
std::string viewValueCaption(std::string_view table, std::string_view field, int row, const TData& data);

}  // namespace velmora
