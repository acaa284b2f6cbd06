/*
 * Decides when the first screen may open and which game it opens. Run is a routine that waits for
 * the player's data, then for the version steps, and may hold the first screen back behind a
 * notice window. FirstGame reads the same records, so it needs them loaded.
 */
#include "app/Boot.h"

#include <memory>

#include "data/Data.h"
#include "data/records/MasterTutorial.h"
#include "data/records/UserBlocks.h"
#include "engine/Log.h"
#include "game/board/MasterMode.h"
#include "engine/Wait.h"
#include "gui/windows/GDPR.h"

namespace App {

bool Boot::FirstRunTutorialDue() { return Blocks::MasterTutorial::FirstRunDue() != nullptr; }

std::optional<Blocks::GameArgument> Boot::FirstGame(const std::optional<std::string>& mode) {
    Blocks::GameArgument argument = Blocks::GameArgument::Default();
    // A due first-run tutorial wins over a saved game, which stays stored
    // for later; its id is the mode it teaches.
    if (!mode)
        if (const auto tutorial = Blocks::MasterTutorial::FirstRunDue())
            if (Fundamental::Data::Find<Blocks::MasterMode>(tutorial->id))
                return Blocks::GameArgument::Tutorial(tutorial->id);
    if (mode) {
        if (!Fundamental::Data::Find<Blocks::MasterMode>(*mode)) return std::nullopt;
        argument.modeId = *mode;
    }
    auto user = Fundamental::Data::Get<Blocks::UserBlocks>();
    // No saved game: the named mode, or the default, starts afresh.
    if (!user || !user->backupGame) return argument;
    const std::string& saved = user->backupGame->modeId;
    if (!Fundamental::Data::Find<Blocks::MasterMode>(saved)) {
        Engine::Log::Error("Saved game of unknown mode '" + saved + "' dropped");
        user->CleanBackupGame();
        return argument;
    }
    if (mode && *mode != saved) return argument;  // kept until the new game replaces it
    argument.modeId = saved;
    // The mode and the backup are set together, so a backup goes out only with the mode it was
    // saved in.
    argument.backup = user->backupGame;
    return argument;
}

Engine::Routine Boot::Run(Fundamental::DataBehaviour& data, Fundamental::ProcessUpdate& versions,
                          Fundamental::GUI::GUI& gui, std::function<void()> afterNotice, bool notice) {
    co_await Engine::Wait::Frame();
    auto loaded = [&data] { return data.IsUserLoaded(); };
    co_await Engine::Wait::Until(loaded);
    auto processed = [&versions] { return versions.IsFinished(); };
    co_await Engine::Wait::Until(processed);
    if (!notice || !FirstRunTutorialDue()) {
        if (afterNotice) afterNotice();
        co_return;
    }
    // The listener shares ownership of the flag, so it can still write to it if the window hides
    // after this routine is gone. The condition below needs just the raw pointer, because the
    // routine's own frame keeps the flag alive during the wait.
    auto hidden = std::make_shared<bool>(false);
    auto builder = gui.Show<Fundamental::GUI::GDPR>();
    builder->EventHide.Add([hidden] { *hidden = true; });
    auto done = [flag = hidden.get()] { return *flag; };
    co_await Engine::Wait::Until(done);
    if (afterNotice) afterNotice();
}

}  // namespace App
