#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace mk {

// One value a component shows in the scene dump: nothing, a truth value, a whole number, a
// number with a fraction, a text or a list of values.
//
// Every number with a fraction comes from a float and is kept as the number the float reads
// as in the labels' general format (seven significant digits), so 0.3f is 0.3 wherever it is
// dumped; a float that is not finite (an endless interval) is nothing. Doubles are refused so
// the dump has one number format.
class DumpValue {
public:
    using List = std::vector<DumpValue>;
    using Variant = std::variant<std::nullptr_t, bool, long long, double, std::string, List>;

    DumpValue() = default;
    DumpValue(std::nullptr_t) {}
    DumpValue(bool b) : value(b) {}
    template <typename I,
              std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
    DumpValue(I i) : value(static_cast<long long>(i)) {}
    DumpValue(float f);
    DumpValue(double) = delete;
    DumpValue(const char* text) : value(std::string(text)) {}
    DumpValue(std::string_view text) : value(std::string(text)) {}
    DumpValue(std::string text) : value(std::move(text)) {}
    DumpValue(List list) : value(std::move(list)) {}
    // A list of the items, each as a value (numbers, texts, truth values or lists of them).
    template <typename T>
    DumpValue(const std::vector<T>& items) : value(List()) {
        List& list = std::get<List>(value);
        list.reserve(items.size());
        for (const auto& item : items)
            list.push_back(DumpValue(static_cast<const T&>(item)));
    }

    const Variant& Get() const { return value; }
    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(value); }

private:
    Variant value;
};

} // namespace mk
