/*
 * Keeps delayed tasks in a map ordered by due time and then sequence number, and runs them on its
 * own thread in Loop or, once a driving clock is set, on the caller's thread in RunDue. _mutex
 * guards the queue and is released while a task runs, so a task may schedule more. _running is
 * held for the length of the task, which lets Unregister wait for it. Where both locks are needed,
 * _running is taken first; the other order could deadlock.
 */
#include "platform/services/house_ad_network.h"

#include <vector>

namespace pw {

HouseAdNetwork::HouseAdNetwork() {
    _thread = std::thread([this] { Loop(); });
}

HouseAdNetwork::~HouseAdNetwork() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _tasks.clear();
    }
    _changed.notify_all();
    // The last ad object may be destroyed by one of its own callbacks.
    if (IsNetworkThread()) {
        _thread.detach();
    } else {
        _thread.join();
    }
}

int HouseAdNetwork::Register() {
    std::lock_guard lock(_mutex);
    int owner = _nextOwner++;
    _owners.insert(owner);
    return owner;
}

void HouseAdNetwork::Unregister(int owner) {
    // The run lock is recursive, so a task can unregister its own owner without blocking on
    // itself.
    std::lock_guard running(_running);
    std::lock_guard lock(_mutex);
    _owners.erase(owner);
    std::erase_if(_tasks, [owner](const auto& entry) { return entry.second.Owner == owner; });
}

void HouseAdNetwork::CancelPending(int owner) {
    // Does not take the run lock and so does not wait: a task already taken off the queue still
    // finishes.
    std::lock_guard lock(_mutex);
    std::erase_if(_tasks, [owner](const auto& entry) { return entry.second.Owner == owner; });
}

void HouseAdNetwork::Schedule(int owner, std::chrono::milliseconds delay,
                              std::function<void()> task) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping || !_owners.contains(owner)) return;
        // The sequence number keeps keys unique; without it, emplace would drop a second task due
        // at the same instant.
        _tasks.emplace(Key{Now() + delay, _nextSequence++}, Task{owner, std::move(task)});
    }
    _changed.notify_all();
}

void HouseAdNetwork::DriveBy(std::function<double()> seconds) {
    {
        std::lock_guard lock(_mutex);
        _drivingClock = std::move(seconds);
    }
    _changed.notify_all();
}

HouseAdNetwork::Clock::time_point HouseAdNetwork::Now() const {
    if (!_drivingClock) return Clock::now();
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(_drivingClock())));
}

void HouseAdNetwork::RunDue() {
    while (true) {
        // The same order of locks as the worker's, so Unregister keeps its promise.
        std::unique_lock running(_running);
        std::unique_lock lock(_mutex);
        // The clock is read afresh for each task, so a zero-delay task scheduled by the previous
        // one also runs in this call.
        if (_stopping || _tasks.empty() || Now() < _tasks.begin()->first.Due) return;
        Task task = std::move(_tasks.begin()->second);
        _tasks.erase(_tasks.begin());
        lock.unlock();
        task.Run();
    }
}

void HouseAdNetwork::Loop() {
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        if (_tasks.empty() || _drivingClock) {
            _changed.wait(lock);
            continue;
        }
        Clock::time_point due = _tasks.begin()->first.Due;
        if (Clock::now() < due) {
            _changed.wait_until(lock, due);
            continue;
        }
        // Take the run lock first, so that Unregister either finds the task
        // still queued or waits until it has finished.
        lock.unlock();
        std::unique_lock running(_running);
        lock.lock();
        // Everything is tested again, because the queue, the clock or the stop flag may have
        // changed while _mutex was released.
        if (_stopping || _drivingClock || _tasks.empty() ||
            Clock::now() < _tasks.begin()->first.Due) {
            continue;
        }
        Task task = std::move(_tasks.begin()->second);
        _tasks.erase(_tasks.begin());
        lock.unlock();
        task.Run();
        running.unlock();
        lock.lock();
    }
}

}  // namespace pw
