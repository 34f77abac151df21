// The stored form written by the integrity-checked store, byte for byte, with every digest
// checked against the system's md5sum program rather than our own digest code.

#include "platform/store/SecurePrefs.h"

#include "platform/PrefsTestSupport.h"
#include "platform/core/Log.h"
#include "platform/store/Md5.h"
#include "platform/store/MemoryPrefsStore.h"
#include "platform/store/SqlitePrefsStore.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace mk {
namespace {

// MD5 of `text` as printed by md5sum, which reads it from a file so no shell quoting is
// involved.
std::string Md5sum(std::string_view text) {
    // The file lives in a folder of its own, which lasts until the function returns and thus until
    // md5sum has read it.
    test::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "input";
    test::WriteFile(file, text);
    std::string command = "md5sum '" + file.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run md5sum";
        return {};
    }
    // md5sum prints 32 hex digits followed by the file name. Only the digits are read, and the
    // 33rd byte keeps the buffer ended by a zero.
    char digest[33] = {};
    size_t read = std::fread(digest, 1, 32, pipe);
    ::pclose(pipe);
    // A short read fails the test but does not stop it; the caller then gets just the characters
    // that arrived.
    EXPECT_EQ(read, 32u) << "md5sum gave no digest";
    return std::string(digest, read);
}

// Sets up a SecurePrefs over a store in memory, so a test can write through the one and inspect
// the raw entries in the other. The prefix and the secrets are fixed, which lets the expected
// digests be worked out independently.
class SecurePrefsTest : public ::testing::Test {
protected:
    SecurePrefsTest() {
        settings.keyPrefix = "pre_";
        settings.keySecret = "key-secret";
        settings.valueSecret = "value-secret";
        prefs.SetSettings(settings);
    }

    // What the verification entry of `key` must be named and hold for value text `text`.
    void ExpectVerification(std::string_view key, std::string_view text) {
        // The name joins prefix, key and key secret without separators: "DeckNum" gives the digest
        // of "pre_DeckNumkey-secret". The content is the digest of the value's text and the value
        // secret, so 2 gives that of "2value-secret".
        const std::string name = Md5sum("pre_" + std::string(key) + "key-secret");
        EXPECT_EQ(prefs.VerificationKey(key), name);
        EXPECT_EQ(store.KindOf(name), PrefsKind::String);
        EXPECT_EQ(store.GetString(name), Md5sum(std::string(text) + "value-secret"))
            << "value text \"" << text << '"';
    }

    MemoryPrefsStore store;
    SecurePrefsSettings settings;
    // Stands in for the random source. The function handed to prefs reads it at each call, so a
    // test can choose the number before it writes a boolean.
    int nextRandom = 12345;
    SecurePrefs prefs{store, [this] { return nextRandom; }};
};

TEST_F(SecurePrefsTest, IntIsPlainIntWithDigestOfItsDecimalText) {
    prefs.SetInt("DeckNum", 2);
    prefs.SetInt("Debt", -40);
    // The value itself stays a readable int under its own key; the digest goes into a second entry
    // beside it.
    EXPECT_EQ(store.KindOf("DeckNum"), PrefsKind::Int);
    EXPECT_EQ(store.GetInt("DeckNum"), 2);
    EXPECT_EQ(prefs.GetInt("Debt"), -40);
    ExpectVerification("DeckNum", "2");
    ExpectVerification("Debt", "-40");
    // Two values and two verification entries, so nothing else was written.
    EXPECT_EQ(store.Size(), 4u);
}

TEST_F(SecurePrefsTest, FloatIsPlainFloatWithDigestOfItsShortText) {
    prefs.SetFloat("Coin", 1.5f);
    prefs.SetFloat("Bonus", 100.0f);
    EXPECT_EQ(store.KindOf("Coin"), PrefsKind::Float);
    EXPECT_EQ(store.GetFloat("Coin"), 1.5f);
    EXPECT_EQ(prefs.GetFloat("Bonus"), 100.0f);
    // The digest depends on the exact text, so "1.50" or "100.0" would give another one even
    // though the number is equal.
    ExpectVerification("Coin", "1.5");
    ExpectVerification("Bonus", "100");
    EXPECT_EQ(store.Size(), 4u);
}

