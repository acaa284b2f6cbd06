/*
 * Implements a tree of owned nodes: transforms, edits of the child lists and destruction. World
 * transforms are worked out on demand by walking the parent links, so nothing needs refreshing
 * after a move. Adding, removing, reordering or switching a child ends in its parent's
 * OnChildrenChanged, where a layout can react. Destroying a node inside a scene only queues it
 * there; outside one it is removed and freed at once.
 */
#include "engine/ui/Node.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ui/Scene.h"

namespace Engine {

// The token is handed out only as a weak_ptr, so the node's reset of it in the destructor expires
// the handles.
Node::Node(std::string name) : _name(std::move(name)), _life(std::make_shared<Node*>(this)) {}

Node::~Node() {
    _life.reset();  // handles read null from here on
    // Children go first (last one first); moved out so that a dying child
    // that destroys a sibling finds nothing half-removed.
    auto children = std::move(_children);
    // Cut before any child dies, so a child's destructor that walks up or detaches itself stops
    // there and doesn't reach this half-destroyed node.
    for (auto& child : children) child->_parent = nullptr;
    while (!children.empty()) children.pop_back();
    while (!_components.empty()) _components.pop_back();
}

void Node::SetSize(Vector2 size) {
    if (size == _size) return;
    _size = size;
    OnSizeChanged();
}

Affine2D Node::LocalMatrix() const {
    return Affine2D::Trs({_position.x, _position.y}, _rotation, {_scale.x * _layoutScale, _scale.y * _layoutScale});
}

// The local matrix applies first, then each ancestor's in turn up to the root.
Affine2D Node::WorldMatrix() const { return _parent ? _parent->WorldMatrix() * LocalMatrix() : LocalMatrix(); }

Vector3 Node::LocalToWorld(Vector3 local) const {
    // Depth is a plain sum, untouched by scale or rotation: local z 1 in a node at z 2 under a
    // parent at z 3 gives 6.
    float z = local.z;
    for (const Node* n = this; n; n = n->_parent) z += n->_position.z;
    const Vector2 p = WorldMatrix().Apply({local.x, local.y});
    return {p.x, p.y, z};
}

Vector3 Node::WorldToLocal(Vector3 world) const {
    float z = world.z;
    for (const Node* n = this; n; n = n->_parent) z -= n->_position.z;
    const Affine2D m = WorldMatrix();
    if (!m.IsInvertible()) return {0, 0, z};
    const Vector2 p = m.Inverse().Apply({world.x, world.y});
    return {p.x, p.y, z};
}

// _position is in the parent's space, so the parent converts it, not this node.
Vector3 Node::WorldPosition() const { return _parent ? _parent->LocalToWorld(_position) : _position; }

void Node::SetWorldPosition(Vector3 world) { _position = _parent ? _parent->WorldToLocal(world) : world; }

bool Node::ContainsWorldPoint(Vector2 world) const {
    const Affine2D m = WorldMatrix();
    if (!m.IsInvertible()) return false;
    const Vector2 p = m.Inverse().Apply(world);
    // The origin is the centre and the edges count as inside: a width of 100 takes x from -50 to
    // 50.
    return std::fabs(p.x) <= _size.x / 2 && std::fabs(p.y) <= _size.y / 2;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->_parent) {
        if (!n->_active) return false;
    }
    return true;
}

void Node::SetActive(bool active) {
    if (active == _active) return;
    _active = active;
    NotifyParent();  // layouts skip inactive children
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
    // Both checks come before any link is set, so a throw leaves this node's children as they
    // were.
    if (!child) throw std::invalid_argument("Node::AddChild: no node");
    if (child->IsAncestorOf(*this)) throw std::invalid_argument("Node::AddChild: would make a cycle");
    child->_parent = this;
    _children.push_back(std::move(child));
    OnChildrenChanged();
    return *_children.back();
}

