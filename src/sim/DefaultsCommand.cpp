/*
 * Builds the two default documents by running the given ones through the data store and writing
 * out what the store then holds. RunDefaults resets the store, applies the master document and
 * takes its text, then does the same for the user document. Both texts are complete before a file
 * is opened, so a bad input document leaves existing output alone. The store is shared by the
 * whole process, which is why it is reset between the steps and at the end.
 */
#include "DefaultsCommand.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <system_error>

#include "data/Data.h"

namespace Blocks::Sim {

namespace {

using Fundamental::Data;

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each member whose key is a record replaces that whole record, as a
// first start applies the document; others are named and left out.
void Apply(const std::filesystem::path& path, std::ostream& err) {
    // The `false` turns parse exceptions off: broken JSON yields a discarded value, which is no
    // object and so fails the next test.
    const auto document = nlohmann::ordered_json::parse(ReadText(path), nullptr, false);
    if (!document.is_object()) throw std::runtime_error(path.string() + " is not one JSON object");
    const auto keys = Data::Keys();
    for (const auto& [key, value] : document.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            err << fmt::format("brixo-sim: {}: {} is no record, left out\n", path.string(), key);
            continue;
        }
        try {
            // The error is rethrown with the file and key in front, since the record's own message
            // need not name them. Records applied before it stay in the store until RunDefaults
            // resets it.
            Data::Load(key, value.dump());
        } catch (const std::exception& e) {
            throw std::runtime_error(fmt::format("{}: {}: {}", path.string(), key, e.what()));
        }
    }
}

std::string Document(const Fundamental::DataMap& records) {
    // The ordered type keeps members as inserted, so the document follows the order of `records`;
    // plain nlohmann::json would sort the keys.
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const auto& [key, record] : records) document[key] = nlohmann::ordered_json::parse(Data::Text(key));
    return document.dump();
}

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    // This needs both folders to exist. An output folder that is yet to be created is judged by
    // its resolved path instead.
    if (std::filesystem::equivalent(a, b, error)) return true;
    return std::filesystem::weakly_canonical(a, error).lexically_normal() ==
           std::filesystem::weakly_canonical(b, error).lexically_normal();
}

}  // namespace

int RunDefaults(const DefaultsRequest& request, std::ostream& out, std::ostream& err) {
    // Tested before the store or the disk is touched, so a refusal changes nothing.
    if (!request.assets.empty() && !request.overAssets && SameFolder(request.out, request.assets)) {
        err << fmt::format(
            "brixo-sim: {} is the shipped assets folder; pass --over-assets to write the game's own defaults\n",
            request.out.string());
        return 2;
    }
    try {
        Data::Reset();
        Apply(request.master, err);
        const std::string master = Document(Data::Masters());
        // The user document starts from the records' own defaults, as on a first start.
        Data::Reset();
        if (!request.user.empty()) Apply(request.user, err);
        const std::string user = Document(Data::Users());
        Data::Reset();

        std::error_code error;
        // A failure is not reported here; it shows when the file below cannot be written.
        std::filesystem::create_directories(request.out, error);
        for (const auto& [name, text] : {std::pair{Data::DefaultMaster, master}, std::pair{Data::DefaultUser, user}}) {
            const std::filesystem::path path = request.out / name;
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file << text;
            // Flushing also fails when the open or the write failed, so this one test covers all
            // three.
            if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
            out << fmt::format("{} ({} bytes)\n", path.string(), text.size());
        }
        return 0;
    } catch (const std::exception& e) {
        Data::Reset();
        err << "brixo-sim: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace Blocks::Sim
