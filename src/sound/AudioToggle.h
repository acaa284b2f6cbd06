#pragma once
#include "engine/ui/Component.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Toggle.h"

namespace Fundamental::Sounds {

class Sounds;

// The click a toggle makes on every change.
class AudioToggle : public Engine::Component {
public:
    AudioToggle(Engine::Node& node, Sounds& sounds, Engine::Toggle* toggle = nullptr);
    ~AudioToggle() override;

private:
    Sounds& _sounds;
    Engine::NodeRef<Engine::Toggle> _toggle;
    Engine::Event<bool>::Id _listener = 0;
};

}  // namespace Fundamental::Sounds
