#pragma once
#include <cstdint>

namespace Engine {

// Names one routine of a RoutineHost. The empty handle names none.
struct RoutineHandle {
    std::uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace Engine
