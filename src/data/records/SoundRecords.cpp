/*
 * Looks up music tracks in the configured list and picks the one to play from the player's
 * UserSound record. An absent list gives empty or null results.
 */
#include "data/records/SoundRecords.h"

#include "data/Data.h"

namespace Vantel {

std::vector<const BGMConfig::Item*> BGMConfig::GetDisplayItems() const {
    // The pointers refer into items, so they dangle once that vector changes.
    std::vector<const Item*> shown;
    if (items)
        for (const Item& item : *items)
            if (!item.hide) shown.push_back(&item);
    return shown;
}

const BGMConfig::Item* BGMConfig::Find(const std::string& id) const {
    if (items)
        for (const Item& item : *items)
            if (item.id == id) return &item;
    return nullptr;
}

const BGMConfig::Item* BGMConfig::GetBGM() const {
    const auto user = Fundamental::Data::Get<Fundamental::Sounds::UserSound>();
    if (const Item* selected = user ? Find(user->bgmSelected) : nullptr) return selected;
    // An unknown selection falls back to the first track, even a hidden one.
    return items && !items->empty() ? &items->front() : nullptr;
}

const SFXConfig::Item* SFXConfig::Find(const std::string&) const { return nullptr; }

}  // namespace Vantel
