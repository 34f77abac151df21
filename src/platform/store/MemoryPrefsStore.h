#pragma once

#include "platform/store/PrefsStore.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>

namespace mk {

// A preference store held in memory only: for tests and for runs that must leave no trace,
// and the stand-in for a player's store that cannot be opened (made with its fault, which
// stays, so that the game can say nothing is saved).
class MemoryPrefsStore final : public PrefsStore {
public:
    MemoryPrefsStore() = default;
    explicit MemoryPrefsStore(StoreFault standsInFor) { SetFault(std::move(standsInFor)); }

    std::optional<PrefsKind> KindOf(std::string_view key) const override;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;

    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    void SetFloat(std::string_view key, float value) override;

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;

    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // Number of keys held.
    size_t Size() const { return entries.size(); }

private:
    // Alternative index matches PrefsKind: 0 Int, 1 Float, 2 String.
    using Value = std::variant<int, float, std::string>;
    std::map<std::string, Value, std::less<>> entries;

    template <typename T>
    const T* Find(std::string_view key) const;
};

} // namespace mk
