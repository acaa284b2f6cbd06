#pragma once
#include <string>
#include <utility>

#include "loading/BaseBehaviour.h"

namespace Fundamental {

// One step of version processing: work that belongs to one application
// version, run at most once per installation. Derive and override.
class BaseProcessByVersion : public BaseBehaviour {
public:
    explicit BaseProcessByVersion(std::string version) : version(std::move(version)) {}

    virtual void UpdateVersion() {}

    // Compared as an exact string, never ordered.
    std::string version;
};

}  // namespace Fundamental
