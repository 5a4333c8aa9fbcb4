// Plain C++ tests of the A 131 module's calculations (no display needed).
#include <gtest/gtest.h>

#include <string>

#include "a131/calc/a131_calc.h"

TEST(A131Calc, LibraryVersionMatchesProgram) {
    EXPECT_EQ(std::string(velmora::a131calc::libraryVersion()), "3.03");
}
