// A player name through the shipped blacklist, as typed (any bytes, any
// length): the game's matcher, the name dialog's whole check and the server's.
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "data/names/BlackListAsset.h"
#include "data/names/BlackListMatcher.h"
#include "data/names/NameCharacters.h"
#include "data/names/PlayerName.h"
#include "server/NameCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Fundamental::Authen::BlackListAsset;
    using Fundamental::Authen::NameCharacters;
    using Fundamental::Authen::PlayerName;
    static const BlackListAsset words = BlackListAsset::FromFile(std::string(BRIXO_ASSETS_DIR) + "/BlackList.json");
    static const Fundamental::Authen::BlackListMatcher matcher(words);
    static const Scores::NameCheck server(words);
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    const bool black = matcher.IsBlackList(name);
    if (name.empty() && black) BrixoFuzz::Broken("an empty name was blacklisted");
    // The dialog's whole check: a name it lets through holds no hidden character.
    if (!PlayerName::Refusal(name, &matcher) && NameCharacters::Refusal(name))
        BrixoFuzz::Broken("a name with a hidden character passed the dialog's check");
    // What the server accepts it stores normalised: short, and clean by the game's table too.
    const std::string text(name);
    if (!server.Refusal(text)) {
        const std::string stored = Scores::NameCheck::Normalised(text);
        if (NameCharacters::Refusal(stored)) BrixoFuzz::Broken("the server stored a hidden character");
        const auto length = PlayerName::CodePoints(stored);
        if (!length || *length == 0 || *length > PlayerName::MAX_CODE_POINTS)
            BrixoFuzz::Broken("the server stored a name of the wrong length");
    }
    return 0;
}
