#pragma once

#include <memory>

#include "features/availability.h"
#include "features/daily_puzzle_info.h"
#include "platform/engine/singleton_component.h"
#include "platform/engine/subscriptions.h"

namespace pw {

class DailyPuzzleRepository;
class Level;

// Decides whether today's daily puzzle may be played: it opens after enough album
// levels and then once per local calendar day, blocked only by a completion.
class DailyPuzzleController : public SingletonComponent<DailyPuzzleController> {
public:
    DailyPuzzleController();
    ~DailyPuzzleController() override;

    // The dates in memory; replaced wholesale by Load, written by Save.
    pw::DailyPuzzleInfo DailyPuzzleInfo;

    void Load();
    void Save();

    // Evaluated afresh at every call.
    Availability GetAvailability() const;
    bool HasPlayedToday() const;

    // The game controller starts a daily level: today becomes the day last played.
    void OnPlayDailyPuzzle(const Level& level);
    // A completed daily level books the day it was started on, so a puzzle begun
    // before midnight and finished after it leaves the new day's puzzle open.
    void OnLevelCompleted(const Level& level);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    Subscriptions _gameEvents;
    std::unique_ptr<DailyPuzzleRepository> _repository;
};

}  // namespace pw
