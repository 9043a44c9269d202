#pragma once
// Resumable routines: C++20 coroutines that run on the game's main loop.
//
//   Routine Reload() {
//       playSound();
//       co_await wait(reloadTime);   // seconds of scaled game time
//       refill();
//   }
//   startRoutine("Reload", Reload());
//
// A routine runs at once up to its first co_await, then is resumed by its scene once per frame after the
// update step. Its scene owns it: stopping it by name, deactivating its object or removing its component
// ends it (its frame is destroyed without resuming it).
#include <coroutine>
#include <exception>
#include <utility>

namespace grim {

class Routine {
public:
    enum class WaitKind { None, Frame, Seconds, RealSeconds };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        float waitSeconds = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // Runs the routine up to its next co_await (or its end); rethrows what escaped from it.
    void resume() {
        if (done()) return;
        handle_.promise().waitKind = WaitKind::None;
        handle_.resume();
        if (auto e = handle_.promise().error) {
            handle_.promise().error = nullptr;
            std::rethrow_exception(e);
        }
    }
    const promise_type& promise() const { return handle_.promise(); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct RoutineWait {
    Routine::WaitKind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitKind = kind;
        h.promise().waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};
} // namespace detail

// Waits `seconds` of scaled game time (a wait of 0 or less lasts until the next frame).
inline detail::RoutineWait wait(float seconds) { return {Routine::WaitKind::Seconds, seconds}; }
// Waits `seconds` of real time, unaffected by the time scale (menus while paused).
inline detail::RoutineWait waitRealtime(float seconds) { return {Routine::WaitKind::RealSeconds, seconds}; }
// Waits until the next frame.
inline detail::RoutineWait nextFrame() { return {Routine::WaitKind::Frame, 0}; }

} // namespace grim
