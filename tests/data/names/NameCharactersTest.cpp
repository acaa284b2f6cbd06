/*
 * Checks the reason a player gets when a name is refused, and that ordinary names in many scripts
 * pass. Both name tests go through one helper that combines PlayerName::Refusal with the shipped
 * word lists, where an empty optional means the name is accepted. The placeholder test needs no
 * word list and covers the name derived from a player id.
 */
#include <gtest/gtest.h>

#include "data/names/BlackListAsset.h"
#include "data/names/BlackListMatcher.h"
#include "data/names/NameCharacters.h"
#include "data/names/PlayerName.h"

using namespace Fundamental::Authen;

namespace {

// The name dialog's own check: the shipped word lists and the code-point table.
std::optional<std::string> GameRefusal(const std::string& name) {
    // Static, so the word list file is read and its matcher built once, on the first call, and
    // reused for every later name.
    static const BlackListMatcher shipped(BlackListAsset::FromFile(std::string(BRIXO_ASSETS_DIR) + "/BlackList.json"));
    return PlayerName::Refusal(name, &shipped);
}

TEST(NameCharactersTest, TheGameRefusesHiddenCharactersBlankNamesAndTheBlacklistWithTheReason) {
    // Only the start of the message; each row appends the code point as U+ and four hex digits.
    const std::string control = "A name cannot hold control characters";
    const std::string bidi = "A name cannot hold characters that change the writing direction";
    const std::string invisible = "A name cannot hold invisible characters";
    const std::string line = "A name cannot hold line breaks";
    // When a name holds several forbidden characters, the first one is reported: U+202B, not the
    // closing U+202C. An empty name is called inappropriate, while one made only of spaces or
    // blank letters gets the BLANK reason. Shithead has a capital to show that case does not get a
    // word past the lists.
    const struct {
        std::string name;
        std::string reason;
    } cases[] = {
        {"tab\there", control + " (U+0009)"},
        {"line\nfeed", control + " (U+000A)"},
        {"next\u0085line", control + " (U+0085)"},
        {"\u009B31m", control + " (U+009B)"},
        {"ann\x7F", control + " (U+007F)"},
        {"gnp.\u202Eexe", bidi + " (U+202E)"},
        {"\u202Dann", bidi + " (U+202D)"},
        {"\u202Bann\u202C", bidi + " (U+202B)"},
        {"\u2066ann\u2069", bidi + " (U+2066)"},
        {"ann\u200F", bidi + " (U+200F)"},
        {"\u061Cann", bidi + " (U+061C)"},
        {"An\u200Bn", invisible + " (U+200B)"},
        {"An\u200Cn", invisible + " (U+200C)"},
        {"An\u200Dn", invisible + " (U+200D)"},
        {"An\u2060n", invisible + " (U+2060)"},
        {"\uFEFFAnn", invisible + " (U+FEFF)"},
        {"fu\u00ADck", invisible + " (U+00AD)"},
        {"Ann\u2028Admin", line + " (U+2028)"},
        {"Ann\u2029", line + " (U+2029)"},
        {"", PlayerName::INAPPROPRIATE},
        {"   ", PlayerName::BLANK},
        {"\u3000\u00A0", PlayerName::BLANK},
        {"\u3164", PlayerName::BLANK},
        {std::string(25, 'z'), PlayerName::TooLong()},
        {"\xFF", PlayerName::NOT_TEXT},
        {"Shithead", PlayerName::INAPPROPRIATE},
        {"classfuck", PlayerName::INAPPROPRIATE},
        {"grassshit", PlayerName::INAPPROPRIATE},
        {"my_ass", PlayerName::INAPPROPRIATE},
    };
    // An accepted name yields an empty optional, which equals no string, so a missed refusal fails
    // here too.
    for (const auto& c : cases) EXPECT_EQ(GameRefusal(c.name), c.reason) << c.name;
}

TEST(NameCharactersTest, TheGameAcceptsOrdinaryNamesInEveryScript) {
    // Near misses matter most here: classic holds a listed word inside an allowed one, and the
    // heart is followed by U+FE0F, which has no shape of its own but must not be refused as
    // invisible.
    const char* names[] = {
        "Ann",
        "\u00E9l\u00E8ve",  // élève
        "Jos\u00E9 Mar\u00EDa",
        "Nguy\u1EC5n V\u0103n An",
        "\u5C71\u7530\u592A\u90CE",                                // 山田太郎
        "\uAE40\uBBFC\uC218",                                      // 김민수
        "\u0645\u062D\u0645\u062F",                                // محمد
        "\u0936\u094D\u0930\u0940\u0928\u093F\u0935\u093E\u0938",  // श्रीनिवास
        "Player 2024",
        "Agent 007",
        "classic player",
        "grass_hopper",
        "\U0001F642 Sam",
        "Ana \u2764\uFE0F",
        "zzzzzzzzzzzzzzzzzzzzzzzz",
    };
    for (const char* name : names) EXPECT_EQ(GameRefusal(name), std::nullopt) << name;
}

TEST(NameCharactersTest, APlaceholderNamesThePlayerByTheStartOfTheId) {
    // Six characters of the id are kept.
    EXPECT_EQ(PlayerName::Placeholder("0123456789abcdef"), "Player 012345");
    // An id shorter than that is used whole.
    EXPECT_EQ(PlayerName::Placeholder("ab"), "Player ab");
    // Without an id the separating space goes as well.
    EXPECT_EQ(PlayerName::Placeholder(""), "Player");
}

}  // namespace
