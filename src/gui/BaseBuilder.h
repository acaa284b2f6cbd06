#pragma once
#include <memory>

#include "engine/ui/Event.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeRef.h"
#include "gui/IBuilderListener.h"
#include "gui/WindowArgs.h"
#include "gui/WindowMeta.h"

namespace Fundamental::GUI {

class Window;

// The handle of one show request: it carries the arguments to the group,
// holds the caller's callbacks and names the window once it exists.
// Builders are shared: the caller, the group and its routines hold them.
class BaseBuilder : public std::enable_shared_from_this<BaseBuilder> {
public:
    BaseBuilder(WindowMeta meta, IBuilderListener* listener) : _meta(std::move(meta)), _builderListener(listener) {}
    BaseBuilder(const BaseBuilder&) = delete;
    BaseBuilder& operator=(const BaseBuilder&) = delete;
    virtual ~BaseBuilder() = default;

    virtual void StartShowing() {}
    virtual void FinishShowing() {}
    virtual void StartHiding() {}
    virtual void FinishHiding() {}

    void Show(WindowArgs args);
    void Hide(WindowArgs args = {});

    const WindowMeta& Meta() const { return _meta; }
    void SetMeta(WindowMeta meta) { _meta = std::move(meta); }
    IBuilderListener* BuilderListener() const { return _builderListener; }
    void SetBuilderListener(IBuilderListener* listener) { _builderListener = listener; }

    // The created window; null before creation and once its object is gone,
    // so a kept builder never hands out a freed window.
    ::Fundamental::GUI::Window* Window() const { return _windowNode ? _window : nullptr; }
    void SetWindow(::Fundamental::GUI::Window* window);

    Engine::Event<> EventHide;  // after the window has finished hiding and is destroyed
    Engine::Event<> EventShow;  // when the show animation starts
    WindowArgs showingArgs;
    WindowArgs hidingArgs;

private:
    ::Fundamental::GUI::Window* _window = nullptr;
    Engine::NodeRef<Engine::Node> _windowNode;
    WindowMeta _meta;
    IBuilderListener* _builderListener = nullptr;
};

}  // namespace Fundamental::GUI
