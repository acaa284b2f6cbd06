#pragma once
#include <exception>
#include <functional>
#include <string>

#include "engine/Log.h"

namespace Libraries {

// Null-safe calls of callbacks. A callback without arguments may fail
// loudly: its exception reaches the caller. Callbacks with arguments are
// notifications whose failure must not break the notifier, so whatever they
// throw is dropped, with an error line that names it: a swallowed fault
// nobody hears of is a fault nobody mends.
class ActionExtensions {
public:
    static void Do(const std::function<void()>& action) {
        if (action) action();
    }

    template <class... Params, class... Args>
    requires(sizeof...(Params) >= 1 && sizeof...(Params) <= 4 &&
             sizeof...(Params) == sizeof...(Args)) static void Do(const std::function<void(Params...)>& action,
                                                                  Args&&... args) {
        if (!action) return;
        try {
            action(std::forward<Args>(args)...);
        } catch (const std::exception& ex) {
            Engine::Log::Error(std::string("Callback failed, dropped - ") + ex.what());
        } catch (...) {
            Engine::Log::Error("Callback failed, dropped - not a standard exception");
        }
    }
};

}  // namespace Libraries
