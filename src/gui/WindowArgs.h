#pragma once
#include <any>
#include <stdexcept>
#include <vector>

#include "data/TypeName.h"

namespace Fundamental::GUI {

// The arguments of a show or hide request. A window that takes any declares
// one record for them, `Argument`, and is shown with one of those
// (GUI::Show<W>(W::Argument{...})), so the compiler names every caller that
// passes something else.
using WindowArgs = std::vector<std::any>;

// The window's argument record, first in `args`; `fallback` when none came.
// A record of another type is a caller's mistake, refused in words.
template <class T>
T ArgumentOf(const WindowArgs& args, T fallback = T{}) {
    if (args.empty() || !args[0].has_value()) return fallback;
    if (const T* argument = std::any_cast<T>(&args[0])) return *argument;
    throw std::invalid_argument("A window was shown with a " + TypeName(args[0].type()) + " for its " + TypeName<T>() +
                                " record");
}

}  // namespace Fundamental::GUI
