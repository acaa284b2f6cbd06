/*
 * Gives interface tests a scene they can drive without a real clock. A test sends input through
 * GetInput and then calls Step, which advances the frame loop by whole frames of DT seconds.
 * Recorders put on nodes append to one log that the test holds, so the order of pointer events
 * across several nodes can be compared as a single list.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/ui/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Scene.h"
#include "Stepping.h"

namespace Engine {

constexpr float DT = 1 / 60.f;

// A frame loop with a scene, stepped by hand.
struct UiTestScene {
    FrameLoop loop;
    // Built from loop, so loop must stay declared above it: members are constructed in declaration
    // order and destroyed in reverse.
    Scene scene{loop};

    Node& Root() { return scene.Root(); }
    Input& GetInput() { return scene.GetInput(); }
    void Step(int frames = 1) { BrixoTest::StepFrames(loop, frames, DT); }
    Image& AddImage(Node& parent, const std::string& name, Vector2 position, Vector2 size) {
        auto& image = parent.AddChild<Image>(name);
        image.SetLocalPosition({position.x, position.y, 0});
        image.SetSize(size);
        return image;
    }
};

// Writes every pointer event its node gets into a shared log, "name:kind".
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    PointerRecorder(Node& node, std::vector<std::string>& log) : Component(node), _log(log) {}

    void OnPointerDown(const PointerEvent&) override { Write("down"); }
    void OnPointerUp(const PointerEvent&) override { Write("up"); }
    void OnPointerClick(const PointerEvent&) override { Write("click"); }
    void OnBeginDrag(const PointerEvent&) override { Write("begin"); }
    void OnDrag(const PointerEvent& e) override {
        Write("drag");
        // A later drag overwrites this. The log itself carries kinds, not coordinates.
        lastDragPosition = e.position;
    }
    void OnEndDrag(const PointerEvent&) override { Write("end"); }

    Vector2 lastDragPosition;

private:
    void Write(const std::string& kind) { _log.push_back(GetNode().Name() + ":" + kind); }
    // A reference, so the log must outlive the recorder.
    std::vector<std::string>& _log;
};

}  // namespace Engine
