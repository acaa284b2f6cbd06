/*
 * Checks that JSON nested too deep, or far too long, ends in a DecodeError instead of exhausting
 * the stack, both when reading and when writing. Small helpers build the nested texts around
 * JsonLimits::MAX_DEPTH, so the cases follow the cap if it changes. A last test goes through
 * storage and Data::LoadUser to show that one refused record does not stop the others.
 */
#include "data/json/JsonLimits.h"

#include <gtest/gtest.h>

#include <string>

#include "DataFixture.h"
#include "data/Data.h"
#include "data/json/JsonExtension.h"

using Fundamental::Data;
using Fundamental::JsonExtension;
using Fundamental::Json::DecodeError;
using Fundamental::Json::JsonLimits;
using Fundamental::Json::Value;

namespace {

// Nested(2, "1") gives [[1]]; with nothing inside, the innermost pair is an empty array and still
// counts as a level.
std::string Nested(int depth, const std::string& inside = "") {
    return std::string(depth, '[') + inside + std::string(depth, ']');
}

// NestedObjects(2) gives {"a":{"a":1}}, so the innermost value is a number and adds no level.
std::string NestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"a\":";
    text += "1";
    text += std::string(depth, '}');
    return text;
}

TEST(JsonLimitsTest, TextsPastTheCapAreRefusedBeforeParsingAndTextsWithinParse) {
    struct Case {
        const char* name;
        std::string text;
        bool refused;
    };
    // Depth counts only brackets outside strings, and an escaped quote must not end the string, or
    // the brackets after it would be counted. The 50 MB row is valid JSON with a single level, so
    // it is length that gets it refused.
    const Case cases[] = {
        {"arrays at the cap", Nested(JsonLimits::MAX_DEPTH), false},
        {"arrays one past the cap", Nested(JsonLimits::MAX_DEPTH + 1), true},
        {"objects one past the cap", NestedObjects(JsonLimits::MAX_DEPTH + 1), true},
        {"a remote value 50,000 deep", "{\"Zzz\":" + Nested(50000) + "}", true},
        {"100,000 levels", Nested(100000), true},
        {"unbalanced, 100,000 open", std::string(100000, '['), true},
        {"brackets inside a string", "[\"" + std::string(100000, '[') + "\"]", false},
        {"an escaped quote keeps the string open", "[\"\\\"" + std::string(1000, '[') + "\"]", false},
        {"50 MB of spaces", std::string(50u * 1024 * 1024, ' ') + "{}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refused) {
            EXPECT_THROW(JsonExtension::Parse(c.text), DecodeError);
        } else {
            EXPECT_NO_THROW(JsonExtension::Parse(c.text));
        }
    }
}

TEST(JsonLimitsTest, AValueTooDeepToWriteIsAnErrorNotAStackOverflow) {
    Value deep = Value::array();
    // Built by hand because Parse would refuse such a text. Moving the inner value avoids copying
    // the whole nest on every pass.
    for (int i = 0; i < 100000; ++i) {
        Value outer = Value::array();
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    EXPECT_THROW(JsonExtension::Dump(deep), DecodeError);

    // The cap itself is allowed in both directions, so whatever Parse accepts at this depth can be
    // written again.
    Value atCap = JsonExtension::Parse(Nested(JsonLimits::MAX_DEPTH, "1"));
    EXPECT_EQ(JsonExtension::Dump(atCap), Nested(JsonLimits::MAX_DEPTH, "1"));
}

class JsonLimitsRecordTest : public BrixoTest::DataFixture {};

TEST_F(JsonLimitsRecordTest, AStoredRecordNestedTooDeepKeepsItsDefaultsWithOneErrorLine) {
    storage->SetString("Blocks_UserBlocks", "{\"totalScore\":5,\"x\":" + Nested(100000) + "}");
    storage->SetString("Blocks_UserRateMe", R"({"UserAction":"Rate"})");

    Data::LoadUser();

    // The valid totalScore of 5 comes before the deep member, yet it is not applied: a refused
    // text leaves no partial values behind.
    EXPECT_EQ(Data::Get<Blocks::UserBlocks>()->totalScore, 0);
    EXPECT_EQ(Data::Get<Blocks::UserRateMe>()->UserAction, Blocks::UserAction::Rate) << "the other records load";
    // Must hold before errors[0] is read below.
    ASSERT_EQ(log->errors.size(), 1u);
    EXPECT_NE(log->errors[0].find("Load user data Blocks_UserBlocks failed"), std::string::npos);
    EXPECT_NE(log->errors[0].find("nested deeper than " + std::to_string(JsonLimits::MAX_DEPTH) + " levels"),
              std::string::npos);
}

}  // namespace
