/*
 * Turns an entry into text by its kind, and lets a store be shut to further writes with a reason.
 */
#include "platform/store/PrefsStore.h"

#include "platform/core/NumberText.h"

#include <utility>

namespace mk {

std::optional<std::string> PrefsStore::EntryText(std::string_view key) const {
    const std::optional<PrefsKind> kind = KindOf(key);
    if (!kind) {
        return std::nullopt;
    }
    switch (*kind) {
    case PrefsKind::Int:
        return std::to_string(GetInt(key));
    case PrefsKind::Float:
        return NumberText::FormatGeneral(GetFloat(key));
    // A kind outside the enum matches no case and is read as a string as well.
    case PrefsKind::String:
        break;
    }
    return GetString(key);
}

void PrefsStore::BlockWrites(StoreFault why) {
    blocked = true;
    fault = std::move(why);
}

} // namespace mk
