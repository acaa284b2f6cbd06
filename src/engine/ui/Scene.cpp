/*
 * Owns the node tree and ties it to the frame loop, handling input before the routines and freeing
 * destroyed nodes after the tweens. Node::Destroy hands nodes over to a queue, which
 * FlushDestroyed empties.
 */
#include "engine/ui/Scene.h"

#include "engine/ui/SceneDrawer.h"

namespace Engine {

namespace {
// Covers the whole subtree and has to run while the nodes are still alive.
void KillTweens(TweenManager& tweens, const Node& node) {
    tweens.Kill(&node);
    for (int i = 0; i < node.ChildCount(); ++i) KillTweens(tweens, node.ChildAt(i));
}
}  // namespace

Scene::Scene(FrameLoop& loop) : _loop(loop), _root(std::make_unique<Node>("Root")), _input(*_root) {
    _root->_scene = this;
    _root->SetSize({DESIGN_WIDTH, DESIGN_HEIGHT});
    _inputHook = _loop.AddFrameHook([this] { _input.Process(); }, FramePhase::BeforeRoutines);
    _flushHook = _loop.AddFrameHook([this] { FlushDestroyed(); }, FramePhase::AfterTweens);
}

Scene::~Scene() {
    // Both hooks capture this, so they must be gone before the scene is.
    _loop.RemoveFrameHook(_inputHook);
    _loop.RemoveFrameHook(_flushHook);
    // From here GetScene gives null, so a Destroy called by a dying node acts at once and doesn't
    // queue on this scene.
    _root->_scene = nullptr;
    KillTweens(_loop.Tweens(), *_root);
    // The nodes go before the input they may have registered with (a key
    // handler unregisters in its destructor).
    _root.reset();
}

void Scene::SetScreen(Vector2 outputPixels, const ScreenLayout& layout) {
    const Camera camera(outputPixels.x, outputPixels.y, layout.design);
    const Camera old = _camera;
    _camera = camera;
    const bool moved = old.DesignSize() != camera.DesignSize() || old.Scale() != camera.Scale() ||
                       old.ViewportOrigin() != camera.ViewportOrigin();
    if (layout != _layout) {
        _layout = layout;
        _root->SetSize(layout.design);
        _onScreenLayout.Invoke(_layout);
    }
    // Positions go from old units to pixels and on to new units, hence the copy of the old camera.
    if (moved) _input.CarryPress([&old, &camera](Vector2 p) { return camera.ScreenToWorld(old.WorldToScreen(p)); });
}

DrawList Scene::Draw() const { return SceneDrawer::Draw(*_root); }

void Scene::FlushDestroyed() {
    // By index: a dying node may destroy others.
    for (size_t i = 0; i < _destroyQueue.size(); ++i) {
        Node* node = _destroyQueue[i].Get();
        // A node may have died with an ancestor flushed earlier, or been detached since it was
        // queued.
        if (!node || !node->Parent()) continue;
        KillTweens(_loop.Tweens(), *node);
        auto owned = node->Parent()->RemoveChild(*node);
        owned.reset();
    }
    _destroyQueue.clear();
}

}  // namespace Engine
