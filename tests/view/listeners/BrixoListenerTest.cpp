/*
 * Sends game events to listeners and checks two promises: a listener that throws has its failure
 * logged while the rest still hear the event, and the base listener does nothing except remember
 * the view from SetupGame. A counting listener writes to a shared log, so the order of calls can
 * be compared as one list. The base listener is tested against two real views, to tell the
 * remembered one from another.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/LogCapture.h"
#include "engine/FrameLoop.h"
#include "engine/ui/Scene.h"
#include "view/game/BrixoView.h"
#include "view/listeners/BrixoListener.h"
#include "view/theme/ThemeAsset.h"
#include "view/theme/ThemeSystem.h"

using namespace Fundamental::Game::Blocks::Listeners;
using ::Blocks::BrixoView;
using ::Blocks::CleanUpResult;

namespace {

// Two real game views side by side, neither with a game yet.
struct TwoViews {
    // The order matters: scene, themes and views are built from what is declared above them, and
    // are destroyed before it.
    Engine::FrameLoop loop;
    Engine::Scene scene{loop};
    ::Blocks::ThemeSystem themes{loop, ::Blocks::ThemeAsset::Defaults(), nullptr};
    BrixoView first{scene.Root(), loop, themes};
    BrixoView second{scene.Root(), loop, themes};
    BrixoView& First() { return first; }
    BrixoView& Second() { return second; }
};

// Hears clean-ups only; optionally fails while hearing them.
class CleanUpCounter : public BrixoListener {
public:
    CleanUpCounter(std::vector<std::string>& log, std::string name, int fails = 0)
        : _log(log), _name(std::move(name)), _fails(fails) {}
    void OnCleanUp(const CleanUpResult& result) override {
        // Logged before the throw, so a failing listener still leaves its entry.
        _log.push_back(_name + " " + std::to_string(result.Total()));
        if (_fails == 1) throw std::runtime_error("listener broke");
        // Not derived from std::exception, so a handler for that type alone would let it through.
        if (_fails == 2) throw 42;
    }

private:
    std::vector<std::string>& _log;
    std::string _name;
    int _fails;
};

CleanUpResult TwoLines() {
    CleanUpResult result;
    // Two rows are set, so Total is 2, the number in the expected log.
    result.rows = {true, false, true};
    return result;
}

}  // namespace

TEST(BrixoListenerDispatch, AFailingListenerDoesNotStopTheOthers) {
    std::vector<std::string> log;
    // The failing listeners stand first and third, each followed by a healthy one that must still
    // be called.
    CleanUpCounter first(log, "first", 1), second(log, "second"), third(log, "third", 2), fourth(log, "fourth");
    const std::vector<BrixoListener*> listeners = {&first, &second, &third, &fourth};
    const CleanUpResult result = TwoLines();
    // Capture starts before the dispatch, which writes the error lines.
    Engine::LogCapture lines;
    EXPECT_NO_THROW(BrixoListenerExt::Dispatch(listeners, [&](IBrixoListener& l) { l.OnCleanUp(result); }));
    EXPECT_EQ(log, (std::vector<std::string>{"first 2", "second 2", "third 2", "fourth 2"}));
    // Each dropped failure is one error line with its message.
    std::vector<std::string> errors;
    for (const auto& line : lines.Lines())
        if (line.level == Engine::LogLevel::Error) errors.push_back(line.text);
    EXPECT_EQ(errors, (std::vector<std::string>{"In-game listener failed, dropped - listener broke",
                                                "In-game listener failed, dropped - not a standard exception"}));
}

TEST(BrixoListenerDispatch, EmptyListCallsNothing) {
    int calls = 0;
    BrixoListenerExt::Dispatch(std::vector<BrixoListener*>{}, [&](IBrixoListener&) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(BrixoListener, BaseOnlyRemembersTheViewOfSetupGame) {
    TwoViews views;
    BrixoListener listener;
    EXPECT_EQ(listener.gameView, nullptr);
    EXPECT_EQ(listener.Game(), nullptr);
    listener.SetupGame(views.First());
    EXPECT_EQ(listener.gameView, &views.First());
    EXPECT_EQ(listener.Game(), nullptr);  // the view has not started a game

    // Everything else is ignored, including views other than the remembered one.
    ::Blocks::InsertCommand drop(1, 2, 3);
    EXPECT_NO_THROW({
        listener.InsertCommand(drop);
        listener.OnRejectInsertCommand(views.Second());
        listener.OnCleanUp(TwoLines());
        listener.EndGame(views.Second());
    });
    EXPECT_EQ(listener.gameView, &views.First());

    // A second SetupGame replaces the view; the first is not kept.
    listener.SetupGame(views.Second());
    EXPECT_EQ(listener.gameView, &views.Second());
}
