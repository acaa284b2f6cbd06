#pragma once

namespace Engine {

class Node;

// A behaviour attached to a node (animator, canvas group, game scripts). It
// lives exactly as long as its node, which owns it.
class Component {
public:
    explicit Component(Node& node) : _node(node) {}
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Node& GetNode() const { return _node; }

private:
    Node& _node;
};

}  // namespace Engine