TEST_F(SecurePrefsTest, IntArrayIsBarEndedTextWithDigestOfThatText) {
    const std::vector<int> deck = {0, 1, 2, 3, 4, 5, 6, 7};
    prefs.SetIntArray("DeckTowerNum0", deck);
    // An empty array is stored as an empty string under its key, not left out, and it gets a
    // verification entry like any other.
    prefs.SetIntArray("ClearStage_Chapter1", {});
    EXPECT_EQ(store.KindOf("DeckTowerNum0"), PrefsKind::String);
    EXPECT_EQ(store.GetString("DeckTowerNum0"), "0|1|2|3|4|5|6|7|");
    EXPECT_EQ(store.KindOf("ClearStage_Chapter1"), PrefsKind::String);
    // The default "absent" would come back if the key had not been written.
    EXPECT_EQ(store.GetString("ClearStage_Chapter1", "absent"), "");
    ExpectVerification("DeckTowerNum0", "0|1|2|3|4|5|6|7|");
    ExpectVerification("ClearStage_Chapter1", "");
    EXPECT_EQ(store.Size(), 4u);

    EXPECT_EQ(prefs.GetIntArray("DeckTowerNum0"), deck);
    EXPECT_EQ(prefs.GetIntArray("ClearStage_Chapter1"), std::vector<int>{});
}

TEST_F(SecurePrefsTest, BoolIsPlainIntWithSaltAndCheckEntries) {
    struct Case {
        bool value;
        int random;
        int stored;
        const char* checkSuffix;
    };
    for (const Case& c : {Case{true, 12345, 1, "1"}, Case{false, 987654321, 0, "0"}}) {
        SCOPED_TRACE(c.value);
        // Starts each case from an empty store, so the count of three entries at the end belongs
        // to this case alone.
        store.DeleteAll();
        nextRandom = c.random;
        prefs.SetBool("MuteCheckFx", c.value);

        EXPECT_EQ(store.KindOf("MuteCheckFx"), PrefsKind::Int);
        EXPECT_EQ(prefs.GetInt("MuteCheckFx"), c.stored);
        // The salt is the digest of the random number's text and the value secret, here
        // "12345value-secret". The check then covers the salt, "1" or "0", and the value secret
        // again, which ties it to both the salt and the value.
        const std::string salt = Md5sum(std::to_string(c.random) + "value-secret");
        // The part after the bar tells the two entries of one key apart: "pre_MuteCheckFx" is
        // followed by "|salt" or "|check", and then by the key secret.
        const std::string saltKey = Md5sum("pre_MuteCheckFx|saltkey-secret");
        const std::string checkKey = Md5sum("pre_MuteCheckFx|checkkey-secret");
        EXPECT_EQ(prefs.SaltKey("MuteCheckFx"), saltKey);
        EXPECT_EQ(prefs.CheckKey("MuteCheckFx"), checkKey);
        EXPECT_EQ(store.GetString(saltKey), salt);
        EXPECT_EQ(store.GetString(checkKey), Md5sum(salt + c.checkSuffix + "value-secret"));
        // A boolean has no plain verification entry: the value, the salt and the check.
        EXPECT_EQ(store.Size(), 3u);
    }
}

TEST_F(SecurePrefsTest, IntArrayReadBackFlagsDamagedText) {
    struct Case {
        const char* text;
        std::optional<std::vector<int>> expected;
    };
    // Each number must be plain decimal text closed by a bar, with no spaces, plus sign or empty
    // piece. A number must also fit an int, so 2147483647 is read and 2147483648 is not. One bad
    // piece spoils the whole text: "5|x|" gives nothing and not the 5 alone.
    const Case cases[] = {
        {"", std::vector<int>{}},
        {"5|", std::vector<int>{5}},
        {"5|3|", std::vector<int>{5, 3}},
        {"-12|0|2147483647|", std::vector<int>{-12, 0, 2147483647}},
        {"5|x|", std::nullopt},
        // No closing bar: the last piece would be dropped unseen, so the text is damaged.
        {"5|3", std::nullopt},
        {"5", std::nullopt},
        {"|", std::nullopt},
        {"5||", std::nullopt},
        {" 5|", std::nullopt},
        {"+5|", std::nullopt},
        {"5 |", std::nullopt},
        {"2147483648|", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SecurePrefs::ParseIntArray(c.text), c.expected) << '"' << c.text << '"';
        // Written straight to the store, because SetIntArray would not produce the damaged forms.
        store.SetString("TowerLevelList", c.text);
        EXPECT_EQ(prefs.GetIntArray("TowerLevelList"), c.expected) << '"' << c.text << '"';
    }
    // Absent reads as empty; an entry of another kind is damaged.
    EXPECT_EQ(prefs.GetIntArray("TowerCountList"), std::vector<int>{});
    store.SetInt("TowerCountList", 3);
    EXPECT_EQ(prefs.GetIntArray("TowerCountList"), std::nullopt);
}

