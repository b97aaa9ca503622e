// Work handed to a pool's threads comes back in the order it was given, each item worked on
// once, whatever the number of threads; a cancel starts nothing new and lets what runs finish.
#include "platform/work/ordered_work.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::thread::id owner; // the test's own thread, where it matters

struct Item {
    int number = -1;
    std::string text; // the work's result: the number as text
    int works = 0;    // how often the work ran on this slot's item
};

// The longest time a test waits for the front before it counts as hung.
constexpr auto Patience = 10s;

// A gate the work waits at until the test opens it; counts who arrived.
class Gate {
public:
    void pass() {
        std::unique_lock<std::mutex> guard(lock);
        ++arrived;
        changed.notify_all();
        changed.wait(guard, [this] { return open; });
    }
    void openUp() {
        std::lock_guard<std::mutex> guard(lock);
        open = true;
        changed.notify_all();
    }
    bool awaitArrivals(int n) {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, Patience, [&] { return arrived >= n; });
    }
    int arrivals() {
        std::lock_guard<std::mutex> guard(lock);
        return arrived;
    }

private:
    std::mutex lock;
    std::condition_variable changed;
    int arrived = 0;
    bool open = false;
};

// Pushes count numbered items through work, taking each back as soon as the ring is full or
// the numbers run out; returns the texts in the order they came back.
std::vector<std::string> runThrough(OrderedWork<Item>& work, int count) {
    std::vector<std::string> texts;
    int next = 0;
    while (next < count || !work.empty()) {
        while (next < count && !work.full()) {
            Item& item = work.back();
            item.number = next++;
            item.text.clear();
            item.works = 0;
            work.push();
        }
        EXPECT_TRUE(work.waitFront(Patience));
        EXPECT_TRUE(work.frontRan());
        EXPECT_EQ(work.front().works, 1);
        texts.push_back(work.front().text);
        work.pop();
    }
    return texts;
}

TEST(OrderedWork, ComesBackInOrderWithAnyNumberOfThreads) {
    struct Case {
        unsigned threads;
        std::size_t capacity;
    };
    const Case cases[] = {{0, 1}, {0, 16}, {1, 1}, {1, 16}, {4, 3}, {64, 64}, {64, 200}};
    std::vector<std::string> expected;
    for (int i = 0; i < 2000; ++i)
        expected.push_back(std::to_string(i));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.threads) + " threads, " + std::to_string(c.capacity));
        WorkPool pool(c.threads, Spread::always);
        std::atomic<int> inFlight{0}, mostInFlight{0};
        OrderedWork<Item> work(pool, c.capacity, [&](Item& item) {
            int now = ++inFlight;
            for (int most = mostInFlight;
                 now > most && !mostInFlight.compare_exchange_weak(most, now);)
                ;
            // Items end in another order than they started: some take longer.
            if (item.number % 7 == 3)
                std::this_thread::sleep_for(200us);
            item.text = std::to_string(item.number);
            ++item.works;
            --inFlight;
        });
        EXPECT_EQ(runThrough(work, 2000), expected);
        // Bounded: the ring, and no more than the threads and the owner at a time.
        EXPECT_LE(std::size_t(mostInFlight), std::min<std::size_t>(c.capacity, c.threads + 1));
    }
}

// Without threads the owner works on each item as it reaches the front, on its own thread.
TEST(OrderedWork, APoolWithoutThreadsWorksOnTheOwnersThread) {
    WorkPool pool(0);
    std::set<std::thread::id> workers;
    OrderedWork<Item> work(pool, 8, [&](Item& item) {
        workers.insert(std::this_thread::get_id());
        item.text = std::to_string(item.number);
        ++item.works;
    });
    EXPECT_EQ(runThrough(work, 20).size(), 20u);
    EXPECT_EQ(workers, std::set<std::thread::id>{std::this_thread::get_id()});
}

