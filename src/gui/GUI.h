#pragma once
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/RoutineGroup.h"
#include "engine/ui/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/Input.h"
#include "gui/Group.h"
#include "gui/Resources.h"

namespace Fundamental::GUI {

// The window facade: every show and hide goes through here to the group
// the registry names for the window class. Sits on the window root node,
// above its groups, and owns the back key while it runs.
class GUI : public Engine::Component {
public:
    static constexpr float BACK_KEY_REPEAT = 0.5f;  // seconds between repeats of a held back key

    GUI(Engine::Node& node, Engine::Input& input, Engine::RoutineHost& routines);
    ~GUI() override;

    // Every call makes a new builder and a new window, even when a window
    // of T is already up. Throws for a class that is not registered or
    // whose group is missing.
    template <class T>
    BuilderPtr<T> Show(WindowArgs args = {}) {
        const WindowMeta& meta = Resources::FindMeta<T>();
        Group* group = FindGroupBy(meta);
        if (!group) throw std::logic_error("No group " + meta.Name() + " can be shown in");
        BuilderPtr<T> builder = group->GenBuilder<T>();
        OnShow.Invoke(*builder);
        builder->showingArgs = args;
        builder->Show(std::move(args));
        return builder;
    }

    // Hides the oldest shown window of T; null (logged) when none is shown.
    // A window with an `Argument` record is shown with one.
    template <class T>
    requires requires { typename T::Argument; }
    BuilderPtr<T> Show(typename T::Argument argument) { return Show<T>(WindowArgs{std::any(std::move(argument))}); }

    template <class T>
    BuilderPtr<T> Hide(WindowArgs args = {}) {
        BuilderPtr<T> builder = Showing<T>();
        if (!builder) {
            Engine::Log::Warning("Hide of " + Resources::FindMeta<T>().Name() + " ignored: none is shown");
            return nullptr;
        }
        builder->Hide(std::move(args));
        return builder;
    }

    // The oldest shown builder of T (shown until its hide has finished), or null.
    template <class T>
    BuilderPtr<T> Showing() const {
        Group* group = FindGroupBy(Resources::FindMeta<T>());
        return group ? group->ShowingBuilder<T>() : nullptr;
    }

    template <class T>
    BuilderPtr<T> Builder() {
        Group* group = FindGroupBy(Resources::FindMeta<T>());
        if (!group) throw std::logic_error("No group for " + Resources::FindMeta<T>().Name());
        return group->Builder<T>();
    }

    // Collects the groups under this node, inactive ones too, in hierarchy order.
    void FindGroups();
    // The window root takes the layout's size; every group passes it on.
    void SetScreenLayout(const Engine::ScreenLayout& layout);
    const std::vector<Group*>& Groups() const { return _groups; }
    template <class G>
    G* FindGroup() const {
        for (Group* group : _groups) {
            if (typeid(*group) == typeid(G)) return static_cast<G*>(group);
        }
        return nullptr;
    }

    // Starts the back-key routine; runs until this facade goes away.
    void Start();

    // Developer checks, not used by the game.
    void ShowConfirm();
    void ShowEnjoying();

    // Raised for every show request, before the group gets it (trackers:
    // the builder's Meta names the window and its group).
    Engine::Event<BaseBuilder&> OnShow;

private:
    Group* FindGroupBy(const WindowMeta& meta) const;
    Engine::Routine BackKey();

    Engine::Input& _input;
    std::vector<Group*> _groups;
    std::shared_ptr<bool> _backPressed = std::make_shared<bool>(false);
    Engine::RoutineGroup _routines;
};

}  // namespace Fundamental::GUI
