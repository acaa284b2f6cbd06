/*
 * Binds services front to back and removes them back to front, with the bound flag recording how
 * far each got.
 */
#include "loading/SystemInstaller.h"

#include "engine/Log.h"

namespace Fundamental {

SystemInstaller::~SystemInstaller() {
    // Later services may hold references to earlier ones.
    while (!_systems.empty()) {
        if (_systems.back().bound) _systems.back().unbind(_container);
        _systems.pop_back();
    }
}

void SystemInstaller::Install() {
    for (auto& system : _systems) {
        if (system.bound) continue;
        Engine::Log::Info("Bind " + system.name);
        system.bind(_container);
        // Set only after bind returns, so a service whose bind threw is not unbound later.
        system.bound = true;
    }
}

}  // namespace Fundamental
