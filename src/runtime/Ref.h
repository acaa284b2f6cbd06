#pragma once
#include <string>
#include <typeindex>

#include "data/TypeName.h"

namespace Libraries {

// Process-wide registry of single instances by class; the long-lived
// bridges register here and static facades find them. Not owning.
// Guarded by a lock, since facades look it up from worker threads too.
// Only for what the runtime's static requests must reach from any thread:
// the runner, caching and download bridges and the image decoder. Every
// other service is handed to whoever uses it, or bound in the container.
class Ref {
public:
    // A class is set once; setting it again throws and keeps the first value.
    template <class T>
    static void Set(T* value) {
        SetRaw(typeid(T), value, Fundamental::TypeName<T>());
    }

    // The value under T; if T was never set, logs and returns null.
    template <class T>
    static T* Find() {
        return static_cast<T*>(FindRaw(typeid(T), Fundamental::TypeName<T>()));
    }

    // Forgets T's value if it is `value` (an instance going away).
    template <class T>
    static void Remove(const T* value) {
        RemoveRaw(typeid(T), value);
    }

    // Forgets everything; for tests.
    static void Reset();

private:
    static void SetRaw(std::type_index type, void* value, const std::string& name);
    static void* FindRaw(std::type_index type, const std::string& name);
    static void RemoveRaw(std::type_index type, const void* value);
};

// Keeps a value in Ref for as long as this lives.
template <class T>
class RefEntry {
public:
    explicit RefEntry(T* value) : _value(value) { Ref::Set<T>(value); }
    RefEntry(const RefEntry&) = delete;
    RefEntry& operator=(const RefEntry&) = delete;
    ~RefEntry() { Ref::Remove<T>(_value); }

private:
    T* _value;
};

}  // namespace Libraries
