#pragma once
#include <memory>

namespace Engine {

class Node;

// A handle to a node that turns null once the node is destroyed, so code
// that outlives a node (tweens, routines, input) never touches freed memory.
// Cheap to copy; compare with Get() or operator bool.
template <class T = Node>
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(T* node) : _life(node ? node->LifeToken() : std::weak_ptr<Node*>{}), _node(node) {}
    NodeRef(T& node) : NodeRef(&node) {}

    T* Get() const { return _life.expired() ? nullptr : _node; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = NodeRef(); }

    template <class U>
    friend bool operator==(const NodeRef& a, const NodeRef<U>& b) {
        return a.Get() == b.Get();
    }

private:
    std::weak_ptr<Node*> _life;
    T* _node = nullptr;  // kept typed: a Button* need not sit at the Node* address
};

}  // namespace Engine
