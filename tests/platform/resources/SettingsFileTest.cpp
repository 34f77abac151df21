/*
 * Checks the reader of name=value text and the secrets taken from it. Parse works on text in
 * memory and gathers bad lines as problems while keeping the good ones. Read takes a path and
 * gives either the settings or the words of the error, where Load gives only an empty optional.
 * The last tests turn parsed settings into SecurePrefsSettings and look at which secrets count as
 * present.
 */
#include "platform/resources/SettingsFile.h"

#include "platform/PrefsTestSupport.h"
#include "platform/resources/Resources.h"
#include "platform/store/SecurePrefsSettings.h"

#include <gtest/gtest.h>

namespace mk {
namespace {

TEST(SettingsFileTest, ReadsNameValueLines) {
    // The text opens with a UTF-8 byte order mark, which has to be skipped before the first line
    // can be seen as a comment. Line ends are mixed, and the last line has none.
    const SettingsFile file = SettingsFile::Parse("\xEF\xBB\xBF# a comment\r\n"
                                                  "\n"
                                                  "  name = some value  \r\n"
                                                  "url=a=b # not a comment\n"
                                                  "empty =\n"
                                                  "   # indented comment\n"
                                                  "last=1");
    // A name with an empty value counts as a setting, which makes four.
    EXPECT_EQ(file.Values().size(), 4u);
    EXPECT_EQ(file.Get("name"), "some value");
    // Only the first equals sign splits the line, and a # starts a comment only where nothing but
    // blanks comes before it.
    EXPECT_EQ(file.Get("url"), "a=b # not a comment");
    // An empty value comes back as empty text, while an absent name gives nullopt.
    EXPECT_EQ(file.Get("empty"), "");
    EXPECT_EQ(file.Get("last"), "1");
    EXPECT_EQ(file.Get("missing"), std::nullopt);
    EXPECT_EQ(file.GetOr("missing", "fallback"), "fallback");
    EXPECT_TRUE(file.Problems().empty());
}

TEST(SettingsFileTest, ListsLinesThatAreNotSettings) {
    const SettingsFile file = SettingsFile::Parse("good = 1\n"
                                                  "no equals sign\n"
                                                  " = nameless\n"
                                                  "good = 2\n");
    // The later line wins, but the repeat is still listed as the third problem.
    EXPECT_EQ(file.Get("good"), "2");
    ASSERT_EQ(file.Problems().size(), 3u);
    // rfind from position 0 matches only at the start of the text. Lines count from 1, and
    // problems keep their order.
    EXPECT_EQ(file.Problems()[0].rfind("line 2:", 0), 0u) << file.Problems()[0];
    EXPECT_EQ(file.Problems()[1].rfind("line 3:", 0), 0u) << file.Problems()[1];
    EXPECT_EQ(file.Problems()[2].rfind("line 4:", 0), 0u) << file.Problems()[2];
}

TEST(SettingsFileTest, ProblemsQuoteBrokenLettersAsEscapes) {
    const SettingsFile file = SettingsFile::Parse("caf\xC3\n");
    ASSERT_EQ(file.Problems().size(), 1u);
    // The lead byte has no follower before the line ends, so the quote shows it as an escape and
    // stays valid UTF-8.
    EXPECT_EQ(file.Problems()[0], "line 1: no '=' in \"caf\\xC3\"");
}

TEST(SettingsFileTest, MissingFileLoadsAsNothing) {
    EXPECT_EQ(SettingsFile::Load("/nonexistent/settings.ini"), std::nullopt);
    EXPECT_EQ(SettingsFile::Read("/nonexistent/settings.ini").error,
              "/nonexistent/settings.ini: cannot be read");
}

TEST(SettingsFileTest, HugeFileIsRefusedBeforeReading) {
    test::TempFolder folder;
    const std::filesystem::path path = folder.Path() / "prefs.ini";
    test::WriteFile(path, "name = value\n");
    // The same file reads well before it grows, so the refusal below can only come from its size.
    EXPECT_EQ(SettingsFile::Read(path).value.GetOr("name", ""), "value");
    // Makes the file one byte larger than the limit without writing the contents out.
    std::filesystem::resize_file(path, Resources::kMaxTextBytes + 1);
    const Loaded<SettingsFile> huge = SettingsFile::Read(path);
    EXPECT_FALSE(huge.Ok());
    EXPECT_NE(huge.error.find("holds 16777217 bytes, more than the 16777216"), std::string::npos)
        << huge.error;
    EXPECT_EQ(SettingsFile::Load(path), std::nullopt);
}

TEST(SecurePrefsSettingsTest, ShippedSettingsFileHoldsAllSecrets) {
    // The folder comes from a macro that the build has to define, so the test reads the file in
    // the source tree wherever it is run.
    const std::optional<SettingsFile> file =
        SettingsFile::Load(std::string(MERGEKEEP_SOURCE_DIR) + "/resources/" +
                           std::string(SecurePrefsSettings::kFile));
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->Problems().empty());
    const SecurePrefsSettings settings = SecurePrefsSettings::FromFile(*file);
    EXPECT_FALSE(settings.keyPrefix.empty());
    EXPECT_TRUE(settings.HasSecrets());
    // One secret used for both would pass the check above, so the difference is tested separately.
    EXPECT_NE(settings.keySecret, settings.valueSecret);
}

TEST(SecurePrefsSettingsTest, MissingSettingsStayEmpty) {
    // Gives the key secret alone, which is not enough for HasSecrets.
    const SecurePrefsSettings settings =
        SecurePrefsSettings::FromFile(SettingsFile::Parse("secure_prefs.key_secret = k\n"));
    EXPECT_EQ(settings.keySecret, "k");
    EXPECT_TRUE(settings.valueSecret.empty());
    EXPECT_FALSE(settings.HasSecrets());
}

} // namespace
} // namespace mk
