#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Fundamental {

// What the analytics need from the window framework: a notice for every
// show request, before the window exists. The GUI (or an adapter over its
// OnShow event) implements it.
class IWindowEvents {
public:
    enum class WindowGroup { Scene, Dialog, Other };
    using SubscriptionId = std::uint64_t;
    // The window's class name (namespaces are fine) and the group it shows in.
    using ShowHandler = std::function<void(const std::string& windowName, WindowGroup group)>;

    virtual ~IWindowEvents() = default;
    virtual SubscriptionId SubscribeShow(ShowHandler handler) = 0;
    virtual void UnsubscribeShow(SubscriptionId id) = 0;
};

}  // namespace Fundamental
