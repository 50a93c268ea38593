// Timed routines as C++20 coroutines. A behaviour's member function returns
// a Routine and waits with `co_await WaitForSeconds(s)` (game time):
//
//   Routine EnemyAI::AttackRoutine() {
//       _canAttack = false;
//       co_await WaitForSeconds(1.0f);
//       _canAttack = true;
//   }
//   ...
//   StartRoutine(AttackRoutine());
//
// A routine does nothing until started; StartRoutine runs it at once up to
// its first wait. The scheduler then resumes it on the frame loop, and
// frees it when it ends, when it is stopped or when its object is destroyed.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Scheduler;

class Routine {
public:
    struct promise_type {
        // The function name, for fault reports ("EnemyAI.AttackRoutine").
        const char* function;
        Scheduler* scheduler = nullptr;
        uint64_t entry = 0;
        std::exception_ptr fault;

        // The name of the coroutine whose promise this is: a default argument
        // is taken where the call is made. (GCC and clang both have the
        // builtin; clang's standard library of this Debian lacks
        // std::source_location.)
        explicit promise_type(const char* where = __builtin_FUNCTION()) : function(where) {}

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { fault = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Gives up ownership (to the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// Suspends the routine for `seconds` of game time (frozen at time scale 0).
// A wait of 0 or less resumes at the next frame.
struct WaitForSeconds {
    float seconds;

    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
