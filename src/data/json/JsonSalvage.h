#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/json/JsonCodec.h"

namespace Fundamental::Json {

// Reads a stored text as far as it goes, for the player's records: one bad
// byte must not hide everything after it. NaN and Infinity tokens read as
// null, a byte that is not UTF-8 inside a string as the Latin-1 letter it
// most likely is (elsewhere it is dropped), bytes after the record are
// ignored, and a text cut anywhere keeps every member read before the cut;
// objects the cut left open carry CUT_MARK (JsonCodec.h). A key met twice in one object is
// kept once, as `merge` decides (the first by default). Each of these is
// named in `problems`, so the stored text is kept aside.
class JsonSalvage {
public:
    // (key, first value, later value) -> the value kept.
    using Merge = std::function<Value(const std::string& key, Value first, Value later)>;

    // Null when nothing at all can be read. DecodeError only for text past
    // JsonLimits.
    static Value Read(std::string_view text, std::vector<std::string>& problems, const Merge& merge = {});

    static bool IsCut(const Value& j) { return Json::IsCut(j); }

    // The text with NaN / Infinity tokens as null and bytes that are not
    // UTF-8 mended as above; what was mended is added to `problems`.
    static std::string Mend(std::string_view text, std::vector<std::string>& problems);
};

}  // namespace Fundamental::Json
