#pragma once
#include <typeindex>
#include <vector>

#include "gui/WindowMeta.h"

namespace Fundamental::GUI {

// The window registry: every window class with its group and template
// path, built once on first use and read-only afterwards.
class Resources {
public:
    // Throws std::out_of_range for a class that is not registered.
    static const WindowMeta& FindMeta(std::type_index type);
    template <class T>
    static const WindowMeta& FindMeta() {
        return FindMeta(typeid(T));
    }
    // Every entry, in the order of registration.
    static const std::vector<WindowMeta>& All();

private:
    struct Table;
    static Table& GetTable();
    static void Registry(Table& table, const std::type_info& windowType, const std::type_info& groupType,
                         std::string path);
};

}  // namespace Fundamental::GUI
