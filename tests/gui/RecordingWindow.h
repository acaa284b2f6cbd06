/*
 * Records the order and the frame in which a window's show and hide hooks run. A settings dialog
 * writes a line to a shared log from each hook, some with the state of the overlay or of its own
 * input. A registration function installs a template that builds this dialog, so a test can show
 * it as it would the ordinary one. The log needs its loop pointer set before the first hook runs.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TemplateRegistry.h"
#include "gui/GroupDialog.h"
#include "gui/windows/SettingsWindowBase.h"

namespace Fundamental::GUI {

// What happened, in order, with the frame it happened in.
struct HookLog {
    struct Entry {
        std::string what;
        std::uint64_t frame;
    };
    std::vector<Entry> entries;
    // Not owned, and read on each added entry to get the frame number.
    const Engine::FrameLoop* loop = nullptr;

    void Add(std::string what) { entries.push_back({std::move(what), loop->FrameCount()}); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : entries) names.push_back(e.what);
        return names;
    }
    // Matches by prefix, since entries carry a state or argument after the hook's name:
    // "window.OnShow" finds "window.OnShow -". The first match wins, and without one the result is
    // the largest 64-bit value.
    std::uint64_t FrameOf(const std::string& what) const {
        for (const auto& e : entries) {
            if (e.what.rfind(what, 0) == 0) return e.frame;
        }
        return ~0ull;
    }
};

// A settings dialog that writes its hooks into a log; the overlay's state
// shows where the group's own steps fall between them.
class RecordingSettings : public SettingsWindowBase {
public:
    RecordingSettings(Engine::Node& node, HookLog& log, const GroupDialog* dialogs)
        : SettingsWindowBase(node), _log(log), _dialogs(dialogs) {}

    void OnShow(const WindowArgs&) override { _log.Add("window.OnShow " + ShowingArg<std::string>(0, "-")); }
    void OnHide(const WindowArgs&) override { _log.Add("window.OnHide " + HidingArg<std::string>(0, "-")); }
    void StartShowing() override { _log.Add("window.StartShowing " + InputState()); }
    void FinishShowing() override { _log.Add("window.FinishShowing " + Overlay()); }
    void StartHiding() override { _log.Add("window.StartHiding " + InputState()); }
    void FinishHiding() override { _log.Add("window.FinishHiding"); }

    std::string Overlay() const { return _dialogs->BlockGui().ActiveSelf() ? "overlay:on" : "overlay:off"; }

private:
    // Needs a canvas group on the window's node, which the template adds before this component.
    std::string InputState() const { return CanvasGroup()->Interactable() ? "input:on" : "input:off"; }

    // The log and the group are borrowed, so both must outlive the window.
    HookLog& _log;
    const GroupDialog* _dialogs;
};

// Puts the recording dialog at the settings path, with or without an animator.
inline void RegisterRecordingSettings(Engine::TemplateRegistry& templates, Engine::FrameLoop& loop, HookLog& log,
                                      const GroupDialog& dialogs, bool withAnimator) {
    // The factory runs later, when the template is built. It holds loop, log and dialogs by
    // reference, so they must still exist then.
    templates.Register("Home/Settings", [&loop, &log, &dialogs, withAnimator] {
        auto root = std::make_unique<Engine::Image>("Settings");
        root->SetSize({600, 480});
        root->AddComponent<Engine::CanvasGroup>();
        if (withAnimator) root->AddComponent<Engine::Animator>(loop.Tweens()).AddWindowClips();
        root->AddComponent<RecordingSettings>(log, &dialogs).OnValidate();
        return root;
    });
}

}  // namespace Fundamental::GUI
