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
        bool hide = false;  // kept out of the settings list, still playable by id
    };
    std::optional<std::vector<Item>> items;  // absent until configured

    // The tracks the settings list shows, in list order.
    std::vector<const Item*> GetDisplayItems() const;
    const Item* Find(const std::string& id) const;
    // The player's track, or the first one; null only on an empty list.
    const Item* GetBGM() const;
};

// Effect entries played by name; the game ships none, its effects are the
// named sources of Sounds.
struct SFXConfig : Blocks::IMasterData {
    struct Item {
        std::string name;
        std::string clip;
    };
    const Item* Find(const std::string& name) const;
};

}  // namespace Vantel

namespace Fundamental::Sounds {

struct UserSound : Blocks::IUserData {
    bool enableBGM = false;
    bool enableSFX = false;
    std::string bgmSelected;

    // Callers save the record afterwards.
    void Select(const std::string& bgmId) { bgmSelected = bgmId; }
};

}  // namespace Fundamental::Sounds
