/*
 * Checks Ref, a process-wide registry that holds one pointer per type. The tests register local
 * objects and look them up by type, so the fixture clears the registry before and after each test;
 * otherwise pointers to dead locals would remain.
 */
#include "runtime/Ref.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/LogCapture.h"

namespace Libraries {
namespace {

struct Sound {
    int volume = 0;
};
struct Caching {};

class RefTest : public ::testing::Test {
protected:
    RefTest() { Ref::Reset(); }
    ~RefTest() override { Ref::Reset(); }
};

TEST_F(RefTest, FindOfAClassNeverSetLogsAndReturnsNull) {
    Engine::LogCapture log;
    Sound sound;
    Ref::Set(&sound);
    EXPECT_EQ(Ref::Find<Caching>(), nullptr);
    EXPECT_EQ(Ref::Find<Sound>(), &sound);
    const auto lines = log.Lines();
    // Just the failed lookup logs; finding Sound adds no line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Ref not found value for type Caching");
}

TEST_F(RefTest, SecondSetOfAClassFailsAndKeepsTheFirst) {
    Sound first;
    Sound second;
    Ref::Set(&first);
    EXPECT_THROW(Ref::Set(&second), std::logic_error);
    EXPECT_EQ(Ref::Find<Sound>(), &first);
}

TEST_F(RefTest, RemoveForgetsOnlyTheRegisteredValueAndResetForgetsAll) {
    Engine::LogCapture quiet;
    Sound registered;
    Sound stranger;
    Caching caching;
    Ref::Set(&registered);
    Ref::Set(&caching);
    // Remove compares the pointer and not just the type, so another Sound cannot unregister the
    // one that was set.
    Ref::Remove(&stranger);
    EXPECT_EQ(Ref::Find<Sound>(), &registered);
    Ref::Remove(&registered);
    EXPECT_EQ(Ref::Find<Sound>(), nullptr);
    Ref::Reset();
    EXPECT_EQ(Ref::Find<Caching>(), nullptr);
    Ref::Set(&stranger);  // after a reset a class may be set again
    EXPECT_EQ(Ref::Find<Sound>(), &stranger);
}

}  // namespace
}  // namespace Libraries
