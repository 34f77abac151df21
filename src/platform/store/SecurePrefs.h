#pragma once

#include "platform/store/PrefsStore.h"
#include "platform/store/SecurePrefsSettings.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

// The integrity-checked store: writes the game's saved progress into a plain PrefsStore in a
// fixed stored form, with verification entries beside each value.
//
// Stored form, with D(t) = Md5::Hex(t + valueSecret) for values and
// K(t) = Md5::Hex(keyPrefix + t + keySecret) for entry names:
//   int        key -> int entry;     K(key) -> string D(decimal text, "-12")
//   float      key -> float entry;   K(key) -> string D(FloatText(value), "1.5", "100")
//   int array  key -> string entry "0|1|2|" (each element's decimal text and "|"; empty
//              array ""); K(key) -> string D(that same text)
//   bool       key -> int entry 1 or 0 (no K(key) entry); then
//              K(key + "|salt")  -> salt = D(decimal text of a random int)
//              K(key + "|check") -> D(salt + "1") or D(salt + "0")
// Keys must not contain '|', so the salt and check names never meet another key's name.
// The value is written first, then its verification entries, all in one group of writes
// (PrefsStore::WriteGroup): a kill mid-write never leaves a new value beside a stale digest.
//
// Reads return the plain entry and never look at verification entries. Without both secrets
// (see SecurePrefsSettings) the plain values are still written but no verification entries
// are, and one error line says so: a digest with an empty secret would prove nothing.
class SecurePrefs {
public:
    // `random` gives the number whose digest salts a boolean; by default std::random_device.
    explicit SecurePrefs(PrefsStore& store, std::function<int()> random = {});

    // The key-setter: hands over the secrets and prefix, normally once per scene start.
    void SetSettings(const SecurePrefsSettings& settings);
    const SecurePrefsSettings& Settings() const { return settings; }

    // The plain store beneath, where the game asks whether a key exists.
    PrefsStore& Store() const { return store; }

    void SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue = 0) const;

    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    void SetIntArray(std::string_view key, std::span<const int> values);
    // An absent key reads as an empty array. Nothing when the entry is damaged: not a string
    // entry, or text that is not the stored form (see ParseIntArray).
    std::optional<std::vector<int>> GetIntArray(std::string_view key) const;

    // Read back with GetInt: 1 for true, 0 for false.
    void SetBool(std::string_view key, bool value);

    // Names of the verification entries of `key` (empty strings without secrets).
    std::string VerificationKey(std::string_view key) const;
    std::string SaltKey(std::string_view key) const;
    std::string CheckKey(std::string_view key) const;

    // The stored text of an int array: "5|3|" for {5, 3}, "" for none.
    static std::string IntArrayText(std::span<const int> values);
    // Reads that text back: "" -> {}, "5|3|" -> {5, 3}. Every element must be a decimal int
    // (optional '-', no blanks, no '+', in range) followed by '|'. Anything else, including a
    // text that does not end with '|' ("5|3", "5"), gives nothing: our writer never leaves a
    // value without its bar, so such text was cut short or edited, and silently dropping the
    // last piece would lose a value without a trace.
    static std::optional<std::vector<int>> ParseIntArray(std::string_view text);
    // The text of a float in verification digests: the game's general number form
    // (NumberText::FormatGeneral: at most seven significant digits, no trailing zeros, no
    // exponent, always a point whatever the locale).
    static std::string FloatText(float value);

private:
    PrefsStore& store;
    std::function<int()> random;
    SecurePrefsSettings settings;
    bool reportedMissingSecrets = false;

    std::string ValueDigest(std::string_view text) const;
    std::string NameDigest(std::string_view key, std::string_view suffix) const;
    // False (after one error line) when verification entries must be skipped.
    bool CanVerify();
    void WriteVerification(std::string_view key, std::string_view valueText);
};

} // namespace mk
