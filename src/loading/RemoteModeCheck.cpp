#include "loading/RemoteModeCheck.h"

#include <fmt/format.h>

#include "data/json/JsonExtension.h"
#include "engine/Log.h"
#include "game/board/ModePlayability.h"

namespace Fundamental {

namespace {

std::shared_ptr<Blocks::MasterMode> ShippedOf(const std::string& id, const DataList<Blocks::MasterMode>* shipped) {
    if (shipped)
        for (const auto& mode : *shipped)
            if (mode && mode->id == id) return mode;
    return nullptr;
}

}  // namespace

std::optional<std::string> RemoteModeCheck::Filter(const std::string& value,
                                                   const DataList<Blocks::MasterMode>* shipped) {
    if (value.empty()) return value;  // nothing remote: the shipped list serves anyway
    DataList<Blocks::MasterMode> modes;
    try {
        modes = JsonExtension::To<DataList<Blocks::MasterMode>>(value);
    } catch (const Json::DecodeError& ex) {
        Engine::Log::Error(fmt::format("RemoteConfig {0} refused - {1}; the shipped modes stay", KEY, ex.what()));
        return std::nullopt;
    }
    if (modes.empty()) {
        Engine::Log::Error(fmt::format("RemoteConfig {0} refused - no mode in the list; the shipped modes stay", KEY));
        return std::nullopt;
    }
    DataList<Blocks::MasterMode> kept;
    bool refused = false;
    for (const auto& mode : modes) {
        auto stand = ShippedOf(mode->id, shipped);
        const auto problem = Blocks::ModePlayability::Problem(*mode);
        // A stand-in kept on an earlier run is the shipped record itself:
        // what the game ships is not the remote's to refuse.
        const bool isShipped = stand && JsonExtension::ToJson(*stand) == JsonExtension::ToJson(*mode);
        if (!problem || isShipped) {
            kept.push_back(mode);
            continue;
        }
        refused = true;
        Engine::Log::Error(fmt::format("RemoteConfig mode '{0}' refused - {1}; {2}", mode->id, *problem,
                                       stand ? "the shipped one stays" : "no shipped one, left out"));
        if (stand) kept.push_back(stand);
    }
    if (kept.empty()) return std::nullopt;
    // Untouched when all is well: the kept file need not be written again.
    return refused ? JsonExtension::ToJson(kept) : value;
}

}  // namespace Fundamental
