#pragma once
#include <functional>
#include <type_traits>

#include "engine/Routine.h"
#include "engine/RoutineHandle.h"

namespace Engine {

// What a routine co_awaits to pause:
//   co_await Wait::Frame();           resumes at the next step
//   co_await Wait::Seconds(1.5f);     at the first step 1.5 s of game time later
//   co_await Wait::AtLeast(1.5f);     the same, but an idle loop is not woken for it:
//                                     it is seen at the next step taken anyway (the
//                                     idle poll at the latest), for checks whose
//                                     exact moment nobody sees
//   co_await Wait::Until(condition);  at the first step the condition holds
//   co_await Wait::While(condition);  at the first step it no longer holds
//   co_await Wait::For(handle);       once that routine has ended or was stopped
// Conditions are tested when awaited (a wait already over does not pause)
// and then once per step.
//
// GCC 12 destroys a lambda written inside a co_await expression twice, so a
// lambda that owns something (a shared_ptr, a string) corrupts memory there.
// Lambdas given straight to Until/While must therefore capture only by
// reference or plain values (checked below); anything else goes into a named
// std::function<bool()> first. The same holds for any lambda argument in a
// co_await expression, e.g. co_await Runner::RoutineAsync(...).
class Wait {
public:
    static Wait Frame() { return Wait(Kind::Frame); }
    static Wait Seconds(float seconds);
    static Wait AtLeast(float seconds);
    static Wait Until(std::function<bool()> condition);
    static Wait While(std::function<bool()> condition);
    static Wait For(RoutineHandle routine);

    template <class F>
    requires(std::is_invocable_r_v<bool, F&> && !std::is_same_v<F, std::function<bool()>>) static Wait
        Until(F condition) {
        CheckSafeInCoAwait<F>();
        return Until(std::function<bool()>(std::move(condition)));
    }
    template <class F>
    requires(std::is_invocable_r_v<bool, F&> && !std::is_same_v<F, std::function<bool()>>) static Wait
        While(F condition) {
        CheckSafeInCoAwait<F>();
        return While(std::function<bool()>(std::move(condition)));
    }

    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle routine);
    void await_resume() const noexcept {}

private:
    template <class F>
    static constexpr void CheckSafeInCoAwait() {
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
        static_assert(std::is_trivially_destructible_v<F>,
                      "GCC 12 destroys a lambda inside co_await twice: capture by reference or "
                      "pointer only, or pass a named std::function<bool()>");
#endif
    }

    enum class Kind { Frame, Seconds, AtLeast, Until, While, For };

    explicit Wait(Kind kind) : _kind(kind) {}

    Kind _kind;
    float _seconds = 0;
    std::function<bool()> _condition;
    RoutineHandle _routine;
};

}  // namespace Engine
