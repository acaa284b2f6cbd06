/*
 * Turns a screen name into its path through a map filled from Alls on the first call, so a screen
 * missing from Alls has no path.
 */
#include "gui/widgets/Contexts.h"

#include <map>

namespace Fundamental::GUI {

std::string Contexts::Path(const std::string& name) {
    static const std::map<std::string, std::string> paths = [] {
        std::map<std::string, std::string> table;
        for (const char* entry : Alls) table.emplace(entry, entry);
        return table;
    }();
    auto it = paths.find(name);
    return it == paths.end() ? std::string() : it->second;
}

}  // namespace Fundamental::GUI