TEST(SecurePrefsFloatText, IsShortGeneralFormWithAPoint) {
    struct Case {
        float value;
        const char* text;
    };
    // Seven significant digits are kept: 1234567 stays whole, while 12345678 becomes 12345680.
    // Small numbers are written out without an exponent. Since digests are taken over this text,
    // any change to its form changes the digest of every float it affects.
    const Case cases[] = {
        {1.0f, "1"},
        {0.5f, "0.5"},
        {1.5f, "1.5"},
        {100.0f, "100"},
        {0.1f, "0.1"},
        {-2.25f, "-2.25"},
        {1234567.0f, "1234567"},
        {0.0f, "0"},
        {12345678.0f, "12345680"},
        {0.00001f, "0.00001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SecurePrefs::FloatText(c.value), c.text);
}

TEST(SecurePrefsWithoutSecrets, WritesPlainValuesOnlyAndSaysSoOnce) {
    Log::SetConsole(false);
    Log::ClearRecord();
    MemoryPrefsStore store;
    // SetSettings is not called, so there are no secrets to make digests from.
    SecurePrefs prefs(store, [] { return 1; });
    prefs.SetInt("DeckNum", 1);
    prefs.SetFloat("Coin", 2.0f);
    prefs.SetIntArray("DeckTowerNum0", std::vector<int>{4, 5});
    prefs.SetBool("MuteCheckFx", true);
    Log::SetConsole(true);

    // One entry for each of the four writes. The boolean too is just its int, without salt or
    // check.
    EXPECT_EQ(store.Size(), 4u);
    EXPECT_EQ(store.GetInt("DeckNum"), 1);
    EXPECT_EQ(store.GetFloat("Coin"), 2.0f);
    EXPECT_EQ(store.GetString("DeckTowerNum0"), "4|5|");
    EXPECT_EQ(store.GetInt("MuteCheckFx"), 1);
    // Four values were written without a digest, but the error is logged only once.
    int errors = 0;
    for (const LogLine& line : Log::Record())
        errors += line.level == LogLevel::Error && line.text.find("secret") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

// Passes every call on to the store beneath and ends the process, as a kill would, on the
// second string written: for an int that is the moment between its value and its digest.
class DyingStore final : public PrefsStore {
public:
    // The count is of strings that still get through: with 0 the process ends at the first
    // SetString, with 1 at the second. Ints and floats are passed on without being counted.
    explicit DyingStore(PrefsStore& inner, int stringsBeforeDeath)
        : inner(inner), stringsLeft(stringsBeforeDeath) {}
    std::optional<PrefsKind> KindOf(std::string_view key) const override {
        return inner.KindOf(key);
    }
    int GetInt(std::string_view key, int d) const override { return inner.GetInt(key, d); }
    void SetInt(std::string_view key, int v) override { inner.SetInt(key, v); }
    float GetFloat(std::string_view key, float d) const override { return inner.GetFloat(key, d); }
    void SetFloat(std::string_view key, float v) override { inner.SetFloat(key, v); }
    std::string GetString(std::string_view key, std::string_view d) const override {
        return inner.GetString(key, d);
    }
    void SetString(std::string_view key, std::string_view v) override {
        // The count is compared before it is lowered, and the string that meets zero is not
        // written. _Exit runs no destructors, so the store beneath gets no chance to close or
        // finish its work, just as in a kill.
        if (stringsLeft-- == 0)
            std::_Exit(0);
        inner.SetString(key, v);
    }
    void DeleteKey(std::string_view key) override { inner.DeleteKey(key); }
    void DeleteAll() override { inner.DeleteAll(); }
    // Beginning and committing must be passed on as well. Otherwise a group of writes would not be
    // a group for the store beneath, and the test would say nothing about it.
    void BeginWrites() override { inner.BeginWrites(); }
    bool CommitWrites() override { return inner.CommitWrites(); }

private:
    // Not owned: the store beneath must outlive this one.
    PrefsStore& inner;
    int stringsLeft;
};

TEST_F(SecurePrefsTest, KillBetweenValueAndDigestLeavesTheOldPair) {
    test::TempFolder folder;
    {
        // Writes a complete pair, 5 and its digest, and closes the file before the next process
        // opens it.
        SqlitePrefsStore file(folder.Path());
        SecurePrefs first(file);
        first.SetSettings(settings);
        first.SetInt("Coin", 5);
    }
    // The statement runs in a child process, so the exit ends only the child, and the file on disk
    // is all that passes back. If no string were written, the statement would run to its end and
    // the check would fail.
    EXPECT_EXIT(
        {
            SqlitePrefsStore file(folder.Path());
            DyingStore dying(file, 0);
            SecurePrefs second(dying);
            second.SetSettings(settings);
            second.SetInt("Coin", 7);
        },
        ::testing::ExitedWithCode(0), "");
    SqlitePrefsStore file(folder.Path());
    EXPECT_EQ(file.GetInt("Coin"), 5) << "a value whose digest was never written must not stay";
    // The prefs of the fixture serve only to work out the entry's name, which matches because the
    // settings are the same. Value and digest must both still be those of 5.
    EXPECT_EQ(file.GetString(prefs.VerificationKey("Coin")), Md5sum("5value-secret"));
}

} // namespace
} // namespace mk
