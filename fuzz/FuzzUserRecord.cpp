// A stored user record's text, as prefs.db may hold it after a crash, an
// older version or a hand edit: through the strict codec and the lenient
// loader. The first byte picks the record. Whatever the store kept must be
// written back as text the strict codec reads again, and a best never drops:
// not through bytes after a whole record, nor through a save.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "data/Data.h"
#include "data/json/JsonCodec.h"
#include "data/records/UserBlocks.h"
#include "data/storage/MemoryStorage.h"

namespace {

std::vector<std::string> UserKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, record] : Fundamental::Data::Users()) keys.push_back(key);
    return keys;
}

// Each mode's best and the total ("" is the total).
std::map<std::string, int64_t> Bests(const Blocks::UserBlocks& user) {
    std::map<std::string, int64_t> bests{{"", user.totalScore}};
    for (const auto& record : user.Records) bests.emplace(record.modeId, record.hightScore);
    return bests;
}

void NoneLower(const std::map<std::string, int64_t>& before, Blocks::UserBlocks after, const char* what) {
    for (const auto& [mode, best] : before) {
        const int64_t now = mode.empty() ? after.totalScore : after.HightScore(mode);
        if (now < best) {
            fprintf(stderr, "%s: %s %lld -> %lld\n", what, mode.c_str(), static_cast<long long>(best),
                    static_cast<long long>(now));
            BrixoFuzz::Broken("a best dropped");
        }
    }
}

// The bests as loaded from `text`; storage holds it as the stored record.
std::map<std::string, int64_t> LoadedBests(Fundamental::MemoryStorage& storage, const std::string& text) {
    Fundamental::Data::Reset();
    storage.DeleteAll();
    storage.SetString("Blocks_UserBlocks", text);
    Fundamental::Data::LoadUser();
    return Bests(*Fundamental::Data::Get<Blocks::UserBlocks>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Fundamental::Data;
    BrixoFuzz::QuietData();
    static const std::vector<std::string> keys = UserKeys();
    if (size < 1) return 0;
    const std::string& key = keys[data[0] % keys.size()];
    const std::string text = BrixoFuzz::Text(data + 1, size - 1);

    auto storage = std::make_shared<Fundamental::MemoryStorage>();
    Data::SetStorage(storage);
    Data::Reset();
    try {
        Data::Load(key, text);  // the strict codec, as remote values use it
    } catch (const std::exception&) {}
    Data::Reset();
    storage->SetString(key, text);
    const auto report = Data::LoadUser();
    const bool read = report.unreadable.empty();
    if (!read && storage->GetString(key + Data::UNREADABLE_SUFFIX, "") != text)
        BrixoFuzz::Broken("text not kept aside");

    // What was loaded must go back to text that reads again strictly.
    const std::string written = Data::Text(key);
    try {
        Data::Load(key, written);
    } catch (const std::exception& ex) {
        fprintf(stderr, "%s\n%s\n", written.c_str(), ex.what());
        BrixoFuzz::Broken("a loaded record was written as text that does not read back");
    }
    if (Data::Text(key) != written) BrixoFuzz::Broken("a record does not survive a second round trip");

    if (key == "Blocks_UserBlocks") {
        const auto loaded = LoadedBests(*storage, text);
        if (read) NoneLower(loaded, Blocks::UserBlocks(*Data::Get<Blocks::UserBlocks>()), "reload");
        // The first save writes over the stored text: it keeps every best it held.
        Data::Save(*Data::Get<Blocks::UserBlocks>());
        try {
            NoneLower(loaded, Fundamental::JsonExtension::To<Blocks::UserBlocks>(storage->GetString(key, "")), "save");
        } catch (const Fundamental::Json::DecodeError&) {
            BrixoFuzz::Broken("a saved record does not read back");
        }
        if (read)
            NoneLower(
                loaded,
                [&] {
                    LoadedBests(*storage, text + "\n}\x01garbage");
                    return *Data::Get<Blocks::UserBlocks>();
                }(),
                "bytes after the record");
    }
    Data::SetStorage(nullptr);
    return 0;
}
