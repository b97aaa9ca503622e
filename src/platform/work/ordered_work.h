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
    // At most capacity items (at least 1) between push and pop.
    OrderedWork(WorkPool& pool, std::size_t capacity, std::function<void(Result&)> work)
        : slots(capacity > 0 ? capacity : 1), work(std::move(work)), tasks(pool) {}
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
    // and keeps its place in the order).
    void push(bool needsWork = true) {
        assert(!full());
        Slot& slot = slots[(head + count) % slots.size()];
        slot.task = TaskSet::Handle();
        if (needsWork) {
            Result* result = &slot.result;
            slot.task = tasks.submit([this, result] { work(*result); });
        }
        ++count;
    }
    // Waits at most timeout for the oldest item (not empty()); true when it is ready: worked on,
    // or never to be (cancelled before it started, frontRan() false).
    bool waitFront(std::chrono::milliseconds timeout) {
        assert(!empty());
        Slot& slot = slots[head];
        return !slot.task.valid() || tasks.take(slot.task, timeout);
    }
    // The oldest item, once waitFront said it is ready.
    Result& front() { return slots[head].result; }
    // Whether the work ran on it (true for an item pushed without work).
    bool frontRan() const {
        const Slot& slot = slots[head];
        return !slot.task.valid() || slot.task.ran();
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
        Result result;
        TaskSet::Handle task; // none: no work for it
    };
    std::vector<Slot> slots;
    std::function<void(Result&)> work;
    std::size_t head = 0;
    std::size_t count = 0;
    // Declared last, so that it goes first: its end waits for the work on the slots.
    TaskSet tasks;
};
