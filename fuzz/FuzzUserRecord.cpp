// A stored user record's text, as prefs.db may hold it after a crash, an
// older version or a hand edit: through the strict codec and the lenient
// loader. The first byte picks the record. Whatever the store kept must be
// written back as text the strict codec reads again.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "data/Data.h"
#include "data/json/JsonCodec.h"
#include "data/storage/MemoryStorage.h"

namespace {

std::vector<std::string> UserKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, record] : Fundamental::Data::Users()) keys.push_back(key);
    return keys;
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
    Data::SetStorage(nullptr);
    return 0;
}
