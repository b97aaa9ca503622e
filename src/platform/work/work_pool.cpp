#include "platform/work/work_pool.h"

#include <utility>

// What a set's tasks share with it: the lock over every task's state, the signal of a task
// that ended, how many run now and whether the set was cancelled.
struct TaskSetState {
    std::mutex lock;
    std::condition_variable ended;
    int running = 0;
    bool cancelled = false;
};

struct PoolTask {
    enum State { queued, running, done, dropped };
    std::function<void()> work;
    std::shared_ptr<TaskSetState> set;
    State state = queued; // guarded by set->lock
};

namespace {

// Claims a queued task for the caller, under its set's lock: true when the caller is to run it
// (the set's running count then holds it). A task of a cancelled set is dropped instead.
bool claim(PoolTask& task, TaskSetState& set) {
    if (task.state != PoolTask::queued)
        return false;
    if (set.cancelled) {
        task.state = PoolTask::dropped;
        return false;
    }
    task.state = PoolTask::running;
    ++set.running;
    return true;
}

// Runs a task claimed by the caller and tells its set that it ended.
void runClaimed(PoolTask& task, TaskSetState& set) {
    task.work();
    task.work = nullptr; // what the work holds goes with it, on this thread
    std::lock_guard<std::mutex> guard(set.lock);
    task.state = PoolTask::done;
    --set.running;
    set.ended.notify_all();
}

} // namespace

unsigned threadsForJobs(unsigned jobs) {
    return jobs > 1 ? jobs : 0;
}

std::size_t itemsAheadForJobs(unsigned jobs) {
    return jobs > 1 ? std::size_t(jobs) * 4 : 1;
}

WorkPool::WorkPool(unsigned threads) {
    workers.reserve(threads);
    for (unsigned i = 0; i < threads; ++i)
        workers.emplace_back([this] { work(); });
}

WorkPool::~WorkPool() {
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    queued.notify_all();
    for (std::thread& worker : workers)
        worker.join();
}

void WorkPool::enqueue(std::shared_ptr<PoolTask> task, Urgency urgency) {
    {
        std::lock_guard<std::mutex> guard(lock);
        (urgency == Urgency::urgent ? urgent : normal).push_back(std::move(task));
    }
    queued.notify_one();
}

void WorkPool::work() {
    for (;;) {
        std::shared_ptr<PoolTask> task;
        {
            std::unique_lock<std::mutex> guard(lock);
            queued.wait(guard, [this] { return stopping || !urgent.empty() || !normal.empty(); });
            if (stopping)
                return;
            std::deque<std::shared_ptr<PoolTask>>& from = urgent.empty() ? normal : urgent;
            task = std::move(from.front());
            from.pop_front();
        }
        TaskSetState& set = *task->set;
        bool mine;
        {
            std::lock_guard<std::mutex> guard(set.lock);
            mine = claim(*task, set);
        }
        if (mine)
            runClaimed(*task, set);
    }
}

TaskSet::TaskSet(WorkPool& pool) : pool(pool), shared(std::make_shared<TaskSetState>()) {}

TaskSet::~TaskSet() {
    cancel();
    waitIdle();
}

TaskSet::Handle TaskSet::submit(std::function<void()> work, Urgency urgency) {
    auto task = std::make_shared<PoolTask>();
    task->work = std::move(work);
    task->set = shared;
    // Without workers the task waits for its owner's take; queued, it would only be skipped.
    if (pool.threads() != 0 && !cancelled())
        pool.enqueue(task, urgency);
    return Handle(std::move(task));
}

bool TaskSet::take(const Handle& handle, std::chrono::milliseconds timeout) {
    PoolTask& task = *handle.task;
    std::unique_lock<std::mutex> guard(shared->lock);
    if (claim(task, *shared)) {
        guard.unlock();
        runClaimed(task, *shared);
        return true;
    }
    return shared->ended.wait_for(guard, timeout, [&task] {
        return task.state == PoolTask::done || task.state == PoolTask::dropped;
    });
}

void TaskSet::cancel() {
    std::lock_guard<std::mutex> guard(shared->lock);
    shared->cancelled = true;
}

bool TaskSet::cancelled() const {
    std::lock_guard<std::mutex> guard(shared->lock);
    return shared->cancelled;
}

void TaskSet::waitIdle() {
    std::unique_lock<std::mutex> guard(shared->lock);
    shared->ended.wait(guard, [this] { return shared->running == 0; });
}

bool TaskSet::Handle::ran() const {
    return task != nullptr && task->state == PoolTask::done;
}