void Node::SetParent(Node& parent, bool keepWorldPosition) {
    if (&parent == _parent) {
        SetAsLastSibling();
        return;
    }
    if (IsAncestorOf(parent) || &parent == this) {
        throw std::invalid_argument("Node::SetParent: would make a cycle");
    }
    // World position, rotation and scale are read before Detach, since afterwards the old
    // ancestors can no longer be reached from here.
    const Vector3 world = WorldPosition();
    float worldRotation = 0;
    Vector3 worldScale{1, 1, 1};
    for (const Node* n = this; n; n = n->_parent) {
        worldRotation += n->_rotation;
        worldScale = {worldScale.x * n->_scale.x * n->_layoutScale, worldScale.y * n->_scale.y * n->_layoutScale, 1};
    }
    auto self = Detach();
    // Detach returns null only when there was no parent, so nothing has been moved yet when this
    // throws.
    if (!self) throw std::logic_error("Node::SetParent: a node without a parent is owned by its caller; use AddChild");
    parent.AddChild(std::move(self));
    if (!keepWorldPosition) return;
    float parentRotation = 0;
    Vector3 parentScale{1, 1, 1};
    for (const Node* n = &parent; n; n = n->_parent) {
        parentRotation += n->_rotation;
        parentScale = {parentScale.x * n->_scale.x * n->_layoutScale, parentScale.y * n->_scale.y * n->_layoutScale, 1};
    }
    _rotation = worldRotation - parentRotation;
    // The layout's share stays the layout's: only LocalScale takes up the rest.
    parentScale = {parentScale.x * _layoutScale, parentScale.y * _layoutScale, 1};
    // Example: world scale 2 under a parent scaled 4, with a layout scale of 0.5, gives 2 / (4 *
    // 0.5) = 1. A parent scaled to 0 gives 0 instead of a division by zero.
    _scale = {parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
              parentScale.y != 0 ? worldScale.y / parentScale.y : 0, _scale.z};
    SetWorldPosition(world);
}

std::unique_ptr<Node> Node::Detach() { return _parent ? _parent->RemoveChild(*this) : nullptr; }

std::unique_ptr<Node> Node::RemoveChild(Node& child) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == _children.end()) return nullptr;
    auto owned = std::move(*it);
    _children.erase(it);
    // Cleared, like the list entry, before the hook runs, so a layout reacting to the change sees
    // only the children that stay.
    owned->_parent = nullptr;
    OnChildrenChanged();
    return owned;
}

int Node::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    const int from = SiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    auto self = std::move(siblings[static_cast<size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    // After the erase, `to` is still the final index: moving A to 2 in A B C D leaves B C D, and
    // inserting at 2 gives B C A D.
    siblings.insert(siblings.begin() + to, std::move(self));
    _parent->OnChildrenChanged();
}

void Node::SetAsLastSibling() { SetSiblingIndex(_parent ? _parent->ChildCount() - 1 : 0); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

// Strict: a node is not its own ancestor, which is why SetParent tests for itself separately.
bool Node::IsAncestorOf(const Node& node) const {
    for (const Node* n = node._parent; n; n = n->_parent) {
        if (n == this) return true;
    }
    return false;
}

Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" equals "a/b" and an empty path returns this node.
        if (part.empty()) continue;
        const Node* next = nullptr;
        for (const auto& child : current->_children) {
            if (child->_name == part) {
                next = child.get();
                // There is no backtracking: if the first of two children called "a" lacks "b",
                // "a/b" is null even when the second has it.
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Node*>(current);
}

void Node::Destroy() {
    // A repeated call stops here, so a node is queued only once.
    if (_destroyed || _scene) return;
    _destroyed = true;
    if (Scene* scene = GetScene()) {
        scene->QueueDestroy(Ref());
        // The node is still in its parent's list at this point, marked by IsDestroyed; the parent
        // is told again when the flush removes it.
        NotifyParent();
        return;
    }
    if (_parent) {
        auto self = _parent->RemoveChild(*this);
        // This deletes the object whose method is running, so no member may be touched after it.
        self.reset();
    }
}

Scene* Node::GetScene() const {
    // Only a scene's root carries _scene, so moving a subtree needs no update of the nodes in it.
    const Node* n = this;
    while (n->_parent) n = n->_parent;
    return n->_scene;
}

void Node::Draw(DrawContext&) const {}

void Node::NotifyParent() {
    if (_parent) _parent->OnChildrenChanged();
}

}  // namespace Engine
