/*
 * Keeps key/value pairs in a vector searched from the front.
 */
#include "platform/core/DumpWriter.h"

#include <utility>

namespace mk {

void DumpWriter::Set(std::string_view key, DumpValue value) {
    for (Entry& e : entries) {
        if (e.key == key) {
            e.value = std::move(value);
            return;
        }
    }
    entries.push_back({std::string(key), std::move(value)});
}

// The pointer goes into `entries`: a later Set of a new key may move them and leave it dangling.
const DumpValue* DumpWriter::Find(std::string_view key) const {
    for (const Entry& e : entries) {
        if (e.key == key)
            return &e.value;
    }
    return nullptr;
}

} // namespace mk
