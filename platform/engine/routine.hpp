#pragma once
// Resumable routines on C++20 coroutines.
//
//   engine::Routine Countdown::Run() {
//       for (int s = 4; s > 0; --s) { label->text().set(std::to_string(s)); co_await engine::seconds(1); }
//       engine::loadScene("Dalje");
//   }
//   ... startRoutine("Run", Run());
//
// A Routine does nothing until a behaviour starts it (Behaviour::startRoutine); its first step then
// runs inside that call, up to its first co_await. Write routines as member functions or free
// functions taking their inputs by value: a capturing lambda coroutine dangles once the lambda
// object is gone.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

using RoutineId = std::uint64_t;

namespace detail {
struct RoutineState;
}

class Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();  // logged; the routine ends there
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
struct Wait {
    enum class Kind { NextFrame, EndOfFrame, GameTime, RealTime, Until };
    Kind kind = Kind::NextFrame;
    double target = 0;  // clock value at which a timed wait ends
    std::function<bool()> predicate;
};
}  // namespace detail

// What co_await takes. Waits end at the routine step of a frame (see frame.hpp for the order);
// end-of-frame waits at the end of the frame.
class Wait {
public:
    explicit Wait(detail::Wait w) : wait_(std::move(w)) {}
    bool await_ready();  // true only for an until() whose condition already holds
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    detail::Wait wait_;
};

// Game time (scaled; stands still at time scale 0). Ends at the first frame whose game time has
// reached the start plus s, and never in the frame that started the wait.
Wait seconds(double s);
// Real time since start, the same way.
Wait realSeconds(double s);
// The routine step of the next frame.
Wait nextFrame();
// The end of this frame, after drawing and before destroys and scene loads.
Wait endOfFrame();
// Checked at once (no wait when it already holds), then once a frame at the routine step.
Wait until(std::function<bool()> condition);

// For anything with `bool done() const`, e.g. a pending web request. The plain-reference form
// needs the object to outlive the wait; the shared form keeps it alive.
template <class T>
Wait untilDone(const T& pending) {
    return until([&pending] { return pending.done(); });
}
template <class T>
Wait untilDone(std::shared_ptr<T> pending) {
    return until([p = std::move(pending)] { return !p || p->done(); });
}

}  // namespace engine
