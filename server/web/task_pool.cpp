/*
 * Runs posted tasks on threads that loop in work(), sharing one queue guarded by mutex_ and
 * sleeping on wake_ while it is empty.
 */
#include "server/web/task_pool.hpp"

#include <pthread.h>

#include <string>

namespace web {

TaskPool::TaskPool(std::size_t threads, const char* name) {
    threads_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) {
        threads_.emplace_back([this] { work(); });
        // Linux refuses thread names longer than 15 characters plus the terminator, hence the cut.
        pthread_setname_np(threads_.back().native_handle(), std::string(name).substr(0, 15).c_str());
    }
}

TaskPool::~TaskPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void TaskPool::post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void TaskPool::work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping alone does not end a thread; the queue must be empty too, so queued tasks
            // still run.
            if (queue_.empty()) return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs with mutex_ released, so the task itself may post.
        task();
    }
}

}  // namespace web
