// Worker threads for reading many files at once: on a network share each file system request
// waits for a round trip, so files read one after another are bound by the latency, not by the
// link. Only reading goes to the workers; what the readers found is taken back on the thread
// that asked (the window model's, a command's), in the order it was asked for (OrderedWork).
//
// A WorkPool is a fixed set of threads taking tasks from two queues, the urgent one first (a
// directory read finds more work), each in the order given. Tasks belong to a TaskSet, whose
// owner may run a task itself when no worker has taken it yet (so a pool without threads runs
// everything one task after another on the owner's thread), wait for one, or cancel the set:
// tasks not yet started then never start, and those running finish.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TaskSet;
// Internal: one task with its state, and what the tasks of a set share with it.
struct PoolTask;
struct TaskSetState;

enum class Urgency { normal, urgent };

// When the items of ordered work (ordered_work.h) go to a pool's threads.
enum class Spread {
    whenSlow, // while they take long enough to be worth it (WorkPace)
    always,
};

// Files in flight for reading many: the default, and the most a setting or option takes.
constexpr unsigned DefaultJobs = 16;
constexpr unsigned MaxJobs = 256;
// The threads of a pool for jobs files in flight (none for 1: the owner reads one after
// another), and how many items may wait between them and the owner (enough that a slow item
// at the front leaves the threads work).
unsigned threadsForJobs(unsigned jobs);
std::size_t itemsAheadForJobs(unsigned jobs);

class WorkPool {
public:
    // A pool of threads workers, started when the first task is queued (work that never needs
    // them costs no threads); 0: none (every task is run by its owner, when it takes it).
    // spread: how ordered work on the pool uses them.
    explicit WorkPool(unsigned threads, Spread spread = Spread::whenSlow);
    // Stops the workers once their running tasks end; tasks still queued are never run. Every
    // TaskSet of the pool must be gone or cancelled before.
    ~WorkPool();
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    unsigned threads() const { return size; }
    Spread spread() const { return spreading; }

private:
    friend class TaskSet;
    void enqueue(std::shared_ptr<PoolTask> task, Urgency urgency);
    void work();

    std::mutex lock;
    std::condition_variable queued;
    std::deque<std::shared_ptr<PoolTask>> urgent;
    std::deque<std::shared_ptr<PoolTask>> normal;
    bool stopping = false;
    unsigned size;
    Spread spreading;
    std::vector<std::thread> workers; // started by the first enqueue
};

// The tasks of one owner on a pool. Its calls are made from the owner's thread; the tasks run
// on the workers (or on the owner's thread, by take).
class TaskSet {
public:
    class Handle;

    // pool outlives the set.
    explicit TaskSet(WorkPool& pool);
    // Cancels the set and waits for its running tasks to end.
    ~TaskSet();
    TaskSet(const TaskSet&) = delete;
    TaskSet& operator=(const TaskSet&) = delete;

    // Queues work; it runs once, on a worker or on the owner's thread (take), unless the set is
    // cancelled first.
    Handle submit(std::function<void()> work, Urgency urgency = Urgency::normal);
    // Runs the task on this thread when no worker has started it, else waits for it to end, at
    // most timeout. True once it has ended, or will never run (cancelled before it started:
    // ran() then says false); false when the time ran out.
    bool take(const Handle& task, std::chrono::milliseconds timeout);
    // Tasks not yet started never run; those running go on. The set takes no new tasks (their
    // handles end at once, unrun).
    void cancel();
    bool cancelled() const;
    // Waits until no task of the set runs.
    void waitIdle();
    // Whether the pool has threads (else every task runs when its owner takes it), and how
    // ordered work is to use them.
    bool hasWorkers() const;
    Spread spread() const { return pool.spread(); }

private:
    WorkPool& pool;
    std::shared_ptr<TaskSetState> shared;
};

// How long the items of some work take, the last few weighed most, from any thread. Items of
// more than about 50 us wait for the file system (a disk, a network share) and gain from
// being spread over threads; shorter ones (files in the page cache) go faster one after
// another on the owner's thread, since handing an item to a thread costs more than it saves.
class WorkPace {
public:
    // Runs work and counts how long it took.
    template <class Work> void time(Work&& work) {
        auto start = std::chrono::steady_clock::now();
        work();
        add(std::chrono::steady_clock::now() - start);
    }
    void add(std::chrono::nanoseconds took);
    // True when the items are slow enough to be worth the threads. False at first: the first
    // item is timed on the owner's thread.
    bool worthThreads() const;

    static constexpr std::chrono::microseconds Waiting{50};

private:
    std::atomic<std::int64_t> averageNs{0};
};

// One task of a set, as its owner holds it.
class TaskSet::Handle {
public:
    Handle() = default;
    // True when the task ran (after take returned true).
    bool ran() const;
    bool valid() const { return task != nullptr; }

private:
    friend class TaskSet;
    explicit Handle(std::shared_ptr<PoolTask> task) : task(std::move(task)) {}
    std::shared_ptr<PoolTask> task;
};
