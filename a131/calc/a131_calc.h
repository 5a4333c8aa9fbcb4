// Plain C++ part of the A 131 module (no Qt): calculations and file formats
// that the dialogs, qdetool, the tests and the fuzz targets share.
#pragma once

namespace velmora::a131calc {

// Version of the plain calculation library (the module's own version).
const char* libraryVersion();

}  // namespace velmora::a131calc
