/*
 * Runs the stored factory to build a node tree, logging an error when none results.
 */
#include "engine/ui/Template.h"

#include "engine/Log.h"

namespace Engine {

std::unique_ptr<Node> Template::Instantiate() const {
    auto node = _factory ? _factory() : nullptr;
    if (!node) Log::Error("Template '" + _path + "' made no node");
    return node;
}

}  // namespace Engine
