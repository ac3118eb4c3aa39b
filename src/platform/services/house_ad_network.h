#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace pw {

// The worker thread of the house-ad network: runs each ad object's tasks
// (load results, show results) after a delay, one at a time, on its thread.
class HouseAdNetwork {
public:
    using Clock = std::chrono::steady_clock;

    HouseAdNetwork();
    ~HouseAdNetwork();
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    // Every ad object registers for an owner id.
    int Register();
    // Drops the owner's tasks and waits for one of them that is running (unless
    // called from inside it); afterwards none of its tasks runs again.
    void Unregister(int owner);

    // Tasks of an unregistered owner are ignored. Tasks due at the same time
    // run in the order they were scheduled.
    void Schedule(int owner, std::chrono::milliseconds delay, std::function<void()> task);
    // Drops the owner's pending tasks (the owner stays registered).
    void CancelPending(int owner);

    bool IsNetworkThread() const { return std::this_thread::get_id() == _thread.get_id(); }

    // From now on tasks fall due on the given clock (seconds) and run only in
    // RunDue, on the caller's thread: a run on a simulated clock then sees each
    // ad event in the same frame however busy the machine is.
    void DriveBy(std::function<double()> seconds);
    // Runs every task that is due on the driving clock, in order.
    void RunDue();

private:
    struct Key {
        Clock::time_point Due;
        long long Sequence;
        bool operator<(const Key& other) const {
            return Due != other.Due ? Due < other.Due : Sequence < other.Sequence;
        }
    };
    struct Task {
        int Owner;
        std::function<void()> Run;
    };

    void Loop();
    Clock::time_point Now() const;  // with _mutex held

    std::mutex _mutex;  // guards the fields below
    std::condition_variable _changed;
    std::map<Key, Task> _tasks;
    std::set<int> _owners;
    int _nextOwner = 1;
    long long _nextSequence = 0;
    bool _stopping = false;
    std::function<double()> _drivingClock;  // none: the steady clock, on the worker

    std::recursive_mutex _running;  // held while a task runs
    std::thread _thread;
};

}  // namespace pw
