#include <gtest/gtest.h>

#include "data/names/BlackListAsset.h"
#include "data/names/PlayerName.h"
#include "server/NameCheck.h"

using Fundamental::Authen::BlackListAsset;
using Fundamental::Authen::PlayerName;
using Scores::NameCheck;

namespace {

const NameCheck& Shipped() {
    static const NameCheck check(BlackListAsset::FromFile(std::string(BRIXO_ASSETS_DIR) + "/BlackList.json"));
    return check;
}

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

constexpr const char* CONTROL = "A name cannot hold control characters";
constexpr const char* BIDI = "A name cannot hold characters that change the writing direction";
constexpr const char* INVISIBLE = "A name cannot hold invisible characters";
constexpr const char* LINE = "A name cannot hold line breaks";

TEST(NameCheckTest, NamesThatHideOrImpersonateAreRefusedWithTheirReason) {
    const std::string tooLong = PlayerName::TooLong();
    const struct {
        std::string name;
        std::string reason;  // the start of the answer
    } cases[] = {
        // Controls, C0 and C1.
        {"tab\there", CONTROL + std::string(" (U+0009)")},
        {"line\nfeed", CONTROL},
        {"next\u0085line", CONTROL + std::string(" (U+0085)")},
        {"\u009B31m", CONTROL},
        {"ann\x7F", CONTROL},
        // Bidi controls: overrides, embeddings, isolates, marks.
        {"gnp.\u202Eexe", BIDI + std::string(" (U+202E)")},
        {"\u202Dann", BIDI},
        {"\u202Aann\u202C", BIDI},
        {"\u2067ann\u2069", BIDI},
        {"ann\u200F", BIDI},
        {"ann\u200E", BIDI},
        {"\u061C\u0645\u062D\u0645\u062F", BIDI},
        // Zero-width characters, wherever they are.
        {"An\u200Bn", INVISIBLE + std::string(" (U+200B)")},
        {"An\u200Cn", INVISIBLE},
        {"An\u200Dn", INVISIBLE},
        {"An\u2060n", INVISIBLE},
        {"\uFEFFAnn", INVISIBLE + std::string(" (U+FEFF)")},
        {"fu\u00ADck", INVISIBLE},  // a soft hyphen inside
        // Line and paragraph separators.
        {"Ann\u2028Admin", LINE},
        {"Ann\u2029", LINE},
        // Blank names.
        {"", PlayerName::BLANK},
        {"   ", PlayerName::BLANK},
        {"\u3000\u00A0\u2003", PlayerName::BLANK},
        {"\u3164\u3164", PlayerName::BLANK},  // Hangul fillers
        {"\u2800", PlayerName::BLANK},        // the blank Braille pattern
        // Towers of marks: counted decomposed, so built-in accents count too.
        {"Z\u0301\u0300\u0302", NameCheck::MARK_TOWER},
        {"\u00E9\u0300\u0302", NameCheck::MARK_TOWER},
        {"a" + Repeat("\u0336", 40), NameCheck::MARK_TOWER},
        // The length is taken after normalising: one ligature is 18 letters.
        {std::string(25, 'z'), tooLong},
        {"\uFDFA\uFDFA", tooLong},
        {std::string(100'000, 'a'), tooLong},
        {"\xFF\xFE", PlayerName::NOT_TEXT},
        // The blacklist: whole tokens only excuse what lies inside an allowed word.
        {"classfuck", PlayerName::INAPPROPRIATE},
        {"grassshit", PlayerName::INAPPROPRIATE},
        {"classass", PlayerName::INAPPROPRIATE},
        // ... spaced and dotted out: the words spell it.
        {"f u c k", PlayerName::INAPPROPRIATE},
        {"F.U.C.K", PlayerName::INAPPROPRIATE},
        {"s_h_i_t", PlayerName::INAPPROPRIATE},
        {"fu ck you", PlayerName::INAPPROPRIATE},
        {"a ss", PlayerName::INAPPROPRIATE},
        {"cl ass", PlayerName::INAPPROPRIATE},
        {"f\U0001F642uck", PlayerName::INAPPROPRIATE},
        // ... fullwidth, other scripts' look-alikes, accents.
        {"\uFF46\uFF55\uFF43\uFF4B", PlayerName::INAPPROPRIATE},
        {"\uFF33\uFF28\uFF29\uFF34", PlayerName::INAPPROPRIATE},
        {"fu\u0441k", PlayerName::INAPPROPRIATE},                                 // Cyrillic es
        {"\u0455\u04BBit", PlayerName::INAPPROPRIATE},                            // Cyrillic dze and shha
        {"\u0430ss", PlayerName::INAPPROPRIATE},                                  // Cyrillic a
        {"f\u00FCck", PlayerName::INAPPROPRIATE},                                 // fück
        {"sh\u00EFt", PlayerName::INAPPROPRIATE},                                 // shït
        {"fu\u0301ck", PlayerName::INAPPROPRIATE},                                // a combining accent
        {"\U0001D41F\U0001D42E\U0001D41C\U0001D424", PlayerName::INAPPROPRIATE},  // mathematical bold
        // ... leetspeak and case.
        {"sh1t", PlayerName::INAPPROPRIATE},
        {"a55hole", PlayerName::INAPPROPRIATE},
        {"@ss", PlayerName::INAPPROPRIATE},
        {"$h!t", PlayerName::INAPPROPRIATE},
        {"b1tch", PlayerName::INAPPROPRIATE},
        {"sh|t", PlayerName::INAPPROPRIATE},
        {"SHlT", PlayerName::INAPPROPRIATE},
        {"7w47", PlayerName::INAPPROPRIATE},
        {"Pi55 0ff", PlayerName::INAPPROPRIATE},
        {"ShitHead", PlayerName::INAPPROPRIATE},
    };
    for (const auto& c : cases) {
        const auto why = Shipped().Refusal(c.name);
        if (!why) {
            ADD_FAILURE() << "accepted: " << c.name.substr(0, 40);
            continue;
        }
        EXPECT_EQ(why->substr(0, c.reason.size()), c.reason) << c.name.substr(0, 40);
    }
}

TEST(NameCheckTest, OrdinaryNamesInEveryScriptStillPass) {
    const char* names[] = {
        "Ann",
        "\u00E9l\u00E8ve",    // élève
        "e\u0301le\u0300ve",  // the same, decomposed
        "Zo\u00EB",           // Zoë
        "Jos\u00E9 Mar\u00EDa",
        "Nguy\u1EC5n V\u0103n An",  // two marks on one letter
        "\u0141ukasz S\u00F8ren",
        "\u1F08\u03BB\u03AD\u03BE\u03B1\u03BD\u03B4\u03C1\u03BF\u03C2",  // Ἀλέξανδρος
        "\u5C71\u7530\u592A\u90CE",                                      // 山田太郎
        "\uAE40\uBBFC\uC218",                                            // 김민수
        "\u3055\u304F\u3089",                                            // さくら
        "\u0645\u062D\u0645\u062F",                                      // محمد
        "\u05D3\u05D5\u05D3",                                            // דוד
        "\u0936\u094D\u0930\u0940\u0928\u093F\u0935\u093E\u0938",        // श्रीनिवास
        "\u0E01\u0E38\u0E49\u0E07",                                      // กุ้ง: a vowel and a tone mark
        "\u1019\u103C\u102D\u102F\u1037",                                // မြို့: spacing signs do not stack
        "Player 2024",
        "R2D2",
        "Agent 007",
        "classic",
        "Classic Ace",
        "grass_hopper",
        "Glass Onion",
        "Bass Player",
        "Dickens Fan",
        "Scunthorpe",
        "Lucas Silva",
        "Thomas Schmidt",
        "Jonas Svensson",
        "Nicolas S",
        "\U0001F642 Sam",
        "Ana \u2764\uFE0F",          // an emoji with its presentation selector
        "zzzzzzzzzzzzzzzzzzzzzzzz",  // 24: the cap itself
    };
    for (const char* name : names) EXPECT_EQ(Shipped().Refusal(name), std::nullopt) << name;
}

TEST(NameCheckTest, NamesAreStoredInTheirNormalForm) {
    EXPECT_EQ(NameCheck::Normalised("\uFF2A\uFF4F\uFF48\uFF4E"), "John");  // fullwidth
    EXPECT_EQ(NameCheck::Normalised("e\u0301le\u0300ve"), "\u00E9l\u00E8ve");
    EXPECT_EQ(NameCheck::Normalised("\uFB01ona"), "fiona");
    EXPECT_EQ(NameCheck::Normalised("\xFF"), "\xFF");  // left for Refusal to refuse
    // The length is the normal form's: 24 decomposed letters with an accent each are 24.
    EXPECT_EQ(Shipped().Refusal(Repeat("e\u0301", 24)), std::nullopt);
    EXPECT_TRUE(Shipped().Refusal(Repeat("e\u0301", 25)));
}

TEST(NameCheckTest, AStoredNameThatNoLongerPassesIsShownAsAPlaceholder) {
    EXPECT_EQ(Shipped().Shown("Mira", "0123456789abcdef"), "Mira");
    EXPECT_EQ(Shipped().Shown("", "0123456789abcdef"), "");  // no name yet: the game shows its own word
    EXPECT_EQ(Shipped().Shown("gnp.\u202Eexe", "0123456789abcdef"), "Player 012345");
    EXPECT_EQ(Shipped().Shown("f u c k", "fedcba9876543210"), "Player fedcba");
    // Shown again (its verdict kept by now): still each name's own, with each player's placeholder.
    const NameCheck& names = Shipped();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(names.Shown("Mira", "0123456789abcdef"), "Mira");
        EXPECT_EQ(names.Shown("f u c k", "0123456789abcdef"), "Player 012345");
        EXPECT_EQ(names.Shown("f u c k", "fedcba9876543210"), "Player fedcba");
    }
}

}  // namespace
