#pragma once
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "data/Data.h"
#include "data/log/ILogger.h"

namespace BrixoFuzz {

// Fuzzing makes millions of bad inputs: their error lines would drown the
// output and cost most of the time.
class QuietLogger : public Fundamental::ILogger {
public:
    void Info(const std::string&) override {}
    void Error(const std::string&) override {}
};

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A fault the sanitizers cannot see: a broken promise of the code under test.
[[noreturn]] inline void Broken(const char* what) {
    fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

inline void QuietData() {
    static bool done = false;
    if (done) return;
    done = true;
    Fundamental::Data::SetLogger(std::make_shared<QuietLogger>());
}

}  // namespace BrixoFuzz
