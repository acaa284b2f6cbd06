/*
 * Pins down which folder DataFolder::Default picks for given values of XDG_DATA_HOME and HOME,
 * that the call creates it, and that it throws when it cannot. The environment belongs to the
 * whole process, so the tests change it through a scoped guard and point it into a temporary
 * folder.
 */
#include "data/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "DataFixture.h"

using Fundamental::DataFolder;

namespace {

// Sets or unsets one variable and puts the old value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : _name(name) {
        // The old value is copied into a string before the change, because setenv may invalidate
        // the pointer getenv returned.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Just the pointer is kept, so the name must outlive the guard; the tests pass string
    // literals.
    const char* _name;
    std::optional<std::string> _old;
};

}  // namespace

TEST(DataFolderTest, FollowsXdgDataHomeElseTheHomeFolderAndCreatesIt) {
    BrixoTest::TempFolder temp;
    const auto xdg = temp.path / "xdg" / "deep";
    const auto home = temp.path / "home";
    struct Case {
        std::optional<std::string> xdgDataHome;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {xdg.string(), xdg / "brixo"},
        {std::nullopt, home / ".local" / "share" / "brixo"},
        {"", home / ".local" / "share" / "brixo"},
        {"relative/data", home / ".local" / "share" / "brixo"},  // the XDG rules ignore relative paths
    };
    ScopedEnv homeVar("HOME", home.string());
    for (const auto& c : cases) {
        ScopedEnv xdgVar("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(DataFolder::Default(), c.expected) << c.xdgDataHome.value_or("(unset)");
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}

TEST(DataFolderTest, AFolderThatCannotBeMadeIsAnError) {
    BrixoTest::TempFolder temp;
    // A regular file stands where a parent folder is needed, so no folder can be created below it.
    const auto blocker = temp.path / "file";
    std::ofstream(blocker) << "not a folder";
    ScopedEnv xdgVar("XDG_DATA_HOME", blocker.string());
    EXPECT_THROW(DataFolder::Default(), std::runtime_error);
}
