/*
 * Stores values as they are and, when secrets are set, adds MD5 entries from which a change to a
 * value can be noticed. Each setter opens a write group before its first write, so the value and
 * its entries land together when the group ends on return. Numbers and arrays get one entry under
 * a digest of their key; a bool gets a salt and a check. The getters read the plain value alone.
 */
#include "platform/store/SecurePrefs.h"

#include "platform/core/NumberText.h"

#include "platform/core/Log.h"
#include "platform/store/Md5.h"

#include <charconv>
#include <limits>
#include <random>
#include <system_error>
#include <utility>

namespace mk {

namespace {

constexpr std::string_view kSaltSuffix = "|salt";
constexpr std::string_view kCheckSuffix = "|check";

std::string IntText(int value) {
    // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out of room.
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

int RandomDeviceInt() {
    static std::random_device device;
    static std::uniform_int_distribution<int> distribution(0, std::numeric_limits<int>::max());
    return distribution(device);
}

} // namespace

// In the initialiser random names the parameter, not the member; it is empty when the caller gave
// no source.
SecurePrefs::SecurePrefs(PrefsStore& store, std::function<int()> random)
    : store(store), random(random ? std::move(random) : std::function<int()>(RandomDeviceInt)) {}

void SecurePrefs::SetSettings(const SecurePrefsSettings& newSettings) {
    settings = newSettings;
    // New settings that lack secrets are reported once again.
    reportedMissingSecrets = false;
}

void SecurePrefs::SetInt(std::string_view key, int value) {
    PrefsStore::WriteGroup group(store);
    store.SetInt(key, value);
    WriteVerification(key, IntText(value));
}

int SecurePrefs::GetInt(std::string_view key, int defaultValue) const {
    return store.GetInt(key, defaultValue);
}

void SecurePrefs::SetFloat(std::string_view key, float value) {
    PrefsStore::WriteGroup group(store);
    store.SetFloat(key, value);
    WriteVerification(key, FloatText(value));
}

float SecurePrefs::GetFloat(std::string_view key, float defaultValue) const {
    return store.GetFloat(key, defaultValue);
}

void SecurePrefs::SetIntArray(std::string_view key, std::span<const int> values) {
    std::string text = IntArrayText(values);
    PrefsStore::WriteGroup group(store);
    store.SetString(key, text);
    WriteVerification(key, text);
}

std::optional<std::vector<int>> SecurePrefs::GetIntArray(std::string_view key) const {
    std::optional<PrefsKind> kind = store.KindOf(key);
    // An absent key is an empty array; an entry that is damaged or of another kind is nothing.
    if (!kind)
        return std::vector<int>{};
    if (*kind != PrefsKind::String)
        return std::nullopt;
    return ParseIntArray(store.GetString(key));
}

void SecurePrefs::SetBool(std::string_view key, bool value) {
    PrefsStore::WriteGroup group(store);
    store.SetInt(key, value ? 1 : 0);
    if (!CanVerify())
        return;
    // With only two possible values, a plain digest would be the same for every true; the random
    // salt varies it from write to write.
    std::string salt = ValueDigest(IntText(random()));
    store.SetString(SaltKey(key), salt);
    store.SetString(CheckKey(key), ValueDigest(salt + (value ? "1" : "0")));
}

std::string SecurePrefs::VerificationKey(std::string_view key) const {
    return NameDigest(key, {});
}

std::string SecurePrefs::SaltKey(std::string_view key) const {
    return NameDigest(key, kSaltSuffix);
}

std::string SecurePrefs::CheckKey(std::string_view key) const {
    return NameDigest(key, kCheckSuffix);
}

// Every value is closed by a bar, the last too: 3 and -7 give 3|-7| and no values give an empty
// text.
std::string SecurePrefs::IntArrayText(std::span<const int> values) {
    std::string text;
    for (int value : values) {
        text += IntText(value);
        text += '|';
    }
    return text;
}

std::optional<std::vector<int>> SecurePrefs::ParseIntArray(std::string_view text) {
    std::vector<int> values;
    const char* cursor = text.data();
    const char* end = text.data() + text.size();
    while (cursor != end) {
        int value = 0;
        auto [next, error] = std::from_chars(cursor, end, value);
        // A missing last bar (3|-7), a number too large for int or a stray character rejects the
        // whole text, not just the tail.
        if (error != std::errc() || next == end || *next != '|')
            return std::nullopt;
        values.push_back(value);
        cursor = next + 1;
    }
    return values;
}

std::string SecurePrefs::FloatText(float value) {
    return NumberText::FormatGeneral(value);
}

std::string SecurePrefs::ValueDigest(std::string_view text) const {
    std::string input(text);
    input += settings.valueSecret;
    return Md5::Hex(input);
}

std::string SecurePrefs::NameDigest(std::string_view key, std::string_view suffix) const {
    // Without secrets all names come out as the same empty key; the setters ask CanVerify first
    // and so write no entry under it.
    if (!settings.HasSecrets())
        return {};
    std::string input = settings.keyPrefix;
    input += key;
    input += suffix;
    input += settings.keySecret;
    return Md5::Hex(input);
}

bool SecurePrefs::CanVerify() {
    if (settings.HasSecrets())
        return true;
    // The flag keeps a run of sets from filling the log.
    if (!reportedMissingSecrets) {
        Log::Error("secure prefs: no secret keys set, so values are stored without "
                   "verification entries");
        reportedMissingSecrets = true;
    }
    return false;
}

void SecurePrefs::WriteVerification(std::string_view key, std::string_view valueText) {
    if (CanVerify())
        store.SetString(VerificationKey(key), ValueDigest(valueText));
}

} // namespace mk
