#pragma once
#include <functional>
#include <memory>

#include "gui/BaseBuilder.h"
#include "gui/Window.h"
#include "runtime/ActionExtensions.h"

namespace Fundamental::GUI {

// A builder that knows its window class: typed callbacks for the four
// phases, chained on the result of a show request. A failing callback is
// dropped so the show or hide goes on.
template <class T>
class Builder : public BaseBuilder {
public:
    using Callback = std::function<void(T&)>;

    using BaseBuilder::BaseBuilder;

    T* Window() const { return dynamic_cast<T*>(BaseBuilder::Window()); }

    Builder& OnShow(Callback startShowing, Callback finishShowing = {}) {
        _startShowing = std::move(startShowing);
        _finishShowing = std::move(finishShowing);
        return *this;
    }
    Builder& OnHide(Callback startHiding, Callback finishHiding = {}) {
        _startHiding = std::move(startHiding);
        _finishHiding = std::move(finishHiding);
        return *this;
    }

    void StartShowing() override { Call(_startShowing); }
    void FinishShowing() override { Call(_finishShowing); }
    void StartHiding() override { Call(_startHiding); }
    void FinishHiding() override {
        Call(_finishHiding);
        RemoveEvent();
    }

    void RemoveEvent() {
        _startShowing = {};
        _finishShowing = {};
        _startHiding = {};
        _finishHiding = {};
    }

private:
    void Call(const Callback& callback) const {
        if (T* window = Window()) Libraries::ActionExtensions::Do(callback, *window);
    }

    Callback _startShowing;
    Callback _finishShowing;
    Callback _startHiding;
    Callback _finishHiding;
};

template <class T>
using BuilderPtr = std::shared_ptr<Builder<T>>;

template <class T>
BuilderPtr<T> MakeBuilder(WindowMeta meta, IBuilderListener* listener) {
    return std::make_shared<Builder<T>>(std::move(meta), listener);
}

}  // namespace Fundamental::GUI
