#pragma once
#include <string>
#include <typeinfo>

namespace Engine {

// Readable class name ("Libraries::RunnerBridge") for log lines and errors.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace Engine
