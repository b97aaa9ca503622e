// Items worked on by a pool's threads and handed back in the order they were added: a bounded
// ring of slots, each a Result that the owner fills in, a worker works on (work(result)) and
// the owner takes back at the front. Memory of a slot's Result is kept from item to item.
//
//     OrderedWork<Loaded> loads(pool, 32, [](Loaded& item) { item.file.loadAnother(...); });
//     while (more or !loads.empty()) {
//         while (more && !loads.full()) { Loaded& item = loads.back(); ...; loads.push(); }
//         while (!loads.waitFront(50ms)) { if (asked to stop) loads.cancel(); }
//         use(loads.front(), loads.frontRan()); loads.pop();
//     }
//
// Every call is the owner's, from one thread; work runs on the workers, or on the owner's
// thread when it reaches an item at the front that no worker has started (with a pool
// without threads: every item, one after another, as it comes to the front).
#pragma once

#include "platform/work/work_pool.h"

#include <cassert>
#include <chrono>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

template <typename Result> class OrderedWork {
public:
    // At most capacity items (at least 1) between push and pop; they go to the pool's threads
    // as its Spread says.
    OrderedWork(WorkPool& pool, std::size_t capacity, std::function<void(Result&)> work)
        : slots(capacity > 0 ? capacity : 1), work(std::move(work)), spread(pool.spread()),
          tasks(pool) {}
    // Cancels what has not started and waits for the items being worked on.
    ~OrderedWork() = default;
    OrderedWork(const OrderedWork&) = delete;
    OrderedWork& operator=(const OrderedWork&) = delete;

    bool empty() const { return count == 0; }
    bool full() const { return count == slots.size(); }
    std::size_t size() const { return count; }

    // The slot the next push adds (not full()): its Result as the item before it in that slot
    // left it, for the owner to fill in.
    Result& back() {
        assert(!full());
        return slots[(head + count) % slots.size()].result;
    }
    // Adds the slot of back(): worked on when needsWork (else it is ready as the owner left it,
    // and keeps its place in the order). The work goes to the pool's threads (with
    // Spread::whenSlow while items take long enough to be worth them, WorkPace); else it waits
    // for the owner at the front.
    void push(bool needsWork = true) {
        assert(!full());
        Slot& slot = slots[(head + count) % slots.size()];
        slot.task = TaskSet::Handle();
        slot.state = needsWork ? Slot::pending : Slot::ready;
        ++count;
        if (needsWork && worthThreads())
            submit(slot);
    }
    // Waits at most timeout for the oldest item (not empty()); true when it is ready: worked on,
    // or never to be (cancelled before it started, frontRan() false). An item that no thread
    // has started is worked on here.
    bool waitFront(std::chrono::milliseconds timeout) {
        assert(!empty());
        Slot& slot = slots[head];
        if (slot.state == Slot::pending) {
            if (tasks.cancelled()) {
                slot.state = Slot::dropped;
                return true;
            }
            pace.time([&] { work(slot.result); });
            slot.state = Slot::ready;
            // Slow items: those behind it go to the threads now.
            if (worthThreads())
                submitPending();
            return true;
        }
        return slot.state != Slot::submitted || tasks.take(slot.task, timeout);
    }
    // The oldest item, once waitFront said it is ready.
    Result& front() { return slots[head].result; }
    // Whether the work ran on it (true for an item pushed without work).
    bool frontRan() const {
        const Slot& slot = slots[head];
        return slot.state == Slot::submitted ? slot.task.ran() : slot.state == Slot::ready;
    }
    void pop() {
        assert(!empty());
        slots[head].task = TaskSet::Handle();
        head = (head + 1) % slots.size();
        --count;
    }
    // Items not yet started are never worked on; those being worked on finish. Items pushed
    // afterwards are not worked on either.
    void cancel() { tasks.cancel(); }
    bool cancelled() const { return tasks.cancelled(); }

private:
    struct Slot {
        enum State {
            ready,     // no work, or worked on by the owner
            pending,   // to be worked on, not given to the threads
            submitted, // given to the threads: task
            dropped,   // cancelled before it was worked on
        };
        Result result;
        State state = ready;
        TaskSet::Handle task;
    };
    bool worthThreads() const {
        return tasks.hasWorkers() && (spread == Spread::always || pace.worthThreads());
    }
    void submit(Slot& slot) {
        Result* result = &slot.result;
        slot.state = Slot::submitted;
        slot.task = tasks.submit([this, result] { pace.time([&] { work(*result); }); });
    }
    void submitPending() {
        for (std::size_t i = 0; i < count; ++i) {
            Slot& slot = slots[(head + i) % slots.size()];
            if (slot.state == Slot::pending)
                submit(slot);
        }
    }

    std::vector<Slot> slots;
    std::function<void(Result&)> work;
    Spread spread;
    WorkPace pace;
    std::size_t head = 0;
    std::size_t count = 0;
    // Declared last, so that it goes first: its end waits for the work on the slots.
    TaskSet tasks;
};
