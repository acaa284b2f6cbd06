#pragma once
#include <map>
#include <string>
#include <utility>

#include "data/storage/IKeyValueStorage.h"

namespace Fundamental {

// Storage that lives as long as the object: for tests, and for a run whose
// database could not be opened.
class MemoryStorage : public IKeyValueStorage {
public:
    MemoryStorage() = default;
    // A stand-in for a database that could not be opened, and why.
    explicit MemoryStorage(std::string whyNotSaved) : _whyNotSaved(std::move(whyNotSaved)) {}

    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    bool HasKey(const std::string& key) override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;
    bool Flush() override { return true; }
    std::vector<std::string> Keys() override;
    std::string WhyNotSaved() const override { return _whyNotSaved; }

private:
    std::map<std::string, std::string> _values;
    std::string _whyNotSaved;
};

}  // namespace Fundamental
