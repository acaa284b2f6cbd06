/*
 * Keeps one process-wide list of keyed, type-erased records and moves them between memory, text
 * and the key-value storage. Lookups and saves reach the list through Elements(), which registers
 * the defaults on first use, while registering itself goes straight to the shared state. Each
 * entry carries the functions that decode, encode and identify its record, so the loops here need
 * not know the class. A save writes record by record and then flushes once, and counts as stored
 * only when both worked. LoadUser reads whatever storage is set at that moment, so SetStorage has
 * to come first.
 */
#include "data/Data.h"

#include <stdexcept>

#include "data/json/RecordFields.h"
#include "data/log/LogExcerpt.h"
#include "data/log/StderrLogger.h"
#include "data/storage/MemoryStorage.h"

namespace Fundamental {

// Storage and logger are never null: they start with defaults and the setters swap null for a new
// default, which is why Storage() and Log() dereference without a check.
struct Data::State {
    Entries elements;
    bool started = false;
    std::shared_ptr<IKeyValueStorage> storage = std::make_shared<MemoryStorage>();
    std::shared_ptr<ILogger> logger = std::make_shared<StderrLogger>();
    std::filesystem::path assetsPath;
    bool saveFailureLogged = false;  // since the last save that was stored
    std::string storageNotice;
};

Data::State& Data::S() {
    // Built on the first call, so the registry can be used whatever the order in which other
    // statics are set up.
    static State state;
    return state;
}

Data::Entries& Data::Elements() {
    State& state = S();
    if (!state.started) {
        state.started = true;
        Init();
    }
    return state.elements;
}

template <typename T>
static void One(const char* key) {
    Data::Regis<T>(key, std::make_shared<T>());
}

// The entry's type is the element class T, not the list, so Alls finds it by T and the cast to a
// list pointer tells it from a single record.
template <typename T>
static void Many(const char* key) {
    Data::Regis<T>(key, std::make_shared<DataList<T>>());
}

// The keys of user records are also their storage keys: renaming one leaves its stored text
// unread. The order here is the order in which records are loaded, saved and listed.
void Data::Init() {
    S().started = true;  // registering must not start a second Init
    One<UserGDPR>("UserGDPR");
    One<MasterAds>("MasterAds");
    Many<MasterPlacementAds>("MasterPlacementAds");
    One<UserInit>("UserInit");
    One<MasterUpdateApp>("MasterUpdateApp");
    One<UserUpdateApp>("UserUpdateApp");
    One<Vantel::BGMConfig>("Vantel_BGMConfig");
    One<Vantel::SFXConfig>("Vantel_SFXConfig");
    One<Games::AssetsConfig>("Games_AssetsConfig");
    One<RequestCache>("Fundamental_RequestCache");
    One<UserProcessUpdateApp>("Fundamental_UserProcessUpdateApp");
    Many<LocalNotification::MasterLocalNotification>("Fundamental_LocalNotification_MasterLocalNotification");
    One<Sounds::UserSound>("Fundamental_Sounds_UserSound");
    One<Authen::UserAuthen>("Fundamental_Authen_UserAuthen");
    One<Ads::MasterPrimaryAds>("Fundamental_Ads_MasterPrimaryAds");
    One<Ads::UserAds>("Fundamental_Ads_UserAds");
    One<Blocks::MasterBlocks>("Blocks_MasterBlocks");
    Many<Blocks::MasterTutorial>("Blocks_MasterTutorial");
    One<Blocks::UserBlocks>("Blocks_UserBlocks");
    Many<Blocks::UserTutorial>("Blocks_UserTutorial");
    One<Blocks::MasterRateMe>("Blocks_MasterRateMe");
    One<Blocks::UserRateMe>("Blocks_UserRateMe");
    Many<Blocks::MasterMode>("Blocks_MasterMode");
    Many<Blocks::MasterLeaderBoard>("Blocks_MasterLeaderBoard");
    One<MasterGameServices>("Fundamental_MasterGameServices");
}

void Data::Reset() {
    Clear();
    Init();
}

void Data::Clear() {
    // Marked as started so that the next access sees an empty list instead of running Init.
    S().started = true;
    S().elements.clear();
}

void Data::Put(const std::string& key, DataElement element) {
    Entries& entries = S().elements;
    for (auto& [k, existing] : entries) {
        if (k == key) {
            existing = std::move(element);
            return;
        }
    }
    entries.emplace_back(key, std::move(element));
}

const DataElement* Data::Find(std::type_index type) { return FindMutable(type); }

// The pointer leads into the vector, so registering a new key may invalidate it.
DataElement* Data::FindMutable(std::type_index type) {
    for (auto& [key, element] : Elements())
        if (element.type == type) return &element;
    return nullptr;
}

void Data::Load(const std::string& key, const std::string& value) {
    if (value.empty()) return;
    for (auto& [k, element] : Elements()) {
        if (k != key) continue;
        // Decoding finishes before the assignment, so text that throws leaves the present record
        // in place.
        element.data = element.load(value);
        return;
    }
    throw std::invalid_argument("Not found key " + key);
}

Data::UserLoad Data::LoadUser() {
    UserLoad report;
    for (auto& [key, element] : Elements()) {
        if (element.iMaster) continue;
        const std::string value = Storage().GetString(key, "");
        if (value.empty()) continue;
        report.stored.push_back(key);
        std::vector<std::string> problems;
        try {
            // A partly read record is installed as well; the problems only decide whether the text
            // is also reported and kept aside. Such a key ends up in both lists of the report.
            element.data = element.loadLenient(value, problems);
        } catch (const std::exception& ex) {
            Log().Error("Load user data " + key + " failed, keeping defaults - " + LogExcerpt(ex.what()) +
                        " - stored text: " + LogExcerpt(value));
            report.unreadable.push_back(key);
            KeepAside(key, value);
            continue;
        }
        if (problems.empty()) continue;
        std::string what;
        for (const auto& problem : problems) what += (what.empty() ? "" : "; ") + LogExcerpt(problem);
        Log().Error("Load user data " + key + " in part, keeping defaults for what could not be read - " +
                    LogExcerpt(what) + " - stored text: " + LogExcerpt(value));
        report.unreadable.push_back(key);
        KeepAside(key, value);
    }
    return report;
}

void Data::KeepAside(const std::string& key, const std::string& value) {
    // An earlier start may have kept another text aside: never replace it.
    std::string aside = key + UNREADABLE_SUFFIX;
    constexpr int MAX_KEPT = 9;
    // n numbers the next name, not the one being tested: n = 2 tests the plain suffix and moves on
    // to ".2" only if that row holds a different text. Finding the same text ends the search, so
    // repeated starts with one bad text do not use up rows.
    for (int n = 2; n <= MAX_KEPT; ++n) {
        if (!Storage().HasKey(aside) || Storage().GetString(aside, "") == value) break;
        aside = key + UNREADABLE_SUFFIX + "." + std::to_string(n);
    }
    if (Storage().GetString(aside, "") == value) return;
    if (Storage().SetString(aside, value) && Storage().Flush())
        Log().Info("Stored text of " + key + " kept as " + aside);
    else Log().Error("Stored text of " + key + " could not be kept as " + aside);
}

// Puts the text into storage without flushing; callers flush once after their last record.
bool Data::Write(const std::string& key, const DataElement& element) {
    std::string text;
    try {
        // Set only for classes with KeepStoredBests. It must run before the text is made, or what
        // the record takes from the stored row would miss this save.
        if (element.readBack) {
            const std::string stored = Storage().GetString(key, "");
            if (!stored.empty()) element.readBack(element.data, stored);
        }
        text = element.text(element.data);
    } catch (const std::exception& ex) {
        // One record that cannot be written must not stop the others.
        Log().Error("Save data " + key + " failed - " + ex.what());
        return false;
    }
    return Storage().SetString(key, text);
}

bool Data::SaveAll() {
    bool stored = true;
    // Write stands left of && so that it runs even after a failure: if the second of three records
    // fails, the third is still written and flushed, and the answer is false.
    for (const auto& [key, element] : Elements())
        if (!element.iMaster) stored = Write(key, element) && stored;
    return Storage().Flush() && stored;
}

bool Data::Save(const Blocks::IUserData& userData) {
    const Blocks::IData* target = &userData;
    bool wrote = false;
    bool stored = true;
    for (const auto& [key, element] : Elements()) {
        // Matches by address, not by content: a copy of a record is not found and gives false.
        // List records answer null here, so they are saved through Save<T>() or SaveAll.
        if (element.record(element.data) != target) continue;
        wrote = true;
        stored = Write(key, element) && stored;
    }
    if (!wrote) return false;
    return Storage().Flush() && stored;
}

bool Data::SaveRecord(const Blocks::IUserData& record) {
    return Reported(Save(record), [&record] {
        // Stays when no entry holds this very object, as with an element of a list record.
        std::string name = "a record";
        for (const auto& [key, element] : Elements())
            if (element.record(element.data) == &record) name = key;
        return name;
    });
}

bool Data::Reported(bool stored, const std::function<std::string()>& record) {
    State& state = S();
    if (stored) {
        state.saveFailureLogged = false;
        return true;
    }
    // A held back save leaves the flag alone, so a real loss after it is still logged. The flag is
    // shared by all records: fail, fail, success, fail logs two lines, whichever records they
    // were.
    if (SaveHeldBack() || state.saveFailureLogged) return false;
    state.saveFailureLogged = true;
    Log().Error("Saving " + record() + " failed; the change is kept in memory only");
    return false;
}

bool Data::ReadsWhole(const std::string& key, const std::string& text) {
    for (const auto& [k, element] : Elements()) {
        if (k != key || element.iMaster) continue;
        std::vector<std::string> problems;
        try {
            // The decoded record is dropped; only the problems count, and the live record stays as
            // it is.
            element.loadLenient(text, problems);
        } catch (const std::exception&) {
            return false;
        }
        return problems.empty();
    }
    return false;
}

void Data::SetStorageNotice(std::string notice) { S().storageNotice = std::move(notice); }

const std::string& Data::StorageNotice() { return S().storageNotice; }

// The copies share ownership of the live records, so changes to a record show in the map, but a
// later Load leaves the map with the old instance.
DataMap Data::Masters() {
    DataMap map;
    for (const auto& [key, element] : Elements())
        if (element.iMaster) map.emplace_back(key, element.data);
    return map;
}

DataMap Data::Users() {
    DataMap map;
    for (const auto& [key, element] : Elements())
        if (!element.iMaster) map.emplace_back(key, element.data);
    return map;
}

std::vector<std::string> Data::Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, element] : Elements()) keys.push_back(key);
    return keys;
}

