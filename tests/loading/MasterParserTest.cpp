/*
 * Checks how MasterParser turns one JSON document into optional typed sections and installs them
 * into Data. Parse comes first, and its result then hands over the master and the user sections
 * through separate calls. Text that cannot be decoded must end in a DecodeError.
 */
#include <gtest/gtest.h>

#include "data/Data.h"
#include "loading/MasterParser.h"

namespace LoadingTest {
namespace {

using Fundamental::MasterParser;

// An absent key (MasterAds) and an explicit null (Vantel_SFXConfig) both leave the pointer null,
// and the unknown key Other is ignored.
TEST(MasterParserTest, FillsPresentKeysOnly) {
    const auto parser = MasterParser::Parse(
        R"({"Blocks_MasterMode":[{"id":"classic"}],"UserInit":{"isInited":true},"Vantel_SFXConfig":null,"Other":1})");
    ASSERT_NE(parser.Blocks_MasterMode, nullptr);
    ASSERT_EQ(parser.Blocks_MasterMode->size(), 1u);
    EXPECT_EQ((*parser.Blocks_MasterMode)[0]->id, "classic");
    ASSERT_NE(parser.UserInit, nullptr);
    EXPECT_TRUE(parser.UserInit->isInited);
    EXPECT_EQ(parser.Vantel_SFXConfig, nullptr);
    EXPECT_EQ(parser.MasterAds, nullptr);
}

TEST(MasterParserTest, MasterAndUserHalvesInstallSeparately) {
    Fundamental::Data::Reset();
    const auto parser = MasterParser::Parse(R"({"MasterAds":{"NoneInterstitial":4},"UserInit":{"isInited":true}})");
    parser.LoadMasterData();
    EXPECT_EQ(Fundamental::Data::Get<MasterAds>()->NoneInterstitial, 4);
    // Get is dereferenced before the user half is installed, so it has to supply a default record
    // rather than null.
    EXPECT_FALSE(Fundamental::Data::Get<UserInit>()->isInited);
    parser.InitUserData();
    EXPECT_TRUE(Fundamental::Data::Get<UserInit>()->isInited);
    Fundamental::Data::Reset();
}

TEST(MasterParserTest, BadDocumentThrowsNamingTheKey) {
    // The brackets balance, so the depth of 100000 arrays is what gets this text refused, not
    // broken syntax.
    const std::string DEEP = R"({"Blocks_MasterMode":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const struct {
        const char* text;
        const char* mentions;
    } cases[] = {{"{", ""},
                 {"[]", "document"},
                 {R"({"Blocks_MasterMode":[{"id":"a","Shape":"ROUND"}]})", "Blocks_MasterMode"},
                 {R"({"MasterAds":{"NoneInterstitial":"x"}})", "MasterAds"},
                 {DEEP.c_str(), "nested deeper"}};
    for (const auto& c : cases) {
        try {
            MasterParser::Parse(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const Fundamental::Json::DecodeError& ex) {
            // An empty mention is found at position 0 of any message, so the "{" case checks just
            // the exception type.
            EXPECT_NE(std::string(ex.what()).find(c.mentions), std::string::npos) << ex.what();
        }
    }
}

}  // namespace
}  // namespace LoadingTest
