/*
 * Keeps the entries in a vector, in registration order, with a map from window type to vector
 * position beside it. Both lookups go through GetTable, whose static local is filled from
 * WindowTable::ForEach on the first call.
 */
#include "gui/Resources.h"

#include <stdexcept>
#include <unordered_map>

#include "data/TypeName.h"
#include "gui/windows/WindowTable.h"

namespace Fundamental::GUI {

struct Resources::Table {
    std::vector<WindowMeta> ordered;
    std::unordered_map<std::type_index, size_t> byType;
};

Resources::Table& Resources::GetTable() {
    static Table table = [] {
        Table t;
        WindowTable::ForEach(
            [&t]<class W, class G>(const char* path, const char*) { Registry(t, typeid(W), typeid(G), path); });
        return t;
    }();
    return table;
}

void Resources::Registry(Table& table, const std::type_info& windowType, const std::type_info& groupType,
                         std::string path) {
    // The size is read before the append, so it is the new entry's position: the third window gets
    // 2. For a repeated type emplace keeps the first position, so FindMeta returns the first entry
    // while All lists both.
    table.byType.emplace(windowType, table.ordered.size());
    table.ordered.emplace_back(windowType, groupType, std::move(path));
}

const WindowMeta& Resources::FindMeta(std::type_index type) {
    const Table& table = GetTable();
    auto it = table.byType.find(type);
    if (it == table.byType.end()) {
        throw std::out_of_range("No window registered for " + std::string(type.name()));
    }
    return table.ordered[it->second];
}

const std::vector<WindowMeta>& Resources::All() { return GetTable().ordered; }

}  // namespace Fundamental::GUI
