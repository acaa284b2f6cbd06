#pragma once
#include <memory>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/ui/Camera.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Event.h"
#include "engine/ui/Input.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScreenLayout.h"

namespace Engine {

// The user interface of one frame loop: the root node (design space, 720 x
// 1280 units in portrait, see ScreenLayout), the input that feeds it, and
// the end-of-frame destruction of nodes. Input runs in the loop's BeforeRoutines phase; destroyed nodes are
// freed in its AfterTweens phase, together with every tween whose target
// (Tween::SetTarget) is one of them. The loop must outlive the scene.
class Scene {
public:
    static constexpr float DESIGN_WIDTH = Camera::DESIGN_WIDTH;
    static constexpr float DESIGN_HEIGHT = Camera::DESIGN_HEIGHT;

    explicit Scene(FrameLoop& loop);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Node& Root() { return *_root; }
    Input& GetInput() { return _input; }
    FrameLoop& Loop() { return _loop; }

    // The window's size in pixels and the layout chosen for it, before the
    // frame's input is fed. A new layout resizes the root and is announced;
    // a press in progress is carried into the new units through the pixels,
    // so a held piece stays under a pointer that did not move.
    void SetScreen(Vector2 outputPixels, const ScreenLayout& layout);
    const ScreenLayout& Layout() const { return _layout; }
    const Camera& GetCamera() const { return _camera; }
    Event<const ScreenLayout&>& OnScreenLayout() { return _onScreenLayout; }

    // Everything active, in drawing order.
    DrawList Draw() const;

    // Frees the nodes destroyed so far; the frame loop calls it.
    void FlushDestroyed();

private:
    friend class Node;
    void QueueDestroy(NodeRef<Node> node) { _destroyQueue.push_back(node); }

    FrameLoop& _loop;
    ScreenLayout _layout;
    Camera _camera;
    Event<const ScreenLayout&> _onScreenLayout;
    std::unique_ptr<Node> _root;
    Input _input;
    std::vector<NodeRef<Node>> _destroyQueue;
    FrameLoop::HookId _inputHook = 0;
    FrameLoop::HookId _flushHook = 0;
};

}  // namespace Engine
