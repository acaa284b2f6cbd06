/*
 * Checks the static Caching functions, which keep their entries in a CachingBridge reached through
 * the Ref registry. A bridge has to exist before the first call and stay alive as long as the
 * cache is used.
 */
#include "runtime/requests/Caching.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/LogCapture.h"
#include "runtime/Ref.h"
#include "runtime/requests/CachingBridge.h"

namespace Libraries {
namespace {

// The registry is shared by the whole process, so it is reset on both sides of a test: no bridge
// comes in from an earlier one or leaks into the next.
class CachingTest : public ::testing::Test {
protected:
    CachingTest() { Ref::Reset(); }
    ~CachingTest() override { Ref::Reset(); }
};

TEST_F(CachingTest, AKeyIsAddedOnceAndKeepsItsFirstValue) {
    CachingBridge bridge;
    auto first = std::make_shared<int>(1);
    Caching::Add("file_a", first);
    EXPECT_THROW(Caching::Add("file_a", std::make_shared<int>(2)), std::invalid_argument);
    // Compares pointers, so the entry is the first object itself and not just an equal value.
    EXPECT_EQ(Caching::Find<int>("file_a"), first);
    EXPECT_EQ(bridge.items.at("file_a").key, "file_a");
    // A null value is still an entry, and is found as null.
    Caching::Add("file_b", nullptr);
    // Find gives null both for a null entry and for an unknown key; only Contains tells them
    // apart.
    EXPECT_TRUE(Caching::Contains("file_b"));
    EXPECT_EQ(Caching::Find<int>("file_b"), nullptr);
    EXPECT_FALSE(Caching::Contains("file_c"));
    EXPECT_EQ(Caching::Find<int>("file_c"), nullptr);
}

TEST_F(CachingTest, UsedBeforeItsBridgeItLogsTheMissingBridgeAndFails) {
    Engine::LogCapture log;
    EXPECT_THROW(Caching::Contains("file_a"), std::logic_error);
    EXPECT_THROW(Caching::Add("file_a", std::make_shared<int>(1)), std::logic_error);
    const auto lines = log.Texts();
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) EXPECT_EQ(line, "Ref not found value for type CachingBridge");
    // The bridge goes with its owner; after that the cache is gone again.
    { CachingBridge bridge; }
    EXPECT_THROW(Caching::Contains("file_a"), std::logic_error);
}

}  // namespace
}  // namespace Libraries
