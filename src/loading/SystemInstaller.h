#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Container.h"

namespace Fundamental {

// Owns the long-lived services and binds each, under one class, into the
// container that hands them to windows and components. Services are added
// in dependency order (a later one may take an earlier one in its
// constructor); Install binds those not bound yet, in the order added.
// Services are unbound and destroyed in the reverse order; the container
// must outlive the installer.
class SystemInstaller {
public:
    explicit SystemInstaller(Engine::Container& container) : _container(container) {}
    SystemInstaller(const SystemInstaller&) = delete;
    SystemInstaller& operator=(const SystemInstaller&) = delete;
    ~SystemInstaller();

    // Bound is the class others resolve it by: its own, or an interface.
    template <class Bound, class T = Bound>
    T& Add(std::unique_ptr<T> system, std::string name) {
        T& ref = *system;
        Bound& bound = ref;
        _systems.push_back({std::move(name), std::make_unique<Owned<T>>(std::move(system)),
                            [&bound](Engine::Container& container) { container.Bind<Bound>(bound); },
                            [](Engine::Container& container) { container.Unbind<Bound>(); }, false});
        return ref;
    }

    // Logs "Bind <name>" and binds, for each service added since the last
    // call. Binding a class twice throws (one instance per class).
    void Install();

    Engine::Container& Container() { return _container; }

private:
    struct Holder {
        virtual ~Holder() = default;
    };
    template <class T>
    struct Owned final : Holder {
        explicit Owned(std::unique_ptr<T> v) : value(std::move(v)) {}
        std::unique_ptr<T> value;
    };
    struct System {
        std::string name;
        std::unique_ptr<Holder> owner;
        std::function<void(Engine::Container&)> bind;
        std::function<void(Engine::Container&)> unbind;
        bool bound = false;
    };

    Engine::Container& _container;
    std::vector<System> _systems;
};

}  // namespace Fundamental
