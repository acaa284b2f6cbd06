#pragma once
#include <coroutine>
#include <exception>
#include <functional>

namespace Engine {

class RoutineHost;

// A routine: a coroutine stepped once per frame by a RoutineHost. Write one
// as a function returning Routine that co_awaits a Wait (a frame, seconds,
// a condition, another routine) or another Routine, which then runs inside
// this one and is stopped with it. A routine does nothing until a host
// starts it; the host runs it at once up to its first wait.
//
// Take parameters by value: the frame keeps them, but a lambda's captures
// die with the lambda object. With GCC 12, never write a lambda that owns
// something inside a co_await expression (see Wait.h): name it first.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineHost* host = nullptr;
        Handle child;                      // the routine this one awaits, if any
        std::coroutine_handle<> parent;    // the routine awaiting this one, if any
        std::function<bool()> resumeWhen;  // empty: resume at the next step
        double dueTime = -1;               // game time a Seconds wait ends; -1 for any other wait
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    // Awaiting a routine runs it inside the awaiting one; its failure
    // passes on to the awaiter.
    struct ChildAwaiter {
        Handle child;
        ~ChildAwaiter();
        ChildAwaiter(Handle handle) : child(handle) {}
        ChildAwaiter(const ChildAwaiter&) = delete;
        ChildAwaiter& operator=(const ChildAwaiter&) = delete;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter(Release()); }

    // Hands the frame over (to a host). The Routine is empty after.
    Handle Release() noexcept;
    explicit operator bool() const { return static_cast<bool>(_handle); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}

    Handle _handle;
};

}  // namespace Engine
