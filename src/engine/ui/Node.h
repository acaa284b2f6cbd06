#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Component.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/NodeRef.h"

namespace Engine {

class Scene;

// One object of the 2D user interface. Coordinates are design units, y up;
// a node's rectangle (`Size`) is centred on its origin. Children are owned
// and drawn in order, the last one on top. Widgets derive from Node;
// behaviours attach as Components.
//
// Lifetime: a node lives until its parent is destroyed or it is destroyed
// itself. Destroy() on a node inside a Scene takes effect at the end of the
// frame (after tweens); hold NodeRef, not raw pointers, across frames.
class Node {
public:
    explicit Node(std::string name = "Node");
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Local transform.
    Vector3 LocalPosition() const { return _position; }
    void SetLocalPosition(Vector3 position) { _position = position; }
    Vector3 LocalScale() const { return _scale; }
    void SetLocalScale(Vector3 scale) { _scale = scale; }
    void SetLocalScale(float scale) { _scale = {scale, scale, 1}; }
    // A scale on top of LocalScale that the screen layout owns (a portrait
    // screen shown smaller in a wide window), so animations that write
    // LocalScale never undo it.
    float LayoutScale() const { return _layoutScale; }
    void SetLayoutScale(float scale) { _layoutScale = scale; }
    float Rotation() const { return _rotation; }  // degrees, counter-clockwise
    void SetRotation(float degrees) { _rotation = degrees; }
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size);

    // World space is the scene root's space, i.e. design space.
    Affine2D LocalMatrix() const;
    Affine2D WorldMatrix() const;
    Vector3 LocalToWorld(Vector3 local) const;
    Vector3 WorldToLocal(Vector3 world) const;  // a node scaled to 0 maps all to its origin
    Vector3 WorldPosition() const;
    void SetWorldPosition(Vector3 world);
    // Whether a world point falls inside this node's rectangle.
    bool ContainsWorldPoint(Vector2 world) const;

    // Active state: a node is drawn and hit only if it and every ancestor is.
    bool ActiveSelf() const { return _active; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Hierarchy.
    Node* Parent() const { return _parent; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Node& ChildAt(int index) const { return *_children.at(static_cast<size_t>(index)); }
    template <class T = Node, class... Args>
    requires std::is_base_of_v<Node, T> && std::is_constructible_v<T, Args...> T& AddChild(Args&&... args) {
        auto& child = AddChild(std::make_unique<T>(std::forward<Args>(args)...));
        return static_cast<T&>(child);
    }
    Node& AddChild(std::unique_ptr<Node> child);  // appended last
    // Moves this node (with its subtree) under `parent`, last among its
    // children. The local transform is kept unless asked to keep the world one.
    void SetParent(Node& parent, bool keepWorldPosition = false);
    std::unique_ptr<Node> Detach();  // the caller owns it from now on
    int SiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the sibling range
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsAncestorOf(const Node& node) const;

    // "a/b/c": direct children by name, first match at each step.
    Node* Find(std::string_view path) const;
    template <class T>
    T* FindAs(std::string_view path) const {
        return dynamic_cast<T*>(Find(path));
    }

    // Deferred to the end of the frame in a scene; at once for a node in a
    // tree outside any scene. The root of a scene ignores it.
    void Destroy();
    bool IsDestroyed() const { return _destroyed; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *component;
        _components.push_back(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {  // this node first, then ancestors
        for (const Node* n = this; n; n = n->_parent) {
            if (auto* t = n->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    NodeRef<Node> Ref() { return NodeRef<Node>(this); }
    std::weak_ptr<Node*> LifeToken() const { return _life; }
    // The scene this node is in, or null while detached.
    Scene* GetScene() const;

    // Drawing and hit-testing, overridden by widgets.
    virtual void Draw(DrawContext& context) const;
    virtual bool IsRaycastTarget() const { return false; }
    virtual bool ClipsChildren() const { return false; }

protected:
    virtual void OnChildrenChanged() {}
    virtual void OnSizeChanged() {}

private:
    friend class Scene;

    std::unique_ptr<Node> RemoveChild(Node& child);
    void NotifyParent();

    std::string _name;
    Vector3 _position;
    Vector3 _scale{1, 1, 1};
    float _layoutScale = 1;
    float _rotation = 0;
    Vector2 _size;
    bool _active = true;
    bool _destroyed = false;
    Node* _parent = nullptr;
    Scene* _scene = nullptr;  // set on a scene's root only
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::shared_ptr<Node*> _life;
};

}  // namespace Engine
