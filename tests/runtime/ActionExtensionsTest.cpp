/*
 * Checks the two ways ActionExtensions::Do treats a callback that throws. Without arguments the
 * exception reaches the caller; with one to four arguments it is caught and logged as an error,
 * and the caller goes on. Empty callbacks are skipped in both forms.
 */
#include "runtime/ActionExtensions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/LogCapture.h"

namespace Libraries {
namespace {

TEST(ActionExtensionsTest, WithoutArgumentsAFailurePassesOn) {
    int calls = 0;
    ActionExtensions::Do(std::function<void()>([&] { ++calls; }));
    // Calling an empty std::function directly would throw bad_function_call, so getting past this
    // line shows that Do checks first.
    ActionExtensions::Do(std::function<void()>());
    EXPECT_EQ(calls, 1);
    EXPECT_THROW(ActionExtensions::Do(std::function<void()>([] { throw std::runtime_error("x"); })),
                 std::runtime_error);
}

// Every arity from one to four: the arguments arrive, a failure is dropped,
// an empty callback is skipped.
TEST(ActionExtensionsTest, WithArgumentsAFailureIsDropped) {
    std::string got;
    // Stores the text before throwing, so one call proves both that the arguments arrived and that
    // the failure was dropped.
    auto fail = [&got](std::string what) {
        got = what;
        throw std::runtime_error(what);
    };
    std::function<void(std::string)> one = [&](std::string a) { fail(a); };
    std::function<void(std::string, int)> two = [&](std::string a, int b) { fail(a + std::to_string(b)); };
    std::function<void(std::string, int, char)> three = [&](std::string a, int b, char c) {
        fail(a + std::to_string(b) + c);
    };
    std::function<void(std::string, int, char, double)> four = [&](std::string a, int b, char c, double d) {
        // The cast turns 4.0 into 4; to_string on the double would give 4.000000.
        fail(a + std::to_string(b) + c + std::to_string(static_cast<int>(d)));
    };
    EXPECT_NO_THROW(ActionExtensions::Do(one, std::string("a")));
    EXPECT_EQ(got, "a");
    EXPECT_NO_THROW(ActionExtensions::Do(two, std::string("a"), 2));
    EXPECT_EQ(got, "a2");
    EXPECT_NO_THROW(ActionExtensions::Do(three, std::string("a"), 2, 'c'));
    EXPECT_EQ(got, "a2c");
    EXPECT_NO_THROW(ActionExtensions::Do(four, std::string("a"), 2, 'c', 4.0));
    EXPECT_EQ(got, "a2c4");
    // Non-exception failures too.
    std::function<void(int)> throwsInt = [](int v) { throw v; };
    // A thrown int does not derive from std::exception, so a handler for that type alone would let
    // it through.
    EXPECT_NO_THROW(ActionExtensions::Do(throwsInt, 1));
    EXPECT_NO_THROW(ActionExtensions::Do(std::function<void(int, int)>(), 1, 2));
}

// Dropped is not silent: each failure leaves one error line with its message.
TEST(ActionExtensionsTest, ADroppedFailureIsLoggedWithItsMessage) {
    // Must exist before the calls, since it is what collects their messages.
    Engine::LogCapture log;
    std::function<void(int)> broken = [](int v) { throw std::runtime_error("bad " + std::to_string(v)); };
    std::function<void(int)> odd = [](int v) { throw v; };
    std::function<void(int)> fine = [](int) {};
    ActionExtensions::Do(broken, 7);
    ActionExtensions::Do(odd, 1);
    ActionExtensions::Do(fine, 1);
    std::vector<std::string> errors;
    for (const auto& line : log.Lines())
        if (line.level == Engine::LogLevel::Error) errors.push_back(line.text);
    // The lines come in call order, the callback that succeeds adds none, and a thrown int has no
    // message to quote, so a fixed text stands in its place.
    EXPECT_EQ(errors, (std::vector<std::string>{"Callback failed, dropped - bad 7",
                                                "Callback failed, dropped - not a standard exception"}));
}

}  // namespace
}  // namespace Libraries
