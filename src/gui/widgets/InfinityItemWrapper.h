#pragma once
#include <functional>

#include "engine/ui/Component.h"

namespace Engine {
class ScrollList;
}

namespace Fundamental::GUI {

// A row of a recycling list that tells its owner when it is bound to an
// index: the list reuses rows, so whatever a row shows is set up anew then.
class InfinityItemWrapper : public Engine::Component {
public:
    using Component::Component;

    int Index = -1;
    std::function<void(InfinityItemWrapper&)> OnReloadEvent;

    void Reload(Engine::ScrollList& list, int index);
};

}  // namespace Fundamental::GUI
