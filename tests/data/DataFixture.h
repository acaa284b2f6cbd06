#pragma once
#include "TempFolder.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/Data.h"
#include "data/storage/MemoryStorage.h"

namespace BrixoTest {

// Keeps every line so tests can assert the exact texts.
class CapturingLogger : public Fundamental::ILogger {
public:
    void Info(const std::string& line) override { infos.push_back(line); }
    void Error(const std::string& line) override { errors.push_back(line); }
    std::vector<std::string> infos;
    std::vector<std::string> errors;
};

// A fresh registry over an empty in-memory storage, with captured logs.
class DataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Fundamental::Data::SetLogger(log);
        Fundamental::Data::SetStorage(storage);
        Fundamental::Data::Reset();
    }
    void TearDown() override {
        Fundamental::Data::SetStorage(nullptr);
        Fundamental::Data::SetLogger(nullptr);
        Fundamental::Data::Reset();
    }

    std::shared_ptr<CapturingLogger> log = std::make_shared<CapturingLogger>();
    std::shared_ptr<Fundamental::MemoryStorage> storage = std::make_shared<Fundamental::MemoryStorage>();
};

}  // namespace BrixoTest
