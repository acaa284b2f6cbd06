#pragma once

namespace Engine {

// Restart jumps back to the start value each loop; Yoyo plays every other
// loop backwards.
enum class LoopType { Restart, Yoyo };

}  // namespace Engine
