#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "data/json/JsonCodec.h"
#include "data/json/JsonLimits.h"
#include "data/json/JsonSalvage.h"
#include "data/json/RecordFields.h"

namespace Fundamental {

// The stored text form of any record or list of records: compact JSON,
// enums by name, no type annotations.
class JsonExtension {
public:
    template <typename T>
    static std::string ToJson(const T& obj) {
        Json::Value j;
        Json::Write(j, obj);
        return Dump(j);
    }

    // A fresh T from text; Json::DecodeError when the text is not JSON or
    // does not fit T (a wrong type, an unknown enum name, a bad grid).
    template <typename T>
    static T To(const std::string& json) {
        T value{};
        From(Parse(json), value);
        return value;
    }

    // As much of a stored record as can be read: damaged text as far as
    // Json::JsonSalvage gets, then each field by Json::ReadLenient; what could
    // not be read is added to `problems`. Text with nothing readable in it,
    // or not an object at the top, is still a Json::DecodeError.
    template <typename T>
    static T ToLenient(const std::string& json, std::vector<std::string>& problems) {
        T value{};
        Json::Value j = Salvage<T>(json, problems);
        if (j.is_null()) {
            std::string why = "record: expected a record, found null";
            if (!problems.empty()) {
                why = "record: " + problems.back();
                problems.pop_back();
            }
            throw Json::DecodeError(why);
        }
        Json::ReadLenient(j, value, "", problems);
        return value;
    }

    // The parsed form of a stored text of T, salvaged and put right by
    // T's Json::TextRepair; null when nothing can be read.
    template <typename T>
    static Json::Value Salvage(const std::string& json, std::vector<std::string>& problems) {
        if constexpr (Json::TextRepair<T>::DEFINED) {
            Json::Value j = Json::JsonSalvage::Read(json, problems, Json::TextRepair<T>::Merge);
            Json::TextRepair<T>::Repair(j, problems);
            return j;
        } else {
            return Json::JsonSalvage::Read(json, problems);
        }
    }

    // The same for an already parsed value, e.g. one member of a document.
    template <typename T>
    static void From(const Json::Value& j, T& fresh) {
        if (j.is_null()) throw Json::DecodeError("record: expected a record, found null");
        Json::Read(j, fresh, "");
    }

    // Refuses text past Json::JsonLimits before the parser sees it.
    static Json::Value Parse(std::string_view json) {
        Json::JsonLimits::CheckText(json);
        try {
            return Json::Value::parse(json);
        } catch (const nlohmann::json::exception& ex) {
            throw Json::DecodeError(ex.what());
        }
    }

    // Text the player typed may not be valid UTF-8; it must not stop a save.
    // A value nested past Json::JsonLimits is a DecodeError, not a stack overflow.
    static std::string Dump(const Json::Value& j) {
        Json::JsonLimits::CheckValue(j);
        return j.dump(-1, ' ', false, Json::Value::error_handler_t::replace);
    }
};

}  // namespace Fundamental
