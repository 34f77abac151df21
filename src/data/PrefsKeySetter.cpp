/*
 * Passes the settings it was built with to the data object's store at start, or logs an error when
 * there is no data object.
 */
#include "data/PrefsKeySetter.h"

#include "data/DataManager.h"
#include "platform/core/Log.h"

#include <utility>

namespace mk {

PrefsKeySetter::PrefsKeySetter(SecurePrefsSettings settings) : settings(std::move(settings)) {}

void PrefsKeySetter::OnStart() {
    if (DataManager::instance == nullptr) {
        Log::Error("PrefsKeySetter: no DataManager whose store could take the keys");
        return;
    }
    DataManager::instance->Prefs().SetSettings(settings);
}

} // namespace mk
