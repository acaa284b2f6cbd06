#pragma once
#include <string>

#include "data/records/SoundRecords.h"
#include "engine/RoutineGroup.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "gui/widgets/InfinityItemWrapper.h"

namespace Fundamental::Sounds {

// One track of the settings list: its name, a selection toggle, and whether
// the track is on this machine yet (it is fetched when the row shows it).
class SoundBgmItem : public Fundamental::GUI::InfinityItemWrapper {
public:
    struct Parts {
        Engine::Text* nameLabel = nullptr;
        Engine::Toggle* toggle = nullptr;
        Engine::Node* downloading = nullptr;
        Engine::Node* downloadFailed = nullptr;
    };
    SoundBgmItem(Engine::Node& node, Engine::RoutineHost& host, Parts parts);

    bool On() const;
    Engine::Toggle* Toggle() const { return toggle.Get(); }

    void Setup(const Vantel::BGMConfig::Item& config);
    // Sets the toggle without telling its listeners.
    void SetSelected(bool selected);
    void StartDownload();
    void DownloadSuccess();
    void DownloadFail();

    const std::string& Uri() const { return _uri; }

    Engine::NodeRef<Engine::Text> nameLabel;
    Engine::NodeRef<Engine::Toggle> toggle;
    Engine::NodeRef<Engine::Node> downloading;
    Engine::NodeRef<Engine::Node> downloadFailed;

private:
    Engine::Routine LoadSound(std::string uri);

    std::string _uri;
    Engine::RoutineGroup _routines;
};

}  // namespace Fundamental::Sounds
