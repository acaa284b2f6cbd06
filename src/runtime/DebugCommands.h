#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Libraries {

// The developer console's commands: any subsystem registers named actions
// here, the console overlay lists them and runs one by name. Main thread.
class DebugCommands {
public:
    using Id = std::uint64_t;
    struct Command {
        Id id = 0;
        std::string name;
        std::string help;
        std::function<void()> run;
    };

    // A name is taken once: registering it again throws std::invalid_argument.
    Id Register(std::string name, std::string help, std::function<void()> run);
    // Unknown ids are ignored, so owners can unregister in their destructors.
    void Unregister(Id id);
    // False for an unknown name. A command that throws is logged, not passed on:
    // a developer tool must not take the game down.
    bool Run(const std::string& name);
    // In order of registration.
    const std::vector<Command>& List() const { return _commands; }

private:
    std::vector<Command> _commands;
    Id _nextId = 0;
};

}  // namespace Libraries
