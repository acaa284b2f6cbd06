#pragma once
#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "data/DataElement.h"
#include "data/TypeName.h"
#include "data/json/JsonExtension.h"
#include "data/log/ILogger.h"
#include "data/storage/IKeyValueStorage.h"
#include "game/records/Multiable.h"

namespace Fundamental {

// Key and record, in registration order.
using DataMap = std::vector<std::pair<std::string, std::any>>;

// The one registry of every master and user record, reached by class (and
// by id for list records). Main thread only. Loads replace whole instances:
// fetch a record again after a load instead of keeping an old pointer.
class Data {
public:
    static constexpr const char* DefaultMaster = "DefaultMaster.json";
    static constexpr const char* DefaultUser = "DefaultUser.json";

    // Registers the 24 records of the game, each with a fresh default.
    static void Init();
    // Clear then Init: the state of a fresh start, for start-up and tests.
    static void Reset();
    static void Clear();

    // A record kept as one instance; replacing a key keeps its place.
    template <typename T>
    static void Regis(const std::string& key, std::shared_ptr<T> dataValue);
    // A list record; T is the element class.
    template <typename T>
    static void Regis(const std::string& key, std::shared_ptr<DataList<T>> dataValue);

    // The first entry whose type is exactly this one, or null.
    static const DataElement* Find(std::type_index type);

    // The record of class T, or null when T is not registered as one record.
    template <typename T>
    static std::shared_ptr<T> Get();
    // The first instance with this id; a default one under that id is
    // appended (not saved) when there is none. Null when T is not a list record.
    template <typename T>
    static std::shared_ptr<T> Get(const std::string& id);
    // The same lookup without creating anything.
    template <typename T>
    static std::shared_ptr<T> Find(const std::string& id);
    // The live list of a list record, or null.
    template <typename T>
    static std::shared_ptr<DataList<T>> Alls();

    // Parses value into a fresh record for key; nothing for an empty value.
    // Throws Json::DecodeError on bad text, std::invalid_argument for a key
    // that is not registered.
    static void Load(const std::string& key, const std::string& value);
    // Installs an already decoded record; null changes nothing.
    template <typename T>
    static void Load(std::shared_ptr<T> value);
    template <typename T>
    static void Load(std::shared_ptr<DataList<T>> value);

    // What LoadUser found: the user keys with a stored value, and those of
    // them that could not be read whole.
    struct UserLoad {
        std::vector<std::string> stored;
        std::vector<std::string> unreadable;
    };
    // Suffix of the row that keeps a stored text which could not be read
    // whole, before any save replaces it.
    static constexpr const char* UNREADABLE_SUFFIX = ".unreadable";

    // Every user record from storage, each read as far as it can be: a field
    // that does not fit keeps its default and the others their stored values;
    // text that is not a record at all leaves the record at its defaults.
    // Either way an error line names the record and its stored text is kept
    // under `<key>.unreadable` first, so nothing is lost for good.
    static UserLoad LoadUser();
    // Saves return true once the text is durably stored.
    static bool SaveAll();
    static bool Save(const Blocks::IUserData& userData);
    template <typename T>
    static bool Save();
    // After a save answered false: whether the storage holds the text back
    // until the file takes writes again (and has said so once itself),
    // instead of having lost it. Callers then need not report it again.
    static bool SaveHeldBack();
    // The one way to store a changed record: saves it, and when the text is
    // neither stored nor held back by the storage for its next save, logs
    // that once, until a save succeeds again. Whether it was stored.
    static bool SaveRecord(const Blocks::IUserData& record);
    template <typename T>
    static bool SaveRecord() {
        return Reported(Save<T>(), [] { return TypeName<T>(); });
    }

    // Whether a stored text of the user record under key reads whole.
    static bool ReadsWhole(const std::string& key, const std::string& text);
    // What the player is to hear about the storage at start (a restore from
    // the last good copy), or empty.
    static void SetStorageNotice(std::string notice);
    static const std::string& StorageNotice();

    static DataMap Masters();
    static DataMap Users();
    static std::vector<std::string> Keys();
    // The stored text form of the record under key.
    static std::string Text(const std::string& key);

    static void SetAssetsPath(std::filesystem::path path);
    static std::filesystem::path PathDefaultMaster();
    static std::filesystem::path PathDefaultUser();

