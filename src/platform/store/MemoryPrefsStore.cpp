/*
 * Keeps the entries in a sorted map whose values carry their own kind. Gets go through Find, which
 * answers only for the kind asked; sets and deletes first check whether writes are blocked and
 * then do nothing. Changes take effect at once, so a write group has nothing to roll back here.
 */
#include "platform/store/MemoryPrefsStore.h"

namespace mk {

// Null both for an absent key and for a value of another kind, so the getters need one test for
// their default.
template <typename T>
const T* MemoryPrefsStore::Find(std::string_view key) const {
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : std::get_if<T>(&it->second);
}

std::optional<PrefsKind> MemoryPrefsStore::KindOf(std::string_view key) const {
    auto it = entries.find(key);
    if (it == entries.end())
        return std::nullopt;
    // A float is alternative 1 and so PrefsKind::Float; reordering just one of the two lists
    // breaks this cast.
    return static_cast<PrefsKind>(it->second.index());
}

int MemoryPrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

void MemoryPrefsStore::SetInt(std::string_view key, int value) {
    if (WritesBlocked())
        return;
    entries.insert_or_assign(std::string(key), value);
}

float MemoryPrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

void MemoryPrefsStore::SetFloat(std::string_view key, float value) {
    if (WritesBlocked())
        return;
    entries.insert_or_assign(std::string(key), value);
}

std::string MemoryPrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void MemoryPrefsStore::SetString(std::string_view key, std::string_view value) {
    if (WritesBlocked())
        return;
    entries.insert_or_assign(std::string(key), std::string(value));
}

void MemoryPrefsStore::DeleteKey(std::string_view key) {
    if (WritesBlocked())
        return;
    auto it = entries.find(key);
    if (it != entries.end())
        entries.erase(it);
}

void MemoryPrefsStore::DeleteAll() {
    if (WritesBlocked())
        return;
    entries.clear();
}

} // namespace mk
