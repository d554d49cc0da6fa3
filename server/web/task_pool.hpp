#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace web {

// A fixed set of threads running queued tasks in order of arrival. The destructor runs what is
// queued, then joins.
class TaskPool {
public:
    TaskPool(std::size_t threads, const char* name);
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    void post(std::function<void()> task);
    // Runs `fn` on the pool and waits for its result.
    template <typename Fn>
    auto call(Fn&& fn) -> decltype(fn()) {
        using Result = decltype(fn());
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        std::optional<Result> result;
        post([&] {
            Result r = fn();
            std::lock_guard lock(m);
            result.emplace(std::move(r));
            done = true;
            cv.notify_one();
        });
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return done; });
        return std::move(*result);
    }
    std::size_t size() const { return threads_.size(); }

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace web
