#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mk {

// The comparisons of a script's `expect`: how each is written, and when it holds.
class ScriptCompare {
public:
    enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains };

    // The operator written as `text` ("==", "contains", ...); nothing for any other text.
    static std::optional<Op> Read(std::string_view text);
    static std::string_view Text(Op op);
    // Every operator as written, separated by spaces, for messages.
    static const std::string& Choices();

    // Whether `found op expected` holds. Numbers compare as numbers when both sides read as
    // one (equal within float rounding, as dumped values carry seven significant digits);
    // everything else as text. `contains` looks for `expected` within `found`.
    static bool Holds(Op op, const std::string& found, const std::string& expected);
};

} // namespace mk
