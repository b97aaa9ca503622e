#include "platform/work/work_pool.h"

#include <algorithm>
#include <utility>

// What a set's tasks share with it: the lock over every task's state, the signal of a task
// that ended, how many run now and whether the set was cancelled. The signal is given only
// for what the owner waits for: woken for every task that ends, it would mostly go back to
// sleep.
struct TaskSetState {
    std::mutex lock;
    std::condition_variable ended;
    int running = 0;
    bool cancelled = false;
    const PoolTask* awaited = nullptr; // the task the owner waits for, if any
    bool idleAwaited = false;          // the owner waits for no task to run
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
        if (set.awaited == &task)
            set.ended.notify_all();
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
    if (set.awaited == &task || (set.idleAwaited && set.running == 0))
        set.ended.notify_all();
}

} // namespace

unsigned threadsForJobs(unsigned jobs) {
    return jobs > 1 ? jobs : 0;
}

std::size_t itemsAheadForJobs(unsigned jobs) {
    return jobs > 1 ? std::size_t(jobs) * 4 : 1;
}

WorkPool::WorkPool(unsigned threads, Spread spread) : size(threads), spreading(spread) {}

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
        if (workers.empty()) {
            workers.reserve(size);
            for (unsigned i = 0; i < size; ++i)
                workers.emplace_back([this] { work(); });
        }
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
    shared->awaited = &task;
    bool ended = shared->ended.wait_for(guard, timeout, [&task] {
        return task.state == PoolTask::done || task.state == PoolTask::dropped;
    });
    shared->awaited = nullptr;
    return ended;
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
    shared->idleAwaited = true;
    shared->ended.wait(guard, [this] { return shared->running == 0; });
    shared->idleAwaited = false;
}

bool TaskSet::hasWorkers() const {
    return pool.threads() != 0;
}

void WorkPace::add(std::chrono::nanoseconds took) {
    // The last eight or so count: a new time moves the average by an eighth of the difference.
    std::int64_t sample = std::min<std::int64_t>(took.count(), 10'000'000);
    std::int64_t average = averageNs.load(std::memory_order_relaxed);
    averageNs.store(average + (sample - average) / 8, std::memory_order_relaxed);
}

bool WorkPace::worthThreads() const {
    return std::chrono::nanoseconds(averageNs.load(std::memory_order_relaxed)) >= Waiting;
}

bool TaskSet::Handle::ran() const {
    return task != nullptr && task->state == PoolTask::done;
}
