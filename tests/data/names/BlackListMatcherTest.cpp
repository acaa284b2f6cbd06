#include <gtest/gtest.h>

#include <fstream>

#include "data/names/BlackListAsset.h"
#include "data/names/BlackListMatcher.h"
#include "data/names/PlayerName.h"

using namespace Fundamental::Authen;

namespace {

BlackListMatcher Matcher(const std::string& black, const std::string& white) {
    BlackListAsset asset;
    asset.rawBlacklist = black;
    asset.rawWhiteList = white;
    asset.Build();
    return BlackListMatcher(asset);
}

TEST(BlackListMatcherTest, TokensBetweenSeparatorsAreJudgedWhole) {
    const struct {
        const char* black;
        const char* white;
        const char* name;  // already lower-cased, as the dialog and the server pass it
        bool rejected;
    } cases[] = {
        {R"(["bad"])", R"(["class"])", "bad boy", true},
        {R"(["bad"])", R"(["class"])", "my_bad", true},  // the underscore separates "bad"
        {R"(["bad"])", R"(["class"])", "abadc", true},   // the token "abadc" holds "bad"
        {R"(["bad"])", R"(["class"])", "good", false},
        {R"(["bad"])", R"(["class"])", "", false},
        {R"(["ass"])", R"(["class"])", "classic", false},  // the token "classic" holds "class"
        {R"(["ass"])", R"(["class"])", "ass hat", true},
        {R"(["ass"])", R"(["class"])", "classic ass", true},  // one clean token does not excuse the next
        {R"(["ass"])", R"(["class"])", "9ass9", true},        // digits separate
        // An allowed word excuses only what lies inside it, not its whole token.
        {R"(["ass","fuck"])", R"(["class"])", "classfuck", true},
        {R"(["ass","shit"])", R"(["grass"])", "grassshit", true},
        {R"(["ass"])", R"(["class"])", "classass", true},
        {R"(["ass"])", R"(["class"])", "assclass", true},
        {R"(["ass","shit"])", R"(["class"])", "classhit", true},  // "shit" starts inside "class" and leaves it
        {R"(["ass"])", R"(["class","classic"])", "classical", false},
        {R"(["ass"])", R"(["class"])", "   ", false},  // only spaces: tested, nothing found
        {R"(["bad"])", R"([])", "bad", false},         // an empty allowed list allows everything
        {R"([])", R"(["class"])", "anything", true},   // an empty forbidden list catches every token
        {R"([])", R"(["class"])", "class", false},     // ... but an allowed one
        {R"(["b.d"])", R"([])", "bod", false},         // words may be patterns; "[]" here is no rule
        {R"(["b.d"])", R"(["class"])", "bod", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Matcher(c.black, c.white).IsBlackList(c.name), c.rejected)
            << c.black << " / " << c.white << " on '" << c.name << "'";
}

TEST(BlackListMatcherTest, AHundredThousandCharacterNameIsJudgedLikeAShortOne) {
    const BlackListMatcher m = Matcher(R"(["bad","ass"])", R"(["class"])");
    const std::string longToken(100'000, 'a');
    EXPECT_FALSE(m.IsBlackList(longToken));
    EXPECT_TRUE(m.IsBlackList(longToken + "bad"));
    EXPECT_TRUE(m.IsBlackList("bad" + longToken));
    // Many short tokens: every one is looked at, the last one is the bad one.
    std::string manyTokens;
    for (int i = 0; i < 25'000; ++i) manyTokens += "cla ";
    EXPECT_FALSE(m.IsBlackList(manyTokens));
    EXPECT_TRUE(m.IsBlackList(manyTokens + "bad"));
    std::string classy;
    for (int i = 0; i < 20'000; ++i) classy += "class";
    EXPECT_FALSE(m.IsBlackList(classy));  // one 100,000-character token that holds "ass" and "class"
}

TEST(BlackListMatcherTest, BrokenWordListsAreReportedNotIgnored) {
    BlackListAsset notJson;
    notJson.rawBlacklist = "bad, ass";
    EXPECT_THROW(notJson.Build(), std::runtime_error);
    BlackListAsset notWords;
    notWords.rawBlacklist = R"(["bad", 3])";
    EXPECT_THROW(notWords.Build(), std::runtime_error);
    BlackListAsset badPattern;
    badPattern.rawBlacklist = R"(["(unclosed"])";
    badPattern.Build();
    EXPECT_THROW(BlackListMatcher{badPattern}, std::invalid_argument);
}

TEST(BlackListMatcherTest, TheShippedWordListsLoadAndCatchTheirOwnWords) {
    const BlackListAsset shipped = BlackListAsset::FromFile(std::string(BRIXO_ASSETS_DIR) + "/BlackList.json");
    const BlackListMatcher m(shipped);
    EXPECT_TRUE(m.IsBlackList("shithead"));
    EXPECT_FALSE(m.IsBlackList("classic player"));
    EXPECT_FALSE(m.IsBlackList("grass_hopper"));
    EXPECT_THROW(BlackListAsset::FromFile("/nonexistent/BlackList.json"), std::runtime_error);
}

TEST(PlayerNameTest, NamesAreShortWellFormedUtf8) {
    const struct {
        std::string text;
        bool wellFormed;
        std::optional<std::size_t> codePoints;
    } cases[] = {
        {"Ann", true, 3},
        {"", false, 0},
        {std::string(24, 'x'), true, 24},
        {std::string(25, 'x'), false, 25},
        {"\xC3\xA9l\xC3\xA8ve", true, 5},       // two-byte letters count once
        {"\xF0\x9F\x98\x80", true, 1},          // an emoji
        {"tab\tname", false, 8},                // control character
        {"\xC3", false, std::nullopt},          // cut sequence
        {"\xC0\xAF", false, std::nullopt},      // overlong slash
        {"\xED\xA0\x80", false, std::nullopt},  // a surrogate
        {"\xFF", false, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerName::IsWellFormed(c.text), c.wellFormed) << c.text;
        EXPECT_EQ(PlayerName::CodePoints(c.text), c.codePoints) << c.text;
    }
    // Cutting never splits a character.
    std::string accents;
    for (int i = 0; i < 30; ++i) accents += "\xC3\xA9";
    EXPECT_EQ(PlayerName::Truncate(accents).size(), 48u);
    EXPECT_TRUE(PlayerName::IsWellFormed(PlayerName::Truncate(accents)));
    EXPECT_EQ(PlayerName::Lower("Bad BOY \xC3\x89"), "bad boy \xC3\x89");
}

}  // namespace
