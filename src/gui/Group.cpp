/*
 * Turns a show request into a live window and a finished hide into a destroyed one. A show runs as
 * a routine that takes the template from the cache, from a load already pending or from a new
 * load, then instantiates and injects it and hands it to PerformShow, which stacks the builder. A
 * hide is checked at once and leaves the builder on the stack until its animation is over. Both
 * play through Animation, which ends the transition counted for it at its last line or through
 * Abandon.
 */
#include "gui/Group.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Wait.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Node.h"
#include "gui/TreeInjector.h"
#include "gui/Window.h"

namespace Fundamental::GUI {

using Engine::Wait;

Group::Group(Engine::Node& node, Engine::Container& diContainer, TemplateLoader loader, Engine::RoutineHost& routines,
             Engine::Node* parent)
    : Engine::Component(node),
      _diContainer(diContainer),
      _loader(std::move(loader)),
      _parent(parent ? parent : &node),
      _routines(routines) {}

// Stopping a show routine runs its Loading guard, which writes to _loading, so this must happen
// while the members still exist.
Group::~Group() { _routines.StopAll(); }

std::shared_ptr<BaseBuilder> Group::PresentBuilder() const {
    return _showBuilders.empty() ? nullptr : _showBuilders.back();
}

bool Group::IsHandleBackKey() const {
    const auto present = PresentBuilder();
    return present && present->Window() != nullptr;
}

void Group::HandleBackKey() {
    if (const auto present = PresentBuilder()) {
        if (Window* window = present->Window()) window->OnBackKey();
    }
}

std::shared_ptr<BaseBuilder> Group::ShowingBuilder(const WindowMeta& meta) const {
    for (const auto& builder : _showBuilders) {
        if (builder->Meta() == meta) return builder;
    }
    return nullptr;
}

// A builder whose window is gone reports null here, so it can never match.
std::shared_ptr<BaseBuilder> Group::BuilderBy(const Window& window) const {
    for (const auto& builder : _showBuilders) {
        if (builder->Window() == &window) return builder;
    }
    return nullptr;
}

// Each show is its own routine, so the stack follows the order in which templates arrive: a cached
// window asked for second goes up before, and so below, a first one that is still loading.
void Group::OnWindowShow(std::shared_ptr<BaseBuilder> builder) { _routines.Start(ProcessShow(std::move(builder))); }

void Group::OnWindowHide(std::shared_ptr<BaseBuilder> builder) { PerformHide(std::move(builder)); }

Engine::Routine Group::ProcessShow(std::shared_ptr<BaseBuilder> builder) {
    // Ends with this routine however it ends (made, failed or stopped).
    struct Loading {
        int& count;
        explicit Loading(int& c) : count(++c) {}
        ~Loading() { --count; }
    } loading(_loading);
    // A copy, since SetMeta could change the builder's meta during the waits, and the key erased
    // from _requestWindows must be the one that was added.
    const WindowMeta meta = builder->Meta();
    std::shared_ptr<const Engine::Template> asset;
    if (auto cached = _assetWindows.find(meta.windowType); cached != _assetWindows.end()) {
        asset = cached->second;
    } else if (auto pending = _requestWindows.find(meta.windowType); pending != _requestWindows.end()) {
        // Someone already loads it: wait for that load, whose starter caches it.
        const std::shared_ptr<Engine::TemplateRequest> request = pending->second;
        const Engine::TemplateRequest* raw = request.get();
        co_await Wait::Until([raw] { return raw->IsDone(); });
        asset = request->Result();
    } else {
        const std::shared_ptr<Engine::TemplateRequest> request = _loader(meta.path);
        if (request) {
            // Entered before the wait, so a second show of the same class meanwhile joins this
            // load instead of starting another.
            _requestWindows[meta.windowType] = request;
            const Engine::TemplateRequest* raw = request.get();
            co_await Wait::Until([raw] { return raw->IsDone(); });
            // Routines waiting on this load hold their own share of the request, so they can still
            // read its result after the erase.
            _requestWindows.erase(meta.windowType);
            // A failed load is not cached, so a later show tries again.
            if (request->Result()) _assetWindows[meta.windowType] = request->Result();
            asset = request->Result();
            if (!asset) Engine::Log::Error("Window " + meta.Name() + ": " + request->Error());
        }
    }
    if (!asset) {
        Engine::Log::Error("Window " + meta.Name() + " has no template at '" + meta.path + "'; not shown");
        co_return;
    }
    std::unique_ptr<Engine::Node> object = asset->Instantiate();
    if (!object) co_return;  // logged by the template
    Window* window = object->GetComponent<Window>();
    if (!window) {
        Engine::Log::Error("Template '" + meta.path + "' has no window component; " + meta.Name() + " not shown");
        co_return;
    }
    // Injection comes before PerformShow, whose window hooks may already use what was injected.
    TreeInjector::Inject(*object, _diContainer);
    _parent->AddChild(std::move(object));
    PerformShow(builder, *window);
}

void Group::SetScreenLayout(const Engine::ScreenLayout& layout) {
    // Kept for windows shown later, which get it in PerformShow.
    _layout = layout;
    const auto shown = _showBuilders;  // a window may react by showing another
    for (const auto& builder : shown)
        if (Window* window = builder ? builder->Window() : nullptr) window->OnScreenLayout(layout);
}

void Group::PerformShow(std::shared_ptr<BaseBuilder> builder, Window& window) {
    // Stacked before the window's hooks run, so a lookup made from inside OnShow already finds
    // this builder.
    _showBuilders.push_back(builder);
    builder->SetWindow(&window);
    window.SetBuilder(builder);
    window.showingArgs = builder->showingArgs;
    window.GetNode().SetParent(*_parent);
    window.OnScreenLayout(_layout);
    window.OnShow(window.showingArgs);
    // Counted here and not in the routine's start action, so InTransition also covers the frame
    // Animation waits first.
    ++_transitions;
    BaseBuilder* b = builder.get();  // the animation routine keeps the builder alive
    Window* w = &window;             // and runs these only while the window lives
    auto start = [this, b, w] {
        b->EventShow.Invoke();
        w->StartShowing();
        b->StartShowing();
        StartShowing(*b);
    };
    auto finish = [this, b, w] {
        w->FinishShowing();
        b->FinishShowing();
        FinishShowing(*b);
    };
    _routines.Start(Animation(std::move(builder), TRIGGER_SHOW, ANIM_SHOW, std::move(start), std::move(finish)));
}

void Group::PerformHide(std::shared_ptr<BaseBuilder> builder) {
    Window* window = builder ? builder->Window() : nullptr;
    const bool shown = window && std::find(_showBuilders.begin(), _showBuilders.end(), builder) != _showBuilders.end();
    if (!shown) {
        Engine::Log::Warning("Hide of " + (builder ? builder->Meta().Name() : std::string("nothing")) +
                             " ignored: its window is not shown");
        return;
    }
    // A hiding builder stays on the stack until its finish action, so the shown test above passes
    // for a second hide as well.
    if (IsHiding(*builder)) {
        // A second hide (a double click) would run every hide hook twice.
        Engine::Log::Warning("Hide of " + builder->Meta().Name() + " ignored: it is already hiding");
        return;
    }
    std::erase_if(_hiding, [](const auto& h) { return h.expired(); });
    _hiding.push_back(builder);
    window->hidingArgs = builder->hidingArgs;
    window->OnHide(window->hidingArgs);
    ++_transitions;
    BaseBuilder* b = builder.get();
    auto start = [this, b, window] {
        window->StartHiding();
        b->StartHiding();
        StartHiding(*b);
    };
    // The builder leaves the stack first, so FinishHiding overrides see only the windows that
    // remain. The window and builder hooks need a live window and so run before FinishHiding
    // destroys it; EventHide comes last and must not rely on the window.
    auto finish = [this, b, window] {
        const std::shared_ptr<BaseBuilder> keep = b->shared_from_this();
        std::erase(_showBuilders, keep);
        std::erase_if(_hiding, [b](const auto& h) { return h.lock().get() == b; });
        window->FinishHiding();
        b->FinishHiding();
        FinishHiding(*b);
        b->EventHide.Invoke();
    };
    _routines.Start(Animation(std::move(builder), TRIGGER_HIDE, ANIM_HIDE, std::move(start), std::move(finish)));
}

// An override has to call this, or the hidden window stays in the tree.
void Group::FinishHiding(BaseBuilder& builder) {
    if (Window* window = builder.Window()) window->GetNode().Destroy();
}

bool Group::IsHiding(const BaseBuilder& builder) const {
    return std::any_of(_hiding.begin(), _hiding.end(),
                       [&builder](const std::weak_ptr<BaseBuilder>& h) { return h.lock().get() == &builder; });
}

void Group::Abandon() {
    // The window was destroyed by someone else mid-animation: forget it
    // rather than keep a dead window on the stack.
    std::erase_if(_showBuilders, [](const auto& builder) { return builder->Window() == nullptr; });
    std::erase_if(_hiding, [](const auto& h) { return h.expired() || h.lock()->Window() == nullptr; });
    // The sweeps above may also drop builders of other dead windows. Their animations still end
    // their own transitions, so the count stays right: two abandoned together go from 2 to 1 to 0.
    EndTransition();
}

Engine::Routine Group::Animation(std::shared_ptr<BaseBuilder> builder, std::string trigger, std::string animationName,
                                 std::function<void()> actionStart, std::function<void()> actionFinish) {
    Window* window = builder->Window();
    const Engine::NodeRef<Engine::Node> alive(window ? &window->GetNode() : nullptr);
    Engine::Animator* animator = window ? window->Animator() : nullptr;
    Engine::CanvasGroup* canvasGroup = window ? window->CanvasGroup() : nullptr;
    if (animator && !animator->HasClip(trigger)) {
        // It would never enter the state and keep the group in transition for good.
        Engine::Log::Warning("Window " + builder->Meta().Name() + " has no '" + trigger + "' animation");
        animator = nullptr;
    }
    if (animator) {
        if (canvasGroup) canvasGroup->SetInteractable(false);
        animator->SetTrigger(trigger);
    }
    // Even without an animator the start action waits a frame, which lets the caller of Show
    // attach its callbacks to the returned builder first.
    co_await Wait::Frame();
    if (!alive) {
        Abandon();
        co_return;
    }
    actionStart();
    // The trigger takes effect some frames later, so the state must first be entered and then
    // left; the second loop alone would end at once. The window can die during any wait, and the
    // animator with it, hence the alive test comes first.
    if (animator) {
        while (alive && !animator->IsInState(animationName)) co_await Wait::Frame();
        while (alive && animator->IsInState(animationName)) co_await Wait::Frame();
        if (!alive) {
            Abandon();
            co_return;
        }
    }
    // Must precede the finish action, which for a hide destroys the window.
    if (canvasGroup) canvasGroup->SetInteractable(true);
    actionFinish();
    EndTransition();
}

}  // namespace Fundamental::GUI
