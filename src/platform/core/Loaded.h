#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace mk {

// How every reader and loader answers: what it read, or an error that names the source and
// the fault ("TowerData: row 5: ..."), never both. A result whose error is set holds nothing
// usable. Results with a value of their own name (TowerTableResult::rows) derive from
// LoadStatus; the rest are Loaded<T>.
//
//     Loaded<std::string> text = resources.Load("TowerData");
//     if (!text.Ok()) { StopStartUp(text.error); return; }
struct LoadStatus {
    std::string error; // empty on success
    bool Ok() const { return error.empty(); }
};

template <typename T>
struct Loaded : LoadStatus {
    T value{};

    static Loaded Of(T v) {
        Loaded result;
        result.value = std::move(v);
        return result;
    }
    // "<source>: <what>".
    static Loaded Fail(std::string_view source, std::string_view what) {
        Loaded result;
        result.error = std::string(source) + ": " + std::string(what);
        return result;
    }
};

} // namespace mk
