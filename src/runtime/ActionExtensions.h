#pragma once
#include <functional>

namespace Libraries {

// Null-safe calls of callbacks. A callback without arguments may fail
// loudly: its exception reaches the caller. Callbacks with arguments are
// notifications whose failure must not break the notifier, so whatever they
// throw is dropped, without a log line.
class ActionExtensions {
public:
    static void Do(const std::function<void()>& action) {
        if (action) action();
    }

    template <class... Params, class... Args>
        requires(sizeof...(Params) >= 1 && sizeof...(Params) <= 4 &&
                 sizeof...(Params) == sizeof...(Args))
    static void Do(const std::function<void(Params...)>& action, Args&&... args) {
        if (!action) return;
        try {
            action(std::forward<Args>(args)...);
        } catch (...) {
            // Dropped on purpose, see above.
        }
    }
};

}  // namespace Libraries
