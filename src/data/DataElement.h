#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "game/records/Multiable.h"

namespace Fundamental {

// A list record: instances are shared so that one handed out stays valid
// while the list grows.
template <typename T>
using DataList = std::vector<std::shared_ptr<T>>;

// One registry entry.
struct DataElement {
    // std::shared_ptr<T>, or std::shared_ptr<DataList<T>> for a list record.
    std::any data;
    // Text to a fresh `data`; throws Json::DecodeError.
    std::function<std::any(const std::string&)> load;
    // As much of the text as can be read; what could not be read is named in
    // the vector. Throws Json::DecodeError only when nothing can be read.
    std::function<std::any(const std::string&, std::vector<std::string>&)> loadLenient;
    // Before a write: takes what the stored text must not lose (the best
    // scores another copy of the game stored). Empty for most records.
    std::function<void(const std::any&, const std::string&)> readBack;
    // The record class; for a list record its element class.
    std::type_index type = typeid(void);
    bool iMaster = false;

    // C++ has no reflective writer, so each entry carries its own.
    std::function<std::string(const std::any&)> text;
    // The record `data` holds, for identity tests; null for a list.
    std::function<const Blocks::IData*(const std::any&)> record;
    std::string typeName;  // bare class name, for log lines
};

}  // namespace Fundamental
