#pragma once

namespace Engine {
class Container;
}

namespace Fundamental::GUI {

// A component of a window template that takes services from the container
// when the window is created (the container cannot see dynamic types).
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Inject(Engine::Container& container) = 0;
};

}  // namespace Fundamental::GUI
