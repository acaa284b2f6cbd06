/*
 * Loads the game modes from a master document into a catalog that can be searched by id. Load
 * reads the file, decodes the list and checks each mode before copying it in; one bad mode rejects
 * the whole document. Find and Ids then work on the catalog's own copies.
 */
#include "ModeCatalog.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "data/Data.h"
#include "data/json/JsonExtension.h"
#include "data/storage/AssetsFolder.h"

namespace Blocks::Sim {

std::filesystem::path ModeCatalog::ShippedMaster() {
    return Fundamental::AssetsFolder::Find(BRIXO_ASSETS_DIR) / Fundamental::Data::DefaultMaster;
}

ModeCatalog ModeCatalog::Load(const std::filesystem::path& masterDocument) {
    std::ifstream in(masterDocument);
    if (!in) throw std::runtime_error("cannot read master document " + masterDocument.string());
    std::stringstream text;
    text << in.rdbuf();
    ModeCatalog catalog;
    try {
        const auto doc = Fundamental::JsonExtension::Parse(text.str());
        if (!doc.is_object() || !doc.contains("Blocks_MasterMode"))
            throw std::runtime_error("it has no \"Blocks_MasterMode\" list");
        Fundamental::DataList<MasterMode> modes;
        // The list holds its modes through pointers; the loop copies each mode out, so the catalog
        // does not depend on this local list.
        Fundamental::JsonExtension::From(doc["Blocks_MasterMode"], modes);
        for (const auto& mode : modes) {
            // Setup needs a timer; rings exist on the 10 by 10 board only.
            if (!mode->Timer) throw std::runtime_error("mode '" + mode->id + "' has no Timer");
            if (mode->Shape == Shape::QUAD && mode->sudoku)
                throw std::runtime_error("mode '" + mode->id + "' is a ring board with regions");
            catalog._modes.push_back(*mode);
        }
    } catch (const Fundamental::Json::DecodeError& e) {
        // Both handlers put the document's path in front, as the messages thrown above do not name
        // the file.
        throw std::runtime_error("master document " + masterDocument.string() + ": " + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("master document " + masterDocument.string() + ": " + e.what());
    }
    // Outside the try block, so the path is not added twice.
    if (catalog._modes.empty())
        throw std::runtime_error("master document " + masterDocument.string() + " has no modes");
    return catalog;
}

std::optional<MasterMode> ModeCatalog::Find(const std::string& id) const {
    for (const MasterMode& m : _modes)
        if (m.id == id) return m;
    return std::nullopt;
}

std::string ModeCatalog::Ids() const {
    std::string ids;
    // The separator goes before each id but the first: "a", "b" gives "a b".
    for (const MasterMode& m : _modes) ids += (ids.empty() ? "" : " ") + m.id;
    return ids;
}

}  // namespace Blocks::Sim
