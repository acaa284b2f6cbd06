#pragma once
#include <string>
#include <vector>

namespace Fundamental {

// The local key-value storage of strings. Writes may be held back until
// Flush; once Flush answers true they survive a crash or power loss.
class IKeyValueStorage {
public:
    virtual ~IKeyValueStorage() = default;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    // False when the write did not happen.
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    virtual bool DeleteKey(const std::string& key) = 0;
    virtual bool DeleteAll() = 0;
    // True only when every write since the last Flush is durably stored.
    virtual bool Flush() = 0;
    virtual std::vector<std::string> Keys() = 0;

    // True while writes the file refused (a full disk, a read-only or locked
    // file) wait to be stored; they are read back as written all the same.
    virtual bool HoldsUnsaved() const { return false; }
    // One quick try to store what waits, without waiting on another
    // program's lock; whether nothing waits any more.
    virtual bool RetryUnsaved() { return true; }
    // Why this run cannot save at all (the file could only be opened for
    // reading, or not at all), for the player; empty when it can.
    virtual std::string WhyNotSaved() const { return {}; }
};

}  // namespace Fundamental
