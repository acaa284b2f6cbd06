#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Container.h"
#include "engine/Routine.h"
#include "engine/RoutineGroup.h"
#include "engine/ui/Component.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/Template.h"
#include "engine/ui/TemplateRequest.h"
#include "gui/Builder.h"
#include "gui/IBuilderListener.h"
#include "gui/Resources.h"

namespace Fundamental::GUI {

// One layer of windows (scenes, or dialogs above them). It loads and caches
// window templates, creates and destroys windows, plays their show and hide
// animations, keeps the stack of shown windows (the last is on top) and
// answers the back key for the top one.
class Group : public Engine::Component, public IBuilderListener {
public:
    static constexpr const char* TRIGGER_SHOW = "Show";
    static constexpr const char* TRIGGER_HIDE = "Hide";
    static constexpr const char* ANIM_SHOW = "Show";
    static constexpr const char* ANIM_HIDE = "Hide";

    // Starts an asynchronous load of the template at a path.
    using TemplateLoader = std::function<std::shared_ptr<Engine::TemplateRequest>(const std::string&)>;

    // New windows go under `parent` (this group's own node when null).
    Group(Engine::Node& node, Engine::Container& diContainer, TemplateLoader loader, Engine::RoutineHost& routines,
          Engine::Node* parent = nullptr);
    ~Group() override;

    std::shared_ptr<BaseBuilder> PresentBuilder() const;
    bool IsHandleBackKey() const;
    void HandleBackKey();
    // While any show or hide animation of this group plays.
    bool InTransition() const { return _transitions > 0; }
    // While a window asked for is still being made (its template loads):
    // keys typed now belong to it, not to the window beneath.
    bool IsLoading() const { return _loading > 0; }

    // A shown builder of T, else a new one that no list holds.
    template <class T>
    BuilderPtr<T> Builder() {
        const WindowMeta& meta = Resources::FindMeta<T>();
        for (const auto* list : {&_showBuilders, &_hideBuilders}) {
            for (const auto& builder : *list) {
                if (builder->Meta() == meta) return std::dynamic_pointer_cast<::Fundamental::GUI::Builder<T>>(builder);
            }
        }
        return MakeBuilder<T>(meta, this);
    }
    template <class T>
    BuilderPtr<T> GenBuilder() {
        return MakeBuilder<T>(Resources::FindMeta<T>(), this);
    }
    // The oldest shown builder of T, or null.
    template <class T>
    BuilderPtr<T> ShowingBuilder() const {
        return std::dynamic_pointer_cast<::Fundamental::GUI::Builder<T>>(ShowingBuilder(Resources::FindMeta<T>()));
    }
    template <class T>
    BuilderPtr<T> BuilderShowing() const {
        return ShowingBuilder<T>();
    }
    std::shared_ptr<BaseBuilder> ShowingBuilder(const WindowMeta& meta) const;
    // Passed on to every shown window, and to each window as it is shown.
    virtual void SetScreenLayout(const Engine::ScreenLayout& layout);
    const Engine::ScreenLayout& ScreenLayout() const { return _layout; }
    std::shared_ptr<BaseBuilder> BuilderBy(const Window& window) const;
    const std::vector<std::shared_ptr<BaseBuilder>>& ShowBuilders() const { return _showBuilders; }
    Engine::Node& Parent() const { return *_parent; }

    void OnWindowShow(std::shared_ptr<BaseBuilder> builder) override;
    void OnWindowHide(std::shared_ptr<BaseBuilder> builder) override;

protected:
    virtual void PerformShow(std::shared_ptr<BaseBuilder> builder, Window& window);
    virtual void PerformHide(std::shared_ptr<BaseBuilder> builder);
    virtual void StartShowing(BaseBuilder& builder) { (void)builder; }
    virtual void FinishShowing(BaseBuilder& builder) { (void)builder; }
    virtual void StartHiding(BaseBuilder& builder) { (void)builder; }
    virtual void FinishHiding(BaseBuilder& builder);

private:
    Engine::Routine ProcessShow(std::shared_ptr<BaseBuilder> builder);
    Engine::Routine Animation(std::shared_ptr<BaseBuilder> builder, std::string trigger, std::string animationName,
                              std::function<void()> actionStart, std::function<void()> actionFinish);
    bool IsHiding(const BaseBuilder& builder) const;
    void EndTransition() { --_transitions; }
    void Abandon();

    Engine::Container& _diContainer;
    TemplateLoader _loader;
    Engine::Node* _parent;
    Engine::ScreenLayout _layout;
    std::vector<std::shared_ptr<BaseBuilder>> _showBuilders;
    std::vector<std::shared_ptr<BaseBuilder>> _hideBuilders;  // looked through; nothing adds to it
    std::map<std::type_index, std::shared_ptr<const Engine::Template>> _assetWindows;
    std::map<std::type_index, std::shared_ptr<Engine::TemplateRequest>> _requestWindows;
    std::vector<std::weak_ptr<BaseBuilder>> _hiding;  // hide animations running
    // A count, not a flag: overlapping animations must not end each other's.
    int _transitions = 0;
    int _loading = 0;                // shows not yet past their window's creation
    Engine::RoutineGroup _routines;  // last: its routines stop before the rest goes
};

}  // namespace Fundamental::GUI