    // An in-memory storage and a stderr logger until these are called.
    static void SetStorage(std::shared_ptr<IKeyValueStorage> storage);
    static IKeyValueStorage& Storage();
    static void SetLogger(std::shared_ptr<ILogger> logger);
    static ILogger& Log();
    static std::shared_ptr<ILogger> SharedLog();

private:
    using Entries = std::vector<std::pair<std::string, DataElement>>;
    struct State;
    static State& S();
    // The entries, filled by Init on first use.
    static Entries& Elements();
    static DataElement* FindMutable(std::type_index type);
    static void Put(const std::string& key, DataElement element);
    static bool Write(const std::string& key, const DataElement& element);
    static void LogCreate(const std::string& typeName, const std::string& id);
    static void LogNotFound(const std::string& typeName);
    static void KeepAside(const std::string& key, const std::string& value);
    // `record` names it, asked only when a failure is told.
    static bool Reported(bool stored, const std::function<std::string()>& record);
};

template <typename T>
void Data::Regis(const std::string& key, std::shared_ptr<T> dataValue) {
    static_assert(std::is_base_of_v<Blocks::IData, T>, "records carry IData");
    DataElement element;
    element.data = std::move(dataValue);
    element.load = [](const std::string& text) -> std::any { return std::make_shared<T>(JsonExtension::To<T>(text)); };
    element.loadLenient = [](const std::string& text, std::vector<std::string>& problems) -> std::any {
        return std::make_shared<T>(JsonExtension::ToLenient<T>(text, problems));
    };
    if constexpr (requires(T & t, const std::string& stored) { t.KeepStoredBests(stored); }) {
        element.readBack = [](const std::any& data, const std::string& stored) {
            if (const auto& record = std::any_cast<const std::shared_ptr<T>&>(data)) record->KeepStoredBests(stored);
        };
    }
    element.type = typeid(T);
    element.iMaster = std::is_base_of_v<Blocks::IMasterData, T>;
    element.text = [](const std::any& data) {
        const auto& record = std::any_cast<const std::shared_ptr<T>&>(data);
        return record ? JsonExtension::ToJson(*record) : std::string("null");
    };
    element.record = [](const std::any& data) -> const Blocks::IData* {
        return std::any_cast<const std::shared_ptr<T>&>(data).get();
    };
    element.typeName = TypeName<T>();
    Put(key, std::move(element));
}

template <typename T>
void Data::Regis(const std::string& key, std::shared_ptr<DataList<T>> dataValue) {
    static_assert(std::is_base_of_v<Blocks::IData, T> && std::is_base_of_v<Blocks::IMultiable, T>,
                  "list records carry IData and an Id");
    DataElement element;
    element.data = std::move(dataValue);
    element.load = [](const std::string& text) -> std::any {
        return std::make_shared<DataList<T>>(JsonExtension::To<DataList<T>>(text));
    };
    element.loadLenient = [](const std::string& text, std::vector<std::string>& problems) -> std::any {
        return std::make_shared<DataList<T>>(JsonExtension::ToLenient<DataList<T>>(text, problems));
    };
    element.type = typeid(T);
    element.iMaster = std::is_base_of_v<Blocks::IMasterData, T>;
    element.text = [](const std::any& data) {
        const auto& list = std::any_cast<const std::shared_ptr<DataList<T>>&>(data);
        return list ? JsonExtension::ToJson(*list) : std::string("null");
    };
    element.record = [](const std::any&) -> const Blocks::IData* { return nullptr; };
    element.typeName = TypeName<T>();
    Put(key, std::move(element));
}

template <typename T>
std::shared_ptr<T> Data::Get() {
    const DataElement* element = Find(typeid(T));
    if (element == nullptr) return nullptr;
    const auto* record = std::any_cast<std::shared_ptr<T>>(&element->data);
    return record != nullptr ? *record : nullptr;
}

template <typename T>
std::shared_ptr<T> Data::Find(const std::string& id) {
    auto list = Alls<T>();
    if (!list) return nullptr;
    for (const auto& item : *list)
        if (item && item->Id() == id) return item;
    return nullptr;
}

template <typename T>
std::shared_ptr<T> Data::Get(const std::string& id) {
    auto list = Alls<T>();
    if (!list) {
        LogNotFound(TypeName<T>());
        return nullptr;
    }
    if (auto found = Find<T>(id)) return found;
    LogCreate(TypeName<T>(), id);
    auto created = std::make_shared<T>();
    created->SetId(id);
    list->push_back(created);
    return created;
}

template <typename T>
std::shared_ptr<DataList<T>> Data::Alls() {
    const DataElement* element = Find(typeid(T));
    if (element == nullptr) return nullptr;
    const auto* list = std::any_cast<std::shared_ptr<DataList<T>>>(&element->data);
    return list != nullptr ? *list : nullptr;
}

template <typename T>
void Data::Load(std::shared_ptr<T> value) {
    if (!value) return;
    DataElement* element = FindMutable(typeid(T));
    if (element == nullptr || std::any_cast<std::shared_ptr<T>>(&element->data) == nullptr) {
        LogNotFound(TypeName<T>());
        return;
    }
    element->data = std::move(value);
}

template <typename T>
void Data::Load(std::shared_ptr<DataList<T>> value) {
    if (!value) return;
    DataElement* element = FindMutable(typeid(T));
    if (element == nullptr || std::any_cast<std::shared_ptr<DataList<T>>>(&element->data) == nullptr) {
        LogNotFound(TypeName<T>());
        return;
    }
    element->data = std::move(value);
}

template <typename T>
bool Data::Save() {
    static_assert(std::is_base_of_v<Blocks::IUserData, T>, "master records are never written to the device");
    bool wrote = false;
    bool stored = true;
    for (const auto& [key, element] : Elements()) {
        if (element.type != typeid(T)) continue;
        wrote = true;
        stored = Write(key, element) && stored;
    }
    if (!wrote) return false;
    return Storage().Flush() && stored;
}

// Saves a user record after its fields were changed: Data::Save(record).
struct IUserDataExt {
    static bool Save(const Blocks::IUserData& userData) { return Data::Save(userData); }
};

}  // namespace Fundamental
