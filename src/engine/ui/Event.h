#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A multicast event: several listeners, each removable by the id Add gave.
// Listeners added or removed while the event runs take effect next time.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id Add(Handler handler) {
        const Id id = ++_nextId;
        _handlers.emplace_back(id, std::move(handler));
        return id;
    }
    void Remove(Id id) {
        std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
    }
    void Clear() { _handlers.clear(); }
    int Count() const { return static_cast<int>(_handlers.size()); }

    void Invoke(Args... args) const {
        const auto handlers = _handlers;  // a listener may remove itself
        for (const auto& [id, handler] : handlers) {
            if (handler) handler(args...);
        }
    }

private:
    std::vector<std::pair<Id, Handler>> _handlers;
    Id _nextId = 0;
};

}  // namespace Engine
