#pragma once
#include <any>
#include <memory>
#include <optional>
#include <typeindex>

#include "engine/Vector2.h"
#include "engine/ui/Component.h"
#include "engine/ui/ScreenLayout.h"
#include "gui/IInjectable.h"
#include "gui/WindowArgs.h"

namespace Engine {
class Animator;
class CanvasGroup;
class Selectable;
}  // namespace Engine

namespace Fundamental::GUI {

class BaseBuilder;
class GUI;

// The root component of every window template. The group creates the
// window when it is shown and destroys it when it has hidden; the hooks
// below run in the order the group documents.
class Window : public Engine::Component, public IInjectable {
public:
    static constexpr float DIALOG_HEIGHT_SHARE = 0.96f;

    explicit Window(Engine::Node& node) : Engine::Component(node) {}

    // The kind of group this kind of window belongs in (the registry decides).
    virtual std::type_index Group() const;
    virtual void OnShow(const WindowArgs& args) { (void)args; }
    virtual void OnHide(const WindowArgs& args) { (void)args; }
    virtual void StartShowing() {}
    virtual void FinishShowing() {}
    virtual void StartHiding() {}
    virtual void FinishHiding() {}
    // Fills the animator and canvas group from the window's own node when
    // they are not set; templates call it once they are built.
    virtual void OnValidate();
    virtual void OnBackKey();
    // The control the keyboard starts on when the window opens: the one
    // that loses nothing (an OK that only closes, a Cancel, an Agree).
    // Null: none is ringed until a key is used.
    virtual Engine::Selectable* SafeControl() const { return nullptr; }
    // The screen's layout, when the window is shown and whenever it changes.
    // Windows built for portrait only are fitted: a full-screen one drawn at
    // the layout's portrait scale, centred, with a full-screen backdrop
    // stretched to the edges so a wide window shows no bars; a dialog in a
    // wide layout as large as DIALOG_HEIGHT_SHARE of the screen's height
    // allows, up to its design size. A window with a landscape layout of
    // its own overrides this.
    virtual void OnScreenLayout(const Engine::ScreenLayout& layout);

    void Inject(Engine::Container& container) override;

    // showingArgs[index] as T; `defaultValue` when there is no such element.
    // An empty element gives an empty T; another type throws bad_any_cast.
    template <class T>
    T ShowingArg(size_t index, T defaultValue) const {
        return Arg<T>(showingArgs, index, std::move(defaultValue));
    }
    template <class T>
    T HidingArg(size_t index, T defaultValue) const {
        return Arg<T>(hidingArgs, index, std::move(defaultValue));
    }

    // Asks this window's builder to hide it; returns that builder (null,
    // logged, for a window no group showed).
    std::shared_ptr<BaseBuilder> Hide(WindowArgs args = {});

    void SetBuilder(std::shared_ptr<BaseBuilder> builder) { _builder = std::move(builder); }
    const std::shared_ptr<BaseBuilder>& Builder() const { return _builder; }
    Engine::Animator* Animator() const { return _animator; }
    void SetAnimator(Engine::Animator* animator) { _animator = animator; }
    Engine::CanvasGroup* CanvasGroup() const { return _canvasGroup; }
    void SetCanvasGroup(Engine::CanvasGroup* group) { _canvasGroup = group; }
    GUI* Gui() const { return _gui; }

    WindowArgs showingArgs;
    WindowArgs hidingArgs;

protected:
    GUI* _gui = nullptr;

private:
    template <class T>
    static T Arg(const WindowArgs& args, size_t index, T defaultValue) {
        if (index >= args.size()) return defaultValue;
        if (!args[index].has_value()) return T{};
        return std::any_cast<T>(args[index]);
    }

    Engine::Animator* _animator = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    std::shared_ptr<BaseBuilder> _builder;
    std::optional<Engine::Vector2> _portraitSize;  // the node's size as built
};

}  // namespace Fundamental::GUI
