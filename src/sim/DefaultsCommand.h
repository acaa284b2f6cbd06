#pragma once
#include <filesystem>
#include <iosfwd>

namespace Blocks::Sim {

// `brixo-sim defaults`: what a first start makes of the default documents
// (the records' own defaults, each whole record the documents hold laid
// over them), written back as DefaultMaster.json and DefaultUser.json in
// `out`, compact and in the records' order. The shipped assets folder is
// written only when `overAssets` says so. Status 0 when both are written,
// 2 for an unreadable document or a folder that cannot take them.
struct DefaultsRequest {
    std::filesystem::path master;  // read: the master document
    std::filesystem::path user;    // read: the user document; none: the records' defaults
    std::filesystem::path out;
    std::filesystem::path assets;  // the shipped assets folder, kept unless overAssets
    bool overAssets = false;
};

int RunDefaults(const DefaultsRequest& request, std::ostream& out, std::ostream& err);

}  // namespace Blocks::Sim
