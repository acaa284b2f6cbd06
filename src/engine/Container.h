#pragma once
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "data/TypeName.h"

namespace Engine {

class Container;

// An object that wants its services handed over after it is made.
template <class T>
concept Injectable = requires(T& object, Container& container) {
    object.Inject(container);
};

// One instance per class, looked up by that class. The class is the key,
// so a service may be bound under its interface: Bind<IAds>(desktopAds).
// Objects receive their services when they are made: through their
// constructor (Create<T, Deps...>) and/or an `Inject(Container&)` member.
class Container {
public:
    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container();

    // Binds an instance the caller keeps alive.
    template <class T>
    void Bind(T& instance) {
        Add(typeid(T), &instance, Fundamental::TypeName<T>());
    }

    // Binds an instance the container owns; owned ones are destroyed in the
    // reverse order of binding.
    template <class T>
    T& Bind(std::unique_ptr<T> instance) {
        T& ref = *instance;
        Add(typeid(T), &ref, Fundamental::TypeName<T>());
        _owned.push_back(std::make_unique<Owned<T>>(std::move(instance)));
        return ref;
    }

    template <class T>
    void Unbind() {
        Remove(typeid(T));
    }

    template <class T>
    bool IsBound() const {
        return _bindings.contains(typeid(T));
    }

    // The instance bound under T, or null.
    template <class T>
    T* TryResolve() const {
        auto it = _bindings.find(typeid(T));
        return it == _bindings.end() ? nullptr : static_cast<T*>(it->second);
    }

    // The instance bound under T; a missing binding is a programming error.
    template <class T>
    T& Resolve() const {
        if (T* instance = TryResolve<T>()) return *instance;
        throw std::out_of_range("Container has no binding for " + Fundamental::TypeName<T>());
    }

    template <class T>
    void Inject(T& object) {
        if constexpr (Injectable<T>) object.Inject(*this);
    }

    // Makes a T from the resolved Deps (T(Deps&...)); with no Deps, from the
    // container itself if T takes one, else by default. Then injects it.
    template <class T, class... Deps>
    std::unique_ptr<T> Create() {
        std::unique_ptr<T> object;
        if constexpr (sizeof...(Deps) == 0 && std::is_constructible_v<T, Container&>) {
            object = std::make_unique<T>(*this);
        } else {
            object = std::make_unique<T>(Resolve<Deps>()...);
        }
        Inject(*object);
        return object;
    }

private:
    struct Holder {
        virtual ~Holder() = default;
        virtual const void* Address() const = 0;
    };
    template <class T>
    struct Owned final : Holder {
        explicit Owned(std::unique_ptr<T> v) : value(std::move(v)) {}
        const void* Address() const override { return value.get(); }
        std::unique_ptr<T> value;
    };

    void Add(std::type_index type, void* instance, const std::string& name);
    void Remove(std::type_index type);

    std::unordered_map<std::type_index, void*> _bindings;
    std::vector<std::unique_ptr<Holder>> _owned;
};

}  // namespace Engine
