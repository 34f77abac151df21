// The text resources: paths, extensions, escapes, links out of the folder and size limits.
#include "platform/resources/Resources.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace mk::test {
namespace {
TEST(ResourcesTest, LinksLeadingOutOfTheFolderAndHugeTextsAreRefused) {
    namespace fs = std::filesystem;
    // The refusals below are expected, so they stay off the console; they are still recorded, as
    // the Contains checks need. The last line turns the console on again for other tests.
    Log::SetConsole(false);
    Log::ClearRecord();
    const fs::path base = fs::temp_directory_path() / "mk-resources-links";
    // Clears what an interrupted run may have left, since creating a link that already exists
    // throws.
    fs::remove_all(base);
    const fs::path root = base / "resources";
    fs::create_directories(root / "StageMode/1");
    std::ofstream(base / "secret.txt") << "outside";
    std::ofstream(root / "Shared.json") << "shared";
    fs::create_symlink(base / "secret.txt", root / "TowerData.csv");
    // A link to a whole folder: StageMode/2/secret looks like a path inside the root but names the
    // secret file beside it.
    fs::create_symlink(base, root / "StageMode/2");
    fs::create_symlink(root / "Shared.json", root / "StageMode/1/Stage_1.json");
    {
        // The inner block closes the stream, so the file has its full size before anything reads
        // it.
        std::ofstream huge(root / "Huge.txt");
        huge.seekp(static_cast<std::streamoff>(Resources::kMaxTextBytes));
        huge << 'x'; // one byte past the limit, as a sparse file
    }
    // The temporary stream closes at the end of the statement, which puts the text on disk before
    // the load.
    std::ofstream(root / "Large.txt") << std::string(1000, 'y');
    Resources res;
    res.SetRoot(root);

    EXPECT_FALSE(res.LoadText("TowerData"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "leads outside the folder"));
    EXPECT_FALSE(res.LoadText("StageMode/2/secret"));
    EXPECT_EQ(res.LoadText("StageMode/1/Stage_1").value_or(""), "shared")
        << "a link inside is fine";
    EXPECT_FALSE(res.LoadText("Huge"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "holds 16777217 bytes, more than the 16777216"));
    EXPECT_EQ(res.LoadText("Large").value_or("").size(), 1000u);
    // Load says why a text did not come.
    EXPECT_EQ(res.Load("Large").value.size(), 1000u);
    EXPECT_EQ(res.Load("Missing").error, "Missing: no such resource");
    EXPECT_EQ(res.Load("../secret").error, "../secret: not a path inside the resources folder");
    // The message names the resource that was asked for, and the next check looks for the reason
    // in the same text.
    EXPECT_NE(res.Load("TowerData").error.find("TowerData: "), std::string::npos);
    EXPECT_NE(res.Load("TowerData").error.find("leads outside"), std::string::npos);
    fs::remove_all(base);
    Log::SetConsole(true);
}

// Files are read in blocks: every byte comes back, across block ends and through NUL bytes.
TEST(ResourcesTest, ReadFileReturnsEveryByteOfFilesOfAnySize) {
    const auto folder = std::filesystem::temp_directory_path() / "mk-resources-read";
    std::filesystem::create_directories(folder);
    // The sizes include an empty file, a single byte, exactly 65536, one byte more and a larger
    // one, so the data ends in different places.
    for (size_t size : {size_t{0}, size_t{1}, size_t{65536}, size_t{65537}, size_t{200000}}) {
        std::string bytes(size, '\0');
        // As 7 is odd, the pattern runs through all 256 byte values, NUL among them: 0 gives 0,
        // and 37 gives 259 % 256 = 3.
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i * 7 % 256);
        const auto file = folder / ("f" + std::to_string(size));
        // Binary mode matters because the pattern also contains line feeds, which text mode may
        // change on some platforms.
        std::ofstream(file, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(size));
        EXPECT_EQ(Resources::ReadFile(file), bytes) << size << " bytes";
    }
    EXPECT_FALSE(Resources::ReadFile(folder / "missing"));
    EXPECT_FALSE(Resources::ReadFile(folder)) << "a folder is no file";
    // The cap itself is still allowed; one byte more is refused.
    EXPECT_EQ(Resources::ReadFile(folder / "f65536", 65536).value_or("").size(), 65536u);
    EXPECT_FALSE(Resources::ReadFile(folder / "f65537", 65536)) << "over its cap";
    std::filesystem::remove_all(folder);
}

