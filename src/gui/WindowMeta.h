#pragma once
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Fundamental::GUI {

// One registry entry: which window class, which group shows it, and where
// its template lives. Compared by value.
class WindowMeta {
public:
    WindowMeta(const std::type_info& window, const std::type_info& group, std::string path);

    std::type_index windowType;
    std::type_index groupType;
    std::string path;

    // The simple class name of the window ("ConfirmDialog").
    const std::string& Name() const { return _name; }

    friend bool operator==(const WindowMeta& a, const WindowMeta& b) {
        return a.windowType == b.windowType && a.groupType == b.groupType && a.path == b.path;
    }

private:
    std::string _name;
};

}  // namespace Fundamental::GUI
