#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/records/Multiable.h"

namespace Vantel {

// The music tracks on offer.
struct BGMConfig : Blocks::IMasterData {
    struct Item {
        std::string id;
        std::string name;
        std::string uri;
        bool hide = false;
    };
    std::optional<std::vector<Item>> items;  // absent until configured
};

struct SFXConfig : Blocks::IMasterData {};

}  // namespace Vantel

namespace Fundamental::Sounds {

struct UserSound : Blocks::IUserData {
    bool enableBGM = false;
    bool enableSFX = false;
    std::string bgmSelected;
};

}  // namespace Fundamental::Sounds
