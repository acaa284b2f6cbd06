/*
 * Writes log lines to standard error, each under a tag telling info from error.
 */
#include "data/log/StderrLogger.h"

#include <iostream>

namespace Fundamental {

void StderrLogger::Info(const std::string& line) { std::cerr << "[info] " << line << '\n'; }

void StderrLogger::Error(const std::string& line) { std::cerr << "[error] " << line << std::endl; }

}  // namespace Fundamental
