/*
 * Checks the report expression language from text to number. Each case goes through eval, which
 * parses with a small map-backed NameResolver and then evaluates the tree, so a parse failure
 * shows as an empty optional and a failed evaluation shows as kErrorValue. Further tests pin
 * precedence and associativity, the parser's length cut, the plain-number reader IsNumber and the
 * comparisons of EvalCondition.
 */
#include "report/expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>

using namespace velmora;

namespace {

// A few names with values; "TEXT" stands for a text field (value 0) and
// "BAD#X" for a record index without digit.
class Names : public NameResolver {
public:
    // Keys are in capitals, yet "qd" and "Größe" resolve, so the cases expect ASCII letters to be
    // upper-cased before lookup while ö and ß stay as typed.
    std::map<std::string, double> values{{"VBB", 1500.0}, {"_VBB", 1234.5}, {"QD", 100.0},  {"QD#2", 300.0},
                                         {"RZ", 23.0},    {"TEXT", 0.0},    {"N", -2.5},
                                         {"GRößE", 2.0}};  // an alias with umlauts, in capitals
    bool GetNameValue(const std::string& name, double& value) override
    {
        // An unknown name returns false without touching value, which is what makes "UNKNOWN" fail
        // to parse.
        auto it = values.find(name);
        if (it == values.end()) return false;
        value = it->second;
        return true;
    }
};

// A fresh resolver for each call keeps the cases independent; nullopt means only that parsing
// failed.
std::optional<double> eval(const std::string& text)
{
    Names names;
    auto tree = ParseExpression(text, &names);
    if (!tree) return std::nullopt;
    return EvalExpression(tree.get());
}

}  // namespace

TEST(ReportExpression, ValuesAndGrouping)
{
    // The expected values show the grammar: "8-2-1" = 5 and "2^3^2" = (2^3)^2 = 64 group to the
    // left, "-2^2" = -4 applies the power before the sign, and "12_10" = 8 and "RZ_16" = 16 (RZ is
    // 23) match a bitwise AND that binds tighter than *, as "2*3_1" = 2*1 shows.
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"8-2-1", 5},          {"8/2/2", 2},          {"2^3^2", 64},       {"-2^2", -4},          {"2^-1", 0.5},
        {"2*(-3)", -6},        {"1E5", 100000},       {"(1+2)*3", 9},      {"ABS(2-5)", 3},       {"INT(-2.7)", -2},
        {"INT(2.7)", 2},       {"SQR(3)", 9},         {"SQR(-3)", 9},      {"7_3", 3},            {"12_10", 8},
        {"RZ_16", 16},         {"RZ_8", 0},           {"abs(-3)", 3},      {"2*3_1", 2},          {"+5", 5},
        {"-(2+3)", -5},        {"1+2*3", 7},        {"2*3+1", 7},          {"2^3*2", 16},
        {"VBB/1000", 1.5},     {"_VBB", 1234.5},      {"QD#2*24", 7200},   {"qd*2", 200},         {"TEXT", 0},
        {"EXP(0)", 1},         {"LN(1)", 0},          {"SQRT(16)", 4},     {"((((2))))", 2},      {".5+5.", 5.5},
        {"1.25E2", 125},       {"N*2", -5},           {"ABS(N)", 2.5},     {"-N", 2.5},           {"2^0.5^2", 2},
    };
    for (const auto& c : cases) {
        auto v = eval(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
    }
}

// Extended precision: powers through exp(ln) land exactly on whole numbers.
TEST(ReportExpression, PowersAreExact)
{
    // Exact equality, not DOUBLE_EQ: 2^10 must be 1024.0 to the last bit.
    EXPECT_EQ(*eval("2^3^2"), 64.0);
    EXPECT_EQ(*eval("2^10"), 1024.0);
    EXPECT_EQ(*eval("10^3"), 1000.0);
    EXPECT_NEAR(*eval("SQRT3(27)"), 3.0, 1e-15);
    EXPECT_NEAR(*eval("EXP(1)"), 2.718281828459045, 1e-15);
}

TEST(ReportExpression, ParseFailures)
{
    // Signed exponents ("1E-5", "1.5E+3") and blanks between tokens ("1 + 2") are rejected, while
    // EvalCondition accepts blanks around its operator.
    for (const char* text : {"2*-3", "2--3", "1E-5", "1.5E+3", "(2", "2)", "FOO(1)", "UNKNOWN", "", "2+", "*2",
                             "()", "ABS()", "2 3", "1 + 2", "1E", "0x10", "INF", "NAN", "1..2", "QD#", "2(3)",
                             "ABS(1)(2)", "2^", "_", "--5", "1/1E-31"}) {
        EXPECT_FALSE(eval(text).has_value()) << text;
    }
}