// Encodes the record in memory, so changes not yet saved are included.
std::string Data::Text(const std::string& key) {
    for (const auto& [k, element] : Elements())
        if (k == key) return element.text(element.data);
    throw std::invalid_argument("Not found key " + key);
}

void Data::SetAssetsPath(std::filesystem::path path) { S().assetsPath = std::move(path); }

std::filesystem::path Data::PathDefaultMaster() { return S().assetsPath / DefaultMaster; }

std::filesystem::path Data::PathDefaultUser() { return S().assetsPath / DefaultUser; }

// Drops this class's hold on the previous storage, which closes it if nobody else owns it; the
// frame loop's exit relies on that. References from Storage() must not be kept across this call.
void Data::SetStorage(std::shared_ptr<IKeyValueStorage> storage) {
    S().storage = storage ? std::move(storage) : std::make_shared<MemoryStorage>();
}

IKeyValueStorage& Data::Storage() { return *S().storage; }

bool Data::SaveHeldBack() { return Storage().HoldsUnsaved(); }

void Data::SetLogger(std::shared_ptr<ILogger> logger) {
    S().logger = logger ? std::move(logger) : std::make_shared<StderrLogger>();
}

ILogger& Data::Log() { return *S().logger; }

// Shares ownership, so the logger outlives a later SetLogger, unlike the reference from Log().
std::shared_ptr<ILogger> Data::SharedLog() { return S().logger; }

void Data::LogCreate(const std::string& typeName, const std::string& id) {
    Log().Info("Create New Data " + typeName + " - ID " + id);
}

void Data::LogNotFound(const std::string& typeName) { Log().Error("Not found type " + typeName); }

}  // namespace Fundamental
