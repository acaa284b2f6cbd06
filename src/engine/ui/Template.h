#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Node.h"

namespace Engine {

// A loaded template: makes a fresh node tree each time it is instantiated.
class Template {
public:
    using Factory = std::function<std::unique_ptr<Node>()>;

    Template(std::string path, Factory factory) : _path(std::move(path)), _factory(std::move(factory)) {}

    const std::string& Path() const { return _path; }
    // A new detached tree, or null (logged) when the factory makes nothing.
    std::unique_ptr<Node> Instantiate() const;

private:
    std::string _path;
    Factory _factory;
};

}  // namespace Engine
