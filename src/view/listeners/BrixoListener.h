#pragma once
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "view/listeners/IBrixoListener.h"

namespace Blocks {
class BrixoGame;
}

namespace Fundamental::Game::Blocks::Listeners {

// Base of in-game listeners: everything is a no-op except remembering the
// view. A listener that overrides SetupGame calls this one first.
class BrixoListener : public IBrixoListener {
public:
    ::Blocks::BrixoView* gameView = nullptr;

    // The current game of that view, or null before SetupGame.
    ::Blocks::BrixoGame* Game() const;

    void SetupGame(::Blocks::BrixoView& view) override { gameView = &view; }
    void OnCleanUp(const ::Blocks::CleanUpResult&) override {}
    void InsertCommand(const ::Blocks::InsertCommand&) override {}
    void EndGame(::Blocks::BrixoView&) override {}
    void OnRejectInsertCommand(::Blocks::BrixoView&) override {}
    void OnScoreChanged(int32_t, int32_t) override {}
};

struct BrixoListenerExt {
    // Calls func on every listener in order; one listener's failure is
    // dropped, with an error line, so the others still hear it.
    template <typename L>
    static void Dispatch(const std::vector<L*>& listeners, const std::function<void(IBrixoListener&)>& func) {
        for (L* listener : listeners) {
            try {
                func(*listener);
            } catch (const std::exception& ex) {
                Engine::Log::Error(std::string("In-game listener failed, dropped - ") + ex.what());
            } catch (...) {
                Engine::Log::Error("In-game listener failed, dropped - not a standard exception");
            }
        }
    }
};

}  // namespace Fundamental::Game::Blocks::Listeners
