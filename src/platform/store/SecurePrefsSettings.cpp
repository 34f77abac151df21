/*
 * Looks up the prefix and both secrets by name and returns them as one record for SecurePrefs.
 */
#include "platform/store/SecurePrefsSettings.h"

#include "platform/resources/SettingsFile.h"

namespace mk {

SecurePrefsSettings SecurePrefsSettings::FromFile(const SettingsFile& file) {
    SecurePrefsSettings settings;
    // No lookup here reports a missing setting: HasSecrets later catches an empty secret, but not
    // an empty prefix.
    settings.keyPrefix = file.GetOr(kKeyPrefixName, {});
    settings.keySecret = file.GetOr(kKeySecretName, {});
    settings.valueSecret = file.GetOr(kValueSecretName, {});
    return settings;
}

} // namespace mk
