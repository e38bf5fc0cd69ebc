// A pool of threads made for each run: the tasks are taken one by one from a shared counter,
// so a thread that finishes early takes the next task.
#include "platform/tasks.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

std::atomic<int> asked_workers{0};

int hardware_threads() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

}  // namespace

int worker_count() {
    const int asked = asked_workers.load();
    return asked > 0 ? std::min(asked, hardware_threads()) : hardware_threads();
}

void set_worker_count(int n) { asked_workers.store(std::max(n, 0)); }

void run_tasks(int count, const std::function<void(int)>& task,
               const std::function<void(int finished)>& progress) {
    if (count <= 0) return;
    const int threads = std::min(worker_count(), count);
    std::atomic<int> next{0}, finished{0};
    int reported = 0;
    auto work = [&](bool calling_thread) {
        for (int i = next++; i < count; i = next++) {
            task(i);
            const int done = ++finished;
            if (calling_thread && progress) progress(reported = done);
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<std::size_t>(threads - 1));
    for (int t = 1; t < threads; ++t) helpers.emplace_back(work, false);
    work(true);
    for (std::thread& helper : helpers) helper.join();
    if (progress && reported < count) progress(count);
}
