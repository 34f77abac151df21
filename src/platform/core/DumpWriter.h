#pragma once

#include "platform/core/DumpValue.h"

#include <string>
#include <string_view>
#include <vector>

namespace mk {

// What the components of one scene object show of their state: the scene dump's "state" and
// the script checks' `state.<key>`. The object's components write in turn into one writer;
// setting a key again replaces its value (a derived tower adds to its base's keys and may
// overwrite one). The engine knows nothing of the dump's text form; the scene dump turns a
// writer into JSON.
class DumpWriter {
public:
    struct Entry {
        std::string key;
        DumpValue value;
    };

    void Set(std::string_view key, DumpValue value);
    // The value under `key`, or null when nothing set it.
    const DumpValue* Find(std::string_view key) const;
    // In the order the keys were first set.
    const std::vector<Entry>& Entries() const { return entries; }
    bool Empty() const { return entries.empty(); }

private:
    std::vector<Entry> entries;
};

} // namespace mk