TEST(ReportExpression, ErrorValue)
{
    // Each text parses but yields kErrorValue, and the error passes through outer operators such
    // as "2*(5/0)". A divisor of 1E-31 falls below the guard, while 1E-29 still divides.
    for (const char* text : {"5/0", "0^2", "(-8)^(1/3)", "LN(0)", "LN(-1)", "SQRT(0)", "SQRT(-4)", "SQRT3(0)",
                             "SQRT3(-8)", "1/(1/1E31)", "EXP(1000)", "1E300*1E300", "1E300^2", "1E19_1", "2*(5/0)",
                             "-(5/0)", "ABS(LN(0))"}) {
        auto v = eval(text);
        ASSERT_TRUE(v.has_value()) << text;
        EXPECT_EQ(*v, kErrorValue) << text;
    }
    EXPECT_EQ(EvalExpression(nullptr), kErrorValue);
    // A divisor just above the guard divides.
    EXPECT_DOUBLE_EQ(*eval("1/(1/1E29)"), 1e29);
}

TEST(ReportExpression, NumberConversion)
{
    double v = 0;
    // Leading blanks are accepted and trailing ones are not; a comma decimal or an out-of-range
    // "1E999" fails.
    EXPECT_TRUE(IsNumber("  12.5", v));
    EXPECT_EQ(v, 12.5);
    EXPECT_TRUE(IsNumber("3E2", v));
    EXPECT_EQ(v, 300);
    EXPECT_FALSE(IsNumber("12.5 ", v));
    EXPECT_FALSE(IsNumber("1,5", v));
    EXPECT_FALSE(IsNumber("1E999", v));
    EXPECT_FALSE(IsNumber("", v));
    EXPECT_FALSE(IsNumber(".", v));
    EXPECT_FALSE(IsNumber("inf", v));
}

TEST(ReportExpression, LongTextsAreCut)
{
    // The parser looks at 255 characters at most.
    std::string deep(300, '(');
    EXPECT_FALSE(eval(deep + "1" + std::string(300, ')')).has_value());
    std::string sum = "1";
    // The first 255 characters are "1" plus 127 times "+1", so the sum is 128.
    for (int i = 0; i < 200; ++i) sum += "+1";  // 401 characters: cut to "1+1+...+1" of 255
    EXPECT_DOUBLE_EQ(*eval(sum), 128.0);
    // The limit counts characters, not bytes: 42 terms "Größe" are 251
    // characters (335 bytes) and are all summed, in an expression and in
    // either side of a condition.
    std::string names = "Größe";
    // Each "Größe" is 5 characters but 7 UTF-8 bytes: 42*5+41 = 251 characters, 42*7+41 = 335
    // bytes.
    for (int i = 0; i < 41; ++i) names += "+Größe";
    const auto v = eval(names);
    ASSERT_TRUE(v.has_value());
    EXPECT_DOUBLE_EQ(*v, 84.0);
    Names resolver;
    EXPECT_TRUE(EvalCondition(names + " = 84", &resolver));
    EXPECT_TRUE(EvalCondition("84 .eq. " + names, &resolver));
}

TEST(ReportCondition, Operators)
{
    Names names;
    struct Case {
        const char* text;
        bool result;
    } cases[] = {
        {"1=1", true},          {"1<>1", false},        {"1<>2", true},          {"1<=1", true},
        {"2<=1", false},        {"1>=1", true},         {"0>=1", false},         {"1<2", true},
        {"2<1", false},         {"2>1", true},          {"1>2", false},          {"1&lt;2", true},
        {"2&lt;1", false},      {"2&gt;1", true},       {"1&gt;2", false},       {"VBB .gt. 1000", true},
        {"VBB .GT. 1000", false}, {"VBB .lt. 1000", false}, {"1 .eq. 1", true},   {"1 .ne. 1", false},
        {"1 .le. 1", true},     {"1 .ge. 2", false},    {"A=<B", false},         {"1/0=1E30", true},
        {"SQRT(0)>=1E30", true}, {"RZ_16>0", true},     {"RZ_8>0", false},       {"2^3^2=64", true},
        {"  1  =  1  ", true},  {"abs(-3)=3", true},    {"", false},             {"VBB", false},
        {"UNKNOWN=0", false},   {"0=UNKNOWN", false},   {"QD#2=300", true},      {"1.5.gt.1", true},
        {"1<=2=3", false},
    };
    // Dotted operators match only in lower case (".GT." is false), an unknown name on either side
    // gives false, and "1<=2=3" is false.
    for (const auto& c : cases) EXPECT_EQ(EvalCondition(c.text, &names), c.result) << c.text;

    bool parsed = true;
    // parsed is written in both outcomes: false for the unresolved name, true when the text parses
    // and the comparison is simply false.
    EXPECT_FALSE(EvalCondition("UNKNOWN=1", &names, &parsed));
    EXPECT_FALSE(parsed);
    EXPECT_FALSE(EvalCondition("1=2", &names, &parsed));
    EXPECT_TRUE(parsed);
}
