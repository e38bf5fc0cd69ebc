// Independent pieces of work run side by side on a few threads of the machine.
#pragma once

#include <functional>

// Runs task(0), ..., task(count - 1), each once, on up to worker_count() threads (the
// calling thread among them), taking them in that order; returns when all have finished.
// The tasks must not share what they write. After each task the calling thread runs, and
// once all have finished, it calls progress (when given) with the number of tasks finished.
void run_tasks(int count, const std::function<void(int)>& task,
               const std::function<void(int finished)>& progress = {});

// The threads run_tasks uses: the machine's hardware threads (1 when it cannot tell),
// or fewer when set_worker_count asked for fewer.
int worker_count();
// At most n threads from now on (1 runs every task on the calling thread); 0 returns to the
// machine's hardware threads.
void set_worker_count(int n);
