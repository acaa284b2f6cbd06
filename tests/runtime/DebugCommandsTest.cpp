/*
 * Checks a registry of named commands: Register stores a function under a name and returns an id,
 * Run calls it by name, and Unregister frees the name by id. Refused names, failing commands and
 * commands that remove themselves while running are covered too.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/LogCapture.h"
#include "runtime/DebugCommands.h"

namespace RuntimeTest {
namespace {

using Libraries::DebugCommands;

TEST(DebugCommandsTest, RunsByNameListsInOrderAndForgetsUnregistered) {
    DebugCommands commands;
    std::vector<std::string> ran;
    // Registered first although its name sorts last, so the list below shows registration order,
    // not alphabetical order.
    const auto first = commands.Register("b_first", "one", [&ran] { ran.push_back("b_first"); });
    commands.Register("a_second", "two", [&ran] { ran.push_back("a_second"); });
    ASSERT_EQ(commands.List().size(), 2u);
    EXPECT_EQ(commands.List()[0].name, "b_first");
    EXPECT_EQ(commands.List()[1].help, "two");

    EXPECT_TRUE(commands.Run("a_second"));
    EXPECT_FALSE(commands.Run("nothing"));
    commands.Unregister(first);
    commands.Unregister(first);  // twice is harmless
    EXPECT_FALSE(commands.Run("b_first"));
    EXPECT_EQ(ran, std::vector<std::string>{"a_second"});
    // The name is free again once its owner has gone.
    commands.Register("b_first", "again", [] {});
    EXPECT_EQ(commands.List().size(), 2u);
}

TEST(DebugCommandsTest, RefusesNamelessAndTakenNames) {
    DebugCommands commands;
    commands.Register("sound_on", "", [] {});
    EXPECT_THROW(commands.Register("sound_on", "", [] {}), std::invalid_argument);
    EXPECT_THROW(commands.Register("", "", [] {}), std::invalid_argument);
    // The refused calls left no entry behind.
    EXPECT_EQ(commands.List().size(), 1u);
}

TEST(DebugCommandsTest, AFailingCommandIsLoggedAndACommandMayRemoveItself) {
    DebugCommands commands;
    Engine::LogCapture log;
    commands.Register("boom", "", [] { throw std::runtime_error("no device"); });
    // Declared ahead of the command because its id is known only once Register returns; the lambda
    // reads it later, when it runs.
    DebugCommands::Id self = 0;
    int runs = 0;
    self = commands.Register("once", "", [&] {
        ++runs;
        // Removes the entry whose function is still executing, so Run must cope with the list
        // changing under it.
        commands.Unregister(self);
    });
    // True means the name was found, not that the command succeeded.
    EXPECT_TRUE(commands.Run("boom"));
    EXPECT_TRUE(commands.Run("once"));
    EXPECT_FALSE(commands.Run("once"));
    EXPECT_EQ(runs, 1);
    bool reported = false;
    for (const auto& line : log.Lines())
        if (line.level == Engine::LogLevel::Error && line.text.find("boom failed: no device") != std::string::npos)
            reported = true;
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace RuntimeTest