// The reader of the game's own folders (art, fonts): a name that climbs out, a link that
// leads out and a file over the cap are refused naming the file; a missing file is no error.
TEST(ResourcesTest, ReadUnderKeepsInsideItsFolderAndItsCap) {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / "mk-resources-under";
    fs::remove_all(base);
    fs::create_directories(base / "art/parts");
    std::ofstream(base / "secret.svg") << "secret";
    std::ofstream(base / "art/parts/Badge.svg") << "badge";
    fs::create_symlink(base / "secret.svg", base / "art/Out.svg");
    // A link that ends inside the folder reads like the file it points to.
    fs::create_symlink(base / "art/parts/Badge.svg", base / "art/In.svg");
    const fs::path art = base / "art";
    struct Case {
        const char* name;
        const char* text;  // what it reads, when it reads
        const char* error; // the fault's words, when it does not
    };
    // Missing.svg has neither text nor fault words: the read is Ok and yet holds no value.
    const Case cases[] = {
        {"parts/Badge.svg", "badge", ""},
        {"In.svg", "badge", ""},
        {"Missing.svg", nullptr, ""},
        {"../secret.svg", nullptr, "is not a path inside"},
        {"/etc/passwd", nullptr, "is not a path inside"},
        {"Out.svg", nullptr, "leads outside the folder"},
        {"parts/../../secret.svg", nullptr, "is not a path inside"},
    };
    for (const Case& c : cases) {
        const Loaded<std::optional<std::string>> read = Resources::ReadUnder(art, c.name, 100);
        // An empty string is found in any text, so for rows without a fault it is the next check
        // that counts.
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.name << ": " << read.error;
        EXPECT_EQ(read.Ok(), *c.error == '\0') << c.name;
        if (c.text != nullptr)
            EXPECT_EQ(read.value.value_or(""), c.text) << c.name;
        else
            EXPECT_FALSE(read.value) << c.name;
    }
    // "badge" has five bytes, one over this cap.
    const Loaded<std::optional<std::string>> capped =
        Resources::ReadUnder(art, "parts/Badge.svg", 4);
    EXPECT_NE(capped.error.find("holds 5 bytes, more than the 4"), std::string::npos)
        << capped.error;
    fs::remove_all(base);
}

TEST(ResourcesTest, LoadsTextByPathTryingTheTextExtensionsAndRefusesEscapes) {
    auto root = std::filesystem::temp_directory_path() / "mk-resources-test";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "StageMode/1");
    std::ofstream(root / "StageMode/1/Stage_1.json") << "{stage}";
    std::ofstream(root / "TowerData.csv") << "rows";
    // The target really exists next to the root, so refusing it cannot be confused with a file
    // that is not there.
    std::ofstream(root.parent_path() / "mk-secret.txt") << "outside";
    Resources res;
    res.SetRoot(root);

    EXPECT_EQ(res.LoadText("StageMode/1/Stage_1").value_or(""), "{stage}");
    EXPECT_EQ(res.LoadText("TowerData").value_or(""), "rows");
    // A name that already has its extension works as well as the bare one.
    EXPECT_EQ(res.LoadText("TowerData.csv").value_or(""), "rows");
    EXPECT_FALSE(res.LoadText("StageMode/1/Stage_2"));
    // Climbing out at the start or in the middle, absolute paths, an empty name, a backslash and a
    // drive letter are refused alike.
    for (const char* bad :
         {"../mk-secret", "/etc/passwd", "StageMode/../../mk-secret", "", "a\\b", "C:/x"})
        EXPECT_FALSE(res.LoadText(bad)) << bad;
    std::filesystem::remove_all(root);
    // This file lies beside the root, so removing the root does not reach it.
    std::filesystem::remove(root.parent_path() / "mk-secret.txt");
}

} // namespace
} // namespace mk::test
