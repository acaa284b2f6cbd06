#pragma once
#include <memory>

namespace Fundamental::GUI {

class BaseBuilder;

// What a builder tells the group that owns it.
class IBuilderListener {
public:
    virtual ~IBuilderListener() = default;
    virtual void OnWindowShow(std::shared_ptr<BaseBuilder> builder) = 0;
    virtual void OnWindowHide(std::shared_ptr<BaseBuilder> builder) = 0;
};

}  // namespace Fundamental::GUI
