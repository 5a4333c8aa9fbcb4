// Arithmetic expressions of the report templates: a small recursive parser that
// splits the text at its weakest operator, a guarded evaluator in extended
// precision and the one-comparison conditions of conditional blocks.
//
// Grammar, weakest first: "+" "-" (binary), "*" "/", a leading sign, "^",
// "_" (bitwise AND of the whole parts), then a function call or brackets, a
// number, and a name (field or numeric variable).  All binary operators group
// from the left; 2^3^2 is (2^3)^2.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace velmora {

// Stands for every failed evaluation; values from here up print as '#' fill.
inline constexpr double kErrorValue = 1.0E30;
// Longest expression text (in characters) the parser looks at; longer texts
// are cut.
inline constexpr std::size_t kMaxExpressionLength = 255;

enum class ExprKind : unsigned char { Negation = 0, Binary = 1, Function = 2, Number = 3, Name = 4 };

struct TExprNode {
    ExprKind kind = ExprKind::Number;
    char op = 0;                       // Binary: + - * / ^ _
    std::string function;              // Function: ABS EXP INT LN SQR SQRT SQRT3, "" for brackets
    std::unique_ptr<TExprNode> left;   // Binary: left; Negation: operand; Function: argument
    std::unique_ptr<TExprNode> right;  // Binary: right
    long double value = 0;             // Number and Name: the value, taken when parsed
};

using ExprTree = std::unique_ptr<TExprNode>;

// Gives names their values while an expression is parsed.
class NameResolver {
public:
    virtual ~NameResolver() = default;
    // name is in capitals; false when it has no value.
    virtual bool GetNameValue(const std::string& name, double& value) = 0;
};

// Parses an expression (converted to capitals first); nullptr when it does not
// parse.  names may be null: then no name has a value.
ExprTree ParseExpression(std::string_view text, NameResolver* names);

// The value of a tree, or kErrorValue for no tree or a failed evaluation
// (division by ~0, a power of a base <= 1E-30, LN/SQRT of <= 0, SQRT3 of
// <= 1E-30, or a result beyond the range of a double).  A tree that reads a
// name whose value is not calculated (NaN) gives NaN: no number.
double EvalExpression(const TExprNode* tree);

// Decides "left OP right" with OP one of <> <= >= = < > &lt; &gt; .ne. .le.
// .ge. .eq. .lt. .gt. (the first of these, in this order, that occurs).  A
// condition without an operator or with a side that does not parse is false.
// When ok is given it tells whether both sides parsed.
bool EvalCondition(std::string_view condition, NameResolver* names, bool* ok = nullptr);

// The whole text is a decimal number: leading blanks, digits with an optional
// '.', an optional exponent 'E'/'e' with optional sign and digits.
bool IsNumber(std::string_view text, double& value);

}  // namespace velmora
