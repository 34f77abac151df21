#pragma once

#include <string>
#include <string_view>

namespace mk {

class SettingsFile;

// The secrets and the fixed prefix of the verification entries written by SecurePrefs.
// Their values live in the settings file resources/settings/prefs.ini, never in the code;
// a default-made record is empty and makes SecurePrefs skip the verification entries.
struct SecurePrefsSettings {
    // Put before a value's key when the name of its verification entries is digested.
    std::string keyPrefix;
    // Appended to the text of every entry-name digest.
    std::string keySecret;
    // Appended to the text of every value digest.
    std::string valueSecret;

    // Both secrets are set; only then are verification entries written.
    bool HasSecrets() const { return !keySecret.empty() && !valueSecret.empty(); }

    // The settings file, relative to the resources folder.
    static constexpr std::string_view kFile = "settings/prefs.ini";
    // The setting names in that file.
    static constexpr std::string_view kKeyPrefixName = "secure_prefs.key_prefix";
    static constexpr std::string_view kKeySecretName = "secure_prefs.key_secret";
    static constexpr std::string_view kValueSecretName = "secure_prefs.value_secret";

    // Takes the three settings from the file; a missing one stays empty.
    static SecurePrefsSettings FromFile(const SettingsFile& file);
};

} // namespace mk
