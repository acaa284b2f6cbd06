/*
 * Passes control between nested coroutines by returning the handle to resume next, with parent and
 * child linked while the child runs.
 */
#include "engine/Routine.h"

#include <utility>

namespace Engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
    // A finished child hands control straight back to its parent, in the
    // same step; a finished top routine returns to its host.
    auto& promise = self.promise();
    if (!promise.parent) return std::noop_coroutine();
    auto parent = Handle::from_address(promise.parent.address());
    // Cleared before the parent resumes, since its awaiter then destroys the child frame and the
    // link would dangle.
    parent.promise().child = {};
    return promise.parent;
}

Routine::ChildAwaiter::~ChildAwaiter() {
    // The awaiter sits in the parent's frame, so destroying a suspended parent destroys the whole
    // chain below it.
    if (child) child.destroy();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    auto& promise = child.promise();
    promise.host = parent.promise().host;
    promise.parent = parent;
    parent.promise().child = child;
    return child;
}

void Routine::ChildAwaiter::await_resume() {
    // The child stays suspended at its end, so its stored error is still readable here.
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

Routine::Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

Routine::Handle Routine::Release() noexcept { return std::exchange(_handle, {}); }

}  // namespace Engine
