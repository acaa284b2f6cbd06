/*
 * Keeps the console's commands in one vector and searches it by name to register or run, by id to
 * remove. Register refuses an empty or taken name and returns the id that the owner later hands to
 * Unregister.
 */
#include "runtime/DebugCommands.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/Log.h"

namespace Libraries {

DebugCommands::Id DebugCommands::Register(std::string name, std::string help, std::function<void()> run) {
    if (name.empty()) throw std::invalid_argument("A console command needs a name");
    if (std::ranges::any_of(_commands, [&name](const Command& each) { return each.name == name; }))
        throw std::invalid_argument("Console command " + name + " is already registered");
    // Counted up before use, so the first id is 1, and 0 stays a Command's unregistered default.
    const Id id = ++_nextId;
    _commands.push_back({id, std::move(name), std::move(help), std::move(run)});
    return id;
}

void DebugCommands::Unregister(Id id) {
    std::erase_if(_commands, [id](const Command& each) { return each.id == id; });
}

bool DebugCommands::Run(const std::string& name) {
    auto it = std::ranges::find_if(_commands, [&name](const Command& each) { return each.name == name; });
    if (it == _commands.end()) {
        Engine::Log::Warning("Console: no command " + name);
        return false;
    }
    // A copy: the command may unregister itself (or others) while it runs.
    const std::function<void()> run = it->run;
    Engine::Log::Info("Console: " + name);
    try {
        if (run) run();
    } catch (const std::exception& error) {
        Engine::Log::Error("Console: " + name + " failed: " + error.what());
    }
    // True means the command was found, even if it had no action or threw a standard exception.
    return true;
}

}  // namespace Libraries
