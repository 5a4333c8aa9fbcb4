// Fuzz target: parsing, evaluating and deciding conditions of any text never
// crashes, hangs or overflows; a value is finite or the error value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "report/expression.h"

using namespace velmora;

namespace {

class Names : public NameResolver {
public:
    bool GetNameValue(const std::string& name, double& value) override
    {
        if (name == "VBB") value = 1234.5;
        else if (name == "BIG") value = 1.7e308;
        else if (name == "TINY") value = 4.9e-324;
        else if (name == "NEG") value = -1e300;
        else if (name.rfind("QD#", 0) == 0 && name.size() > 3 && name[3] >= '0' && name[3] <= '9') value = name[3] - '0';
        else return false;
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Names names;
    if (auto tree = ParseExpression(text, &names)) {
        const double v = EvalExpression(tree.get());
        if (!std::isfinite(v)) std::abort();  // every failure must be the error value
    }
    (void)EvalCondition(text, &names);
    double v = 0;
    (void)IsNumber(text, v);
    return 0;
}
