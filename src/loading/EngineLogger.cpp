/*
 * Forwards each line to the engine log unchanged, keeping info and errors apart.
 */
#include "loading/EngineLogger.h"

#include "engine/Log.h"

namespace Fundamental {

void EngineLogger::Info(const std::string& line) { Engine::Log::Info(line); }

void EngineLogger::Error(const std::string& line) { Engine::Log::Error(line); }

}  // namespace Fundamental
