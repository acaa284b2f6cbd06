#pragma once

namespace Engine {
class Container;
class Node;
}  // namespace Engine

namespace Fundamental::GUI {

// Hands the container to every injectable node and component of a tree.
class TreeInjector {
public:
    static void Inject(Engine::Node& root, Engine::Container& container);
};

}  // namespace Fundamental::GUI
