// A saved game being resumed: the player record's text is loaded as at
// start-up; a saved game that survives the checks is resumed into a game of
// its mode the way the set-up view does, and played on for a few moves.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "data/records/UserBlocks.h"
#include "data/storage/MemoryStorage.h"
#include "game/flow/BrixoCommands.h"
#include "game/flow/BrixoGame.h"
#include "game/flow/BrixoStates.h"
#include "game/flow/NextStates.h"
#include "game/fsm/Interfaces.h"
#include "sim/ModeCatalog.h"
#include "view/game/SetupView.h"

namespace {

using namespace Blocks;

// Puts the input in memory storage as the user record, loads it and starts a game in the saved
// mode. Resumer listens to that game: when the setup state finishes, it fills the game from the
// snapshot and redirects the next state, so it must be attached before Initialized is called. The
// entry point then tries up to six moves while the game is in its playing state. Resumer holds
// references only, so the game and the snapshot must outlive it.
struct Resumer : Fundamental::Game::IGameListener {
    BrixoGame& game;
    const BrixoGame::RawData& snapshot;
    bool resumed = false;
    Resumer(BrixoGame& g, const BrixoGame::RawData& s) : game(g), snapshot(s) { game.AddListener(this); }
    void OnInitialized(Fundamental::Game::IGame&) override {}
    void OnStateEnter(Fundamental::Game::IGame&, Fundamental::Game::IState&) override {}
    void OnStateUpdate(Fundamental::Game::IGame&, Fundamental::Game::IState&) override {}
    void OnStateFinish(Fundamental::Game::IGame&, Fundamental::Game::IState& state,
                       const Fundamental::Game::Args&) override {
        if (&state != game.setup.get()) return;
        std::string why;
        // A refused snapshot returns before Fill, and the game goes on from setup without it.
        if (!Blocks::SetupView::CanRestore(snapshot, game, why)) return;
        snapshot.Fill(game);
        game.setup->SetNextState(
            std::make_shared<CleanUpNextState>(game.playing.get(), game.addGeometric.get(), game.revive.get()));
        resumed = true;
    }
    void OnExecute(Fundamental::Game::IGame&, Fundamental::Game::ICommand&) override {}
};

const std::map<std::string, MasterMode>& Modes() {
    // Loaded once per process and reused for every input.
    static const std::map<std::string, MasterMode> modes = [] {
        std::map<std::string, MasterMode> byId;
        const auto catalog = Sim::ModeCatalog::Load(std::string(BRIXO_ASSETS_DIR) + "/DefaultMaster.json");
        for (const auto& mode : catalog.Modes()) byId[mode.id] = mode;
        return byId;
    }();
    return modes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Fundamental::Data;
    BrixoFuzz::QuietData();
    // New storage per input means that text stored by an earlier one is not found here.
    auto storage = std::make_shared<Fundamental::MemoryStorage>();
    Data::SetStorage(storage);
    Data::Reset();
    // The text has to be in place before LoadUser, which reads the user record from this storage.
    storage->SetString("Blocks_UserBlocks", BrixoFuzz::Text(data, size));
    Data::LoadUser();
    const auto user = Data::Get<UserBlocks>();
    if (!user->backupGame) return 0;
    // A mode id missing from the catalog has no rules to play by, so the input ends here.
    const auto mode = Modes().find(user->backupGame->modeId);
    if (mode == Modes().end()) return 0;

    BrixoGame game;
    game.masterMode = mode->second;
    // A fixed seed lets a failing input repeat the same way.
    game.Seed(7);
    Resumer resumer(game, *user->backupGame);
    game.Initialized();
    // A resumed game must take moves like any other.
    for (int move = 0; move < 6 && game.CurrentState() == game.playing.get(); ++move) {
        bool placed = false;
        // Takes the first legal spot by slot, then row, then column; testing placed in each loop
        // condition leaves all three loops at once.
        for (int slot = 0; slot < static_cast<int>(game.nextGeometrics.size()) && !placed; ++slot)
            for (int y = 0; y < game.board.Cells().Height() && !placed; ++y)
                for (int x = 0; x < game.board.Cells().Width() && !placed; ++x) {
                    InsertCommand command(slot, x, y);
                    if (!game.IsValidate(command)) continue;
                    game.Execute(command);
                    placed = true;
                }
        // With no legal spot left, further passes would find none either.
        if (!placed) break;
    }
    Data::SetStorage(nullptr);
    return 0;
}
