/*
 * Runs the same tests against the memory store and the SQLite store, through the interface they
 * share. A table gives a name and a way to open each, and the fixture opens the store in a folder
 * of its own before a test starts.
 */
#include "data/storage/IKeyValueStorage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DataFixture.h"
#include "data/storage/MemoryStorage.h"
#include "data/storage/SqliteStorage.h"

using Fundamental::IKeyValueStorage;

namespace {

// The folder is passed to both openers so that they have one signature; the memory store ignores
// it.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<IKeyValueStorage>(const std::filesystem::path&)> open;
};

const Backend BACKENDS[] = {
    {"Memory", [](const std::filesystem::path&) { return std::make_unique<Fundamental::MemoryStorage>(); }},
    {"Sqlite",
     [](const std::filesystem::path& folder) -> std::unique_ptr<IKeyValueStorage> {
         return Fundamental::SqliteStorage::Open(folder, std::make_shared<BrixoTest::CapturingLogger>());
     }},
};

}  // namespace

// Both stores behave alike, so tests on memory say something about disk.
class KeyValueStorageTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        store = GetParam().open(folder.path);
        ASSERT_NE(store, nullptr);
    }
    // Declared before the store so that it is destroyed after it, and the database is closed while
    // its folder still exists.
    BrixoTest::TempFolder folder;
    std::unique_ptr<IKeyValueStorage> store;
};

TEST_P(KeyValueStorageTest, ReadsBackWhatWasWrittenByteForByte) {
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store->HasKey("missing"));

    // Quotes, a line break, bytes beyond ASCII and a backslash would be damaged by a store that
    // pasted text into its SQL.
    const std::string hostile = "'); DROP TABLE prefs; --\n\"quoted\" \xC3\xB1 \\";
    // The length is given because the plain constructor would stop at the zero byte and leave just
    // "a".
    const std::string withNul("a\0b", 3);
    EXPECT_TRUE(store->SetString("Blocks_UserBlocks", hostile));
    EXPECT_TRUE(store->SetString(hostile, withNul));
    EXPECT_TRUE(store->SetString("empty", ""));
    EXPECT_EQ(store->GetString("Blocks_UserBlocks", ""), hostile);
    EXPECT_EQ(store->GetString(hostile, ""), withNul);
    EXPECT_TRUE(store->HasKey("empty"));
    // An empty value is still a value, so the fallback is not used.
    EXPECT_EQ(store->GetString("empty", "fallback"), "");

    EXPECT_TRUE(store->SetString("Blocks_UserBlocks", "second"));
    EXPECT_EQ(store->GetString("Blocks_UserBlocks", ""), "second");
    EXPECT_TRUE(store->Flush());
    // The second write to Blocks_UserBlocks replaced its value and added no key.
    EXPECT_EQ(store->Keys().size(), 3u);
}

TEST_P(KeyValueStorageTest, DeletesOneKeyOrAll) {
    store->SetString("a", "1");
    store->SetString("b", "2");
    EXPECT_TRUE(store->DeleteKey("a"));
    // Deleting a missing key is a success, so callers need not ask first.
    EXPECT_TRUE(store->DeleteKey("never there"));
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"b"});
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(store->Keys().empty());
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Stores, KeyValueStorageTest, ::testing::ValuesIn(BACKENDS),
                         [](const auto& info) { return std::string(info.param.name); });