// Items that take no time (files in the page cache) are worked on by the owner, one after
// another, which costs less than handing them to threads; once they take long (the file
// system waits for a disk or a network), the threads get them.
TEST(OrderedWork, ItemsGoToTheThreadsOnceTheyTakeLong) {
    WorkPool pool(4);
    std::mutex lock;
    std::vector<bool> onOwner(60);
    bool slow = false;
    OrderedWork<Item> work(pool, 16, [&](Item& item) {
        if (slow)
            std::this_thread::sleep_for(2ms);
        std::lock_guard<std::mutex> guard(lock);
        onOwner[std::size_t(item.number)] = std::this_thread::get_id() == owner;
        item.text = std::to_string(item.number);
        ++item.works;
    });
    owner = std::this_thread::get_id();
    EXPECT_EQ(runThrough(work, 30).size(), 30u);
    slow = true; // read by the work only after the first thirty are back
    int next = 30;
    for (; next < 60; ++next) {
        if (work.full()) {
            ASSERT_TRUE(work.waitFront(Patience));
            work.pop();
        }
        work.back() = Item{next, "", 0};
        work.push();
    }
    while (!work.empty()) {
        ASSERT_TRUE(work.waitFront(Patience));
        work.pop();
    }
    std::lock_guard<std::mutex> guard(lock);
    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE(onOwner[std::size_t(i)]) << i;
    int onThreads = 0;
    for (int i = 31; i < 60; ++i)
        onThreads += onOwner[std::size_t(i)] ? 0 : 1;
    EXPECT_GE(onThreads, 20);
}

// An item pushed without work keeps its place among those that are worked on.
TEST(OrderedWork, AnItemWithoutWorkKeepsItsPlace) {
    WorkPool pool(4, Spread::always);
    OrderedWork<Item> work(pool, 8, [](Item& item) { item.text = "worked " + item.text; });
    const char* const texts[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) {
        work.back().text = texts[i];
        work.push(i != 2);
    }
    std::vector<std::string> seen;
    while (!work.empty()) {
        ASSERT_TRUE(work.waitFront(Patience));
        EXPECT_TRUE(work.frontRan());
        seen.push_back(work.front().text);
        work.pop();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"worked a", "worked b", "c", "worked d"}));
}

// A cancel while four items are being worked on: those four finish and come back worked on,
// no other item is ever started, and the rest come back in their places, not worked on.
TEST(OrderedWork, CancelStartsNothingNewAndFinishesWhatRuns) {
    WorkPool pool(4, Spread::always);
    Gate gate;
    std::atomic<int> started{0};
    OrderedWork<Item> work(pool, 20, [&](Item& item) {
        ++started;
        gate.pass();
        item.text = std::to_string(item.number);
        ++item.works;
    });
    for (int i = 0; i < 20; ++i) {
        work.back() = Item{i, "", 0};
        work.push();
    }
    ASSERT_TRUE(gate.awaitArrivals(4));
    work.cancel();
    EXPECT_FALSE(work.waitFront(10ms)); // the first still runs, held at the gate
    gate.openUp();
    std::vector<int> worked, notWorked;
    while (!work.empty()) {
        ASSERT_TRUE(work.waitFront(Patience));
        (work.frontRan() ? worked : notWorked).push_back(work.front().number);
        EXPECT_EQ(work.front().works, work.frontRan() ? 1 : 0);
        work.pop();
    }
    EXPECT_EQ(worked, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(notWorked.size(), 16u);
    EXPECT_EQ(started, 4);
    // What is pushed after the cancel is not worked on either.
    work.back() = Item{99, "", 0};
    work.push();
    ASSERT_TRUE(work.waitFront(Patience));
    EXPECT_FALSE(work.frontRan());
}

// Ending the work while items run waits for them; items not started never start.
TEST(OrderedWork, EndingWaitsForTheItemsBeingWorkedOn) {
    WorkPool pool(2, Spread::always);
    Gate gate;
    std::atomic<int> finished{0};
    std::thread opener;
    {
        OrderedWork<Item> work(pool, 10, [&](Item&) {
            gate.pass();
            ++finished;
        });
        for (int i = 0; i < 10; ++i)
            work.push();
        ASSERT_TRUE(gate.awaitArrivals(2));
        opener = std::thread([&] {
            std::this_thread::sleep_for(20ms);
            gate.openUp();
        });
    }
    EXPECT_EQ(finished, 2);
    opener.join();
    EXPECT_EQ(gate.arrivals(), 2);
}

// Urgent tasks (directory reads, which find more work) go before the others.
TEST(TaskSet, UrgentTasksGoFirst) {
    WorkPool pool(1);
    TaskSet tasks(pool);
    Gate gate, ended;
    ended.openUp();
    std::vector<std::string> order; // written by the one worker only
    tasks.submit([&] { gate.pass(); });
    ASSERT_TRUE(gate.awaitArrivals(1));
    tasks.submit([&] {
        order.push_back("normal");
        ended.pass();
    });
    tasks.submit(
        [&] {
            order.push_back("urgent");
            ended.pass();
        },
        Urgency::urgent);
    gate.openUp();
    ASSERT_TRUE(ended.awaitArrivals(2));
    EXPECT_EQ(order, (std::vector<std::string>{"urgent", "normal"}));
}

} // namespace
