// The plain preference store contract, run against every implementation.

#include "platform/store/MemoryPrefsStore.h"
#include "platform/store/SqlitePrefsStore.h"

#include "platform/PrefsTestSupport.h"

#include <climits>
#include <functional>
#include <memory>

namespace mk {
namespace {

// One implementation to test. The name becomes part of the test's name, so it has to be unique and
// made of letters, digits or underscores.
struct StoreMaker {
    const char* name;
    std::function<std::unique_ptr<PrefsStore>(const std::filesystem::path& folder)> make;
};

// Each test gets its own folder and a store made by the current StoreMaker. The folder is declared
// first because the store is made from its path, and so that the store is closed before the folder
// goes.
class PrefsStoreContract : public ::testing::TestWithParam<StoreMaker> {
protected:
    test::TempFolder folder;
    std::unique_ptr<PrefsStore> store = GetParam().make(folder.Path());
};

TEST_P(PrefsStoreContract, KeepsEachKindAndItsValue) {
    store->SetInt("Coins", INT_MIN);
    store->SetInt("Level", INT_MAX);
    // 0.1 has no exact binary form, so the exact comparison below fails if the store rounds the
    // value on its way through text.
    store->SetFloat("Volume", 0.1f);
    store->SetString("Name", "K\xC3\xB6nig|1|");
    store->SetString("Empty", "");

    // The defaults passed here differ from the stored values, so a read that falls back to its
    // default cannot pass unnoticed.
    EXPECT_EQ(store->GetInt("Coins", 5), INT_MIN);
    EXPECT_EQ(store->GetInt("Level", 5), INT_MAX);
    EXPECT_EQ(store->GetFloat("Volume", 5.0f), 0.1f);
    EXPECT_EQ(store->GetString("Name", "x"), "K\xC3\xB6nig|1|");
    // An empty string is a value, not an absent key.
    EXPECT_TRUE(store->HasKey("Empty"));
    EXPECT_EQ(store->GetString("Empty", "x"), "");

    EXPECT_EQ(store->KindOf("Coins"), PrefsKind::Int);
    EXPECT_EQ(store->KindOf("Volume"), PrefsKind::Float);
    EXPECT_EQ(store->KindOf("Name"), PrefsKind::String);
    EXPECT_EQ(store->KindOf("Missing"), std::nullopt);
}

TEST_P(PrefsStoreContract, AbsentKeyAndOtherKindGiveTheDefault) {
    EXPECT_FALSE(store->HasKey("Coin"));
    EXPECT_EQ(store->GetInt("Coin", 7), 7);
    EXPECT_EQ(store->GetFloat("Coin", 7.5f), 7.5f);
    EXPECT_EQ(store->GetString("Coin", "seven"), "seven");

    store->SetInt("Int", 3);
    store->SetFloat("Float", 3.5f);
    store->SetString("String", "3");
    // Kinds are not converted into each other: the int 3 does not read as 3.0, nor the string "3"
    // as the int 3. A read of the wrong kind behaves as if the key were absent.
    EXPECT_EQ(store->GetFloat("Int", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("Int", "none"), "none");
    EXPECT_EQ(store->GetInt("Float", -1), -1);
    EXPECT_EQ(store->GetString("Float", "none"), "none");
    EXPECT_EQ(store->GetInt("String", -1), -1);
    EXPECT_EQ(store->GetFloat("String", -1.0f), -1.0f);
}

TEST_P(PrefsStoreContract, SetReplacesValueAndKind) {
    store->SetInt("Key", 1);
    store->SetInt("Key", 2);
    EXPECT_EQ(store->GetInt("Key"), 2);
    // A key holds one value of one kind. Setting the string must remove the int, so reading an int
    // afterwards gives the default and not the old 2.
    store->SetString("Key", "text");
    EXPECT_EQ(store->KindOf("Key"), PrefsKind::String);
    EXPECT_EQ(store->GetInt("Key", -1), -1);
    EXPECT_EQ(store->GetString("Key"), "text");
}

TEST_P(PrefsStoreContract, DeleteRemovesOnlyItsKeyAndDeleteAllEverything) {
    store->SetInt("A", 1);
    store->SetFloat("B", 2.0f);
    store->SetString("C", "3");

    store->DeleteKey("B");
    // Deleting a key that does not exist has no effect on the others.
    store->DeleteKey("NotThere");
    EXPECT_TRUE(store->HasKey("A"));
    EXPECT_FALSE(store->HasKey("B"));
    EXPECT_TRUE(store->HasKey("C"));

    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("A"));
    EXPECT_FALSE(store->HasKey("C"));
    // The store must remain usable after DeleteAll, without being opened again.
    store->SetInt("A", 4);
    EXPECT_EQ(store->GetInt("A"), 4);
}

// Runs every contract test once for each maker listed. To put another store under the same
// contract, add a maker here.
INSTANTIATE_TEST_SUITE_P(
    Stores, PrefsStoreContract,
    ::testing::Values(StoreMaker{"Memory",
                                 [](const std::filesystem::path&) -> std::unique_ptr<PrefsStore> {
                                     // Keeps nothing on disk, so the folder is not used.
                                     return std::make_unique<MemoryPrefsStore>();
                                 }},
                      StoreMaker{
                          "Sqlite",
                          [](const std::filesystem::path& folder) -> std::unique_ptr<PrefsStore> {
                              return std::make_unique<SqlitePrefsStore>(folder);
                          }}),
    [](const ::testing::TestParamInfo<StoreMaker>& info) { return info.param.name; });

} // namespace
} // namespace mk
