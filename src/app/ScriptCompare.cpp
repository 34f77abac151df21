/*
 * Reads, writes and evaluates the comparison operators of `expect`. One table pairs each operator
 * with its spelling, and Read, Text and Choices all work from it, so a new operator needs an entry
 * there as well as a case in Ordered. Holds decides first whether the two sides are numbers or
 * text, then leaves the ordering to Ordered.
 */
#include "app/ScriptCompare.h"

#include "platform/core/NumberText.h"

#include <algorithm>
#include <cmath>

namespace mk {

namespace {

struct Written {
    ScriptCompare::Op op;
    std::string_view text;
};

// Every operator once, in the order of Op.
constexpr Written kOperators[] = {
    {ScriptCompare::Op::Equal, "=="},
    {ScriptCompare::Op::NotEqual, "!="},
    {ScriptCompare::Op::Less, "<"},
    {ScriptCompare::Op::LessEqual, "<="},
    {ScriptCompare::Op::Greater, ">"},
    {ScriptCompare::Op::GreaterEqual, ">="},
    {ScriptCompare::Op::Contains, "contains"},
};

// An ordering comparison from "equal" and "less than" of the two sides.
template <typename T>
bool Ordered(ScriptCompare::Op op, const T& a, const T& b, bool equal) {
    using Op = ScriptCompare::Op;
    // Equality is decided by the caller and outranks `<`, so the operators agree with each other
    // under a tolerance: for 1 and 1.0000005, == and <= hold while < does not.
    switch (op) {
    case Op::Equal:
        return equal;
    case Op::NotEqual:
        return !equal;
    case Op::Less:
        return !equal && a < b;
    case Op::LessEqual:
        return equal || a < b;
    case Op::Greater:
        return !equal && b < a;
    case Op::GreaterEqual:
        return equal || b < a;
    case Op::Contains:
        return false; // not an ordering; Holds answers it
    }
    return false;
}

} // namespace

std::optional<ScriptCompare::Op> ScriptCompare::Read(std::string_view text) {
    for (const Written& w : kOperators)
        if (w.text == text)
            return w.op;
    return std::nullopt;
}

std::string_view ScriptCompare::Text(Op op) {
    for (const Written& w : kOperators)
        if (w.op == op)
            return w.text;
    return "?";
}

const std::string& ScriptCompare::Choices() {
    // Built once, on the first call; later calls return the same string.
    static const std::string choices = [] {
        std::string text;
        for (const Written& w : kOperators) {
            if (!text.empty())
                text += ' ';
            text += w.text;
        }
        return text;
    }();
    return choices;
}

bool ScriptCompare::Holds(Op op, const std::string& found, const std::string& expected) {
    // An empty `expected` is found in any text, so the comparison then holds.
    if (op == Op::Contains)
        return found.find(expected) != std::string::npos;
    std::optional<float> a = NumberText::ParseFloatStrict(found);
    std::optional<float> b = NumberText::ParseFloatStrict(expected);
    if (a && b) {
        // The tolerance is 1e-6 up to magnitude 1 and grows with the larger side beyond that:
        // about 0.002 for values near 2000.
        float scale = std::max({1.0f, std::abs(*a), std::abs(*b)});
        return Ordered(op, *a, *b, std::abs(*a - *b) <= 1e-6f * scale);
    }
    return Ordered(op, found, expected, found == expected);
}

} // namespace mk
