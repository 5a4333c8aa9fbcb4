/*
 * Reports the plain calculation library's version as a fixed string.
 */
#include "a131/calc/a131_calc.h"

namespace velmora::a131calc {

const char* libraryVersion() { return "3.03"; }

}  // namespace velmora::a131calc
