/*
 * Turns a formula text into a tree of TExprNode and evaluates it, and decides a condition made of
 * two such formulas around a comparison. ParseExpression cuts and upper-cases the text, then
 * Parser splits it recursively at its loosest operator: + and - bind loosest, then * and /, a
 * leading sign, ^ and _ (bitwise AND), with function calls, numbers and names as leaves. A name's
 * value is asked of the NameResolver once, while parsing, and kept in its node. EvalExpression
 * works the tree in long double and turns any guarded fault into kErrorValue; EvalCondition parses
 * and evaluates both sides of its operator.
 */
#include "report/expression.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <cstdint>

#include "core/text_util.h"

namespace velmora {

namespace {

// A divisor, a base of "^" or the argument of SQRT3 within this of zero fails.
constexpr long double kTiny = 1.0E-30L;

// Position of the binary operator at which text is split: scanning from the
// last character back to the second, the first character of the set met
// outside brackets, unless a "^" precedes it (a signed exponent).  -1: none.
int findOperator(std::string_view set, std::string_view text)
{
    int depth = 0;
    // The scan stops before index 0, so a leading sign is never a binary operator; reading
    // backwards puts the split at the rightmost operator, which groups left to right: "8-2-1"
    // splits into "8-2" and "1", giving 5.
    for (std::size_t i = text.size(); i-- > 1;) {
        const char c = text[i];
        // Read backwards, a ')' opens a bracket level and '(' closes it; only operators at depth 0
        // split.
        if (c == ')') {
            ++depth;
        } else if (c == '(') {
            --depth;
        } else if (depth == 0 && set.find(c) != std::string_view::npos && text[i - 1] != '^') {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool isFunctionName(std::string_view name)
{
    // An empty name stands for plain brackets, so "(1+2)" becomes a nameless function that passes
    // its argument through; names are compared in capitals, which ParseExpression supplies.
    return name.empty() || name == "ABS" || name == "EXP" || name == "INT" || name == "LN" ||
           name == "SQR" || name == "SQRT" || name == "SQRT3";
}

class Parser {
public:
    explicit Parser(NameResolver* names) : names_(names) {}
    bool ok() const { return ok_; }

    ExprTree parse(std::string_view text)
    {
        // Once any part failed, every further call returns null at once and ParseExpression
        // discards the partial tree; an empty text, such as the right side of "1+", fails.
        if (!ok_ || text.empty()) {
            ok_ = false;
            return nullptr;
        }
        // The order of these tests sets precedence: the first operator class that splits the text
        // binds loosest.
        if (int p = findOperator("+-", text); p >= 0) return binary(text, p);
        if (int p = findOperator("*/", text); p >= 0) return binary(text, p);
        if (text.front() == '+') return parse(text.substr(1));
        // A sign is tested before '^' and '_', so it covers the whole rest: "-2^2" gives -(2^2) =
        // -4 and "-1_5" gives -(1_5) = -1.
        if (text.front() == '-') {
            auto node = std::make_unique<TExprNode>();
            node->kind = ExprKind::Negation;
            node->left = parse(text.substr(1));
            return node;
        }
        if (int p = findOperator("^", text); p >= 0) return binary(text, p);
        if (int p = findOperator("_", text); p >= 0) return binary(text, p);

        // A function call, or plain brackets as a function without a name.
        if (auto open = text.find('('); open != std::string_view::npos && text.back() == ')' &&
                                        isFunctionName(text.substr(0, open))) {
            // Reached only when the text ends in ')' and what precedes the first '(' is a known
            // function name or nothing; the argument is the text between that '(' and the last
            // character.
            auto node = std::make_unique<TExprNode>();
            node->kind = ExprKind::Function;
            node->function = std::string(text.substr(0, open));
            node->left = parse(text.substr(open + 1, text.size() - open - 2));
            return node;
        }

        double v = 0;
        // A text that reads as a number is never offered to the resolver.
        if (IsNumber(text, v)) {
            auto node = std::make_unique<TExprNode>();
            node->kind = ExprKind::Number;
            node->value = v;
            return node;
        }
        // The value is fixed into the node now, so a later change behind the resolver does not
        // reach a tree already parsed; without a resolver every name fails.
        if (names_ && names_->GetNameValue(std::string(text), v)) {
            auto node = std::make_unique<TExprNode>();
            node->kind = ExprKind::Name;
            node->value = v;
            return node;
        }
        ok_ = false;
        return nullptr;
    }

private:
    ExprTree binary(std::string_view text, int p)
    {
        // Both sides are parsed even when the left one fails; the node may then hold null
        // children, which evalNode treats as a fault.
        auto node = std::make_unique<TExprNode>();
        node->kind = ExprKind::Binary;
        node->op = text[static_cast<std::size_t>(p)];
        node->left = parse(text.substr(0, static_cast<std::size_t>(p)));
        node->right = parse(text.substr(static_cast<std::size_t>(p) + 1));
        return node;
    }

    NameResolver* names_;
    bool ok_ = true;
};

// Evaluates a subtree; each node's result is rounded to a double.  A guarded
// fault or a result beyond the range of a double clears ok.
double evalNode(const TExprNode* n, bool& ok)
{
    if (!ok) return 0;
    if (!n) {
        ok = false;
        return 0;
    }
    // Intermediates stay in long double; each node rounds to double once, at its end.
    long double r = 0;
    switch (n->kind) {
    case ExprKind::Number:
    case ExprKind::Name:
        r = n->value;
        break;
    case ExprKind::Negation:
        r = -static_cast<long double>(evalNode(n->left.get(), ok));
        break;
    case ExprKind::Binary: {
        switch (n->op) {
        case '/': {
            const long double divisor = evalNode(n->right.get(), ok);
            if (!ok) return 0;
            // The divisor is evaluated first; one within 1e-30 of zero fails, so "1/0" gives the
            // error value.
            if (std::fabs(divisor) <= kTiny) {
                ok = false;
                return 0;
            }
            r = evalNode(n->left.get(), ok) / divisor;
            break;
        }
        case '^': {
            const long double base = evalNode(n->left.get(), ok);
            if (!ok) return 0;
            // The power is computed as exp(ln(base)·exponent), so the base must be positive:
            // "(-2)^2" fails rather than giving 4.
            if (base <= kTiny) {
                ok = false;
                return 0;
            }
            r = std::exp(std::log(base) * static_cast<long double>(evalNode(n->right.get(), ok)));
            break;
        }
        case '_': {
            // Both operands are cut toward zero and must fit a signed 64-bit integer before the
            // bitwise AND: "6.9_3.2" gives 6 & 3 = 2.
            const long double a = std::trunc(static_cast<long double>(evalNode(n->left.get(), ok)));
            const long double b = std::trunc(static_cast<long double>(evalNode(n->right.get(), ok)));
            if (!ok) return 0;
            constexpr long double kLimit = 9223372036854775807.0L;
            if (!(std::fabs(a) <= kLimit) || !(std::fabs(b) <= kLimit)) {
                ok = false;
                return 0;
            }
            r = static_cast<long double>(static_cast<std::int64_t>(a) & static_cast<std::int64_t>(b));
            break;
        }
        // Reached for '+', '-' and '*'; any other operator character fails.
        default: {
            const long double a = evalNode(n->left.get(), ok);
            const long double b = evalNode(n->right.get(), ok);
            if (n->op == '+') r = a + b;
            else if (n->op == '-') r = a - b;
            else if (n->op == '*') r = a * b;
            else ok = false;
            break;
        }
        }
        break;
    }
    case ExprKind::Function: {
        const long double a = evalNode(n->left.get(), ok);
        if (!ok) return 0;
        const std::string& f = n->function;
        if (f.empty()) {
            r = a;
        } else if (f == "ABS") {
            r = std::fabs(a);
        } else if (f == "EXP") {
            r = std::exp(a);
        } else if (f == "INT") {
            r = std::trunc(a);
        } else if (f == "LN") {
            // LN and SQRT refuse zero as well as negatives, so "SQRT(0)" gives the error value.
            if (a <= 0) ok = false;
            else r = std::log(a);
        } else if (f == "SQR") {
            r = a * a;
        } else if (f == "SQRT") {
            if (a <= 0) ok = false;
            else r = std::sqrt(a);
        } else if (f == "SQRT3") {
            // The cube root also goes through exp and log, so it takes only arguments above 1e-30:
            // "SQRT3(-8)" fails.
            if (a <= kTiny) ok = false;
            else r = std::exp(std::log(a) / 3.0L);
        } else {
            ok = false;
        }
        break;
    }
    }
    if (!ok) return 0;
    // A result beyond a double's range turns infinite when rounded here and fails, so "1.7E308*10"
    // gives the error value.
    const double d = static_cast<double>(r);
    if (!std::isfinite(d)) {
        ok = false;
        return 0;
    }
    return d;
}

struct ConditionOperator {
    std::string_view text;
    enum { Ne, Le, Ge, Eq, Lt, Gt } test;
};

// The first entry of this list found anywhere in the text wins, not the leftmost operator, so
// two-character forms precede their one-character prefixes: in "1<=2" "<=" is found before "<",
// which would leave "=2" as the right side. The dotted forms match lower case only, as the raw
// condition is searched before any upper-casing.
constexpr ConditionOperator kConditionOperators[] = {
    {"<>", ConditionOperator::Ne},   {"<=", ConditionOperator::Le},   {">=", ConditionOperator::Ge},
    {"=", ConditionOperator::Eq},    {"<", ConditionOperator::Lt},    {">", ConditionOperator::Gt},
    {"&lt;", ConditionOperator::Lt}, {"&gt;", ConditionOperator::Gt}, {".ne.", ConditionOperator::Ne},
    {".le.", ConditionOperator::Le}, {".ge.", ConditionOperator::Ge}, {".eq.", ConditionOperator::Eq},
    {".lt.", ConditionOperator::Lt}, {".gt.", ConditionOperator::Gt},
};

std::string conditionSide(std::string_view s)
{
    // Spaces around the operator, as in "VBB > 1000", are trimmed off because IsNumber refuses
    // trailing spaces.
    return utf8Left(trim(s), kMaxExpressionLength);
}

}  // namespace

bool IsNumber(std::string_view text, double& value)
{
    // Accepts leading spaces, an optional sign, digits with at most one point and at least one
    // digit in all, and an exponent only with digits; nothing may follow. ".5" and "5." pass, "."
    // and "1E" do not, and a comma never does.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != text.size()) return false;
    // The characters are checked; from_chars rounds, whatever the C locale.
    std::string_view s = text.substr(start);
    // from_chars takes no leading '+', so it is dropped; a value out of a double's range, such as
    // "1E999", is refused and value stays untouched.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec != std::errc{} || res.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

ExprTree ParseExpression(std::string_view text, NameResolver* names)
{
    // The limit counts characters: a name such as "Größe" takes more bytes.
    const std::string capitals = toUpperAscii(utf8Left(text, kMaxExpressionLength));
    // Only ASCII letters are raised, so "sqrt(4)" works and the resolver is asked for "VBB" when
    // the text says "vbb"; letters beyond ASCII stay as they are.
    Parser parser(names);
    ExprTree tree = parser.parse(capitals);
    if (!parser.ok()) return nullptr;
    return tree;
}

namespace {

// Whether the tree reads a name whose value is not calculated (NaN).
bool readsNotCalculated(const TExprNode* n)
{
    if (!n) return false;
    if (n->kind == ExprKind::Name && std::isnan(n->value)) return true;
    return readsNotCalculated(n->left.get()) || readsNotCalculated(n->right.get());
}

}  // namespace

double EvalExpression(const TExprNode* tree)
{
    // A null tree, as from a failed parse, gives the error value.
    if (!tree) return kErrorValue;
    // A NaN name anywhere makes the whole result NaN, even where evaluation would fail: "X/0" with
    // X not calculated gives NaN, not the error value.
    if (readsNotCalculated(tree)) return std::numeric_limits<double>::quiet_NaN();
    bool ok = true;
    const double r = evalNode(tree, ok);
    return ok ? r : kErrorValue;
}

bool EvalCondition(std::string_view condition, NameResolver* names, bool* ok)
{
    // ok stays false until both sides parsed; a missing operator or an unparsable side returns
    // false.
    if (ok) *ok = false;
    const ConditionOperator* op = nullptr;
    std::size_t pos = std::string_view::npos;
    for (const auto& candidate : kConditionOperators) {
        pos = condition.find(candidate.text);
        if (pos != std::string_view::npos) {
            op = &candidate;
            break;
        }
    }
    if (!op) return false;
    const std::string left = conditionSide(condition.substr(0, pos));
    const std::string right = conditionSide(condition.substr(pos + op->text.size()));

    ExprTree tree = ParseExpression(left, names);
    if (!tree) return false;
    const double a = EvalExpression(tree.get());
    tree = ParseExpression(right, names);
    if (!tree) return false;
    const double b = EvalExpression(tree.get());
    // ok is set even when a side evaluated to the error value or NaN; a NaN side makes every test
    // false except Ne, which gives true.
    if (ok) *ok = true;

    switch (op->test) {
    case ConditionOperator::Ne: return a != b;
    case ConditionOperator::Le: return a <= b;
    case ConditionOperator::Ge: return a >= b;
    case ConditionOperator::Eq: return a == b;
    case ConditionOperator::Lt: return a < b;
    case ConditionOperator::Gt: return a > b;
    }
    return false;
}

}  // namespace velmora
