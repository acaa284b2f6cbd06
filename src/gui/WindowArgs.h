#pragma once
#include <any>
#include <vector>

namespace Fundamental::GUI {

// The untyped arguments of a show or hide request, read by position.
using WindowArgs = std::vector<std::any>;

}  // namespace Fundamental::GUI
