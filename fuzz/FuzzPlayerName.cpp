// A player name through the shipped blacklist, as typed (any bytes, any length).
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "data/names/BlackListAsset.h"
#include "data/names/BlackListMatcher.h"
#include "data/names/NameCharacters.h"
#include "data/names/PlayerName.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Fundamental::Authen::BlackListMatcher matcher(
        Fundamental::Authen::BlackListAsset::FromFile(std::string(BRIXO_ASSETS_DIR) + "/BlackList.json"));
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    const bool black = matcher.IsBlackList(name);
    if (name.empty() && black) BrixoFuzz::Broken("an empty name was blacklisted");
    // The dialog's whole check: a name it lets through holds no hidden character.
    using Fundamental::Authen::PlayerName;
    if (!PlayerName::Refusal(name, &matcher) && Fundamental::Authen::NameCharacters::Refusal(name))
        BrixoFuzz::Broken("a name with a hidden character passed the dialog's check");
    return 0;
}
