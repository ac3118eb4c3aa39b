#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/fortune_wheel_reward.h"
#include "features/availability.h"
#include "features/fortune_wheel_info.h"
#include "platform/engine/date_time.h"
#include "platform/engine/singleton_component.h"
#include "platform/engine/time_span.h"

namespace pw {

class FortuneWheelRepository;
struct Reward;

// The rules of the prize wheel: when it may be spun (after enough album levels,
// then once per interval), which prize a spin draws, and collecting it.
class FortuneWheelController : public SingletonComponent<FortuneWheelController> {
public:
    FortuneWheelController();
    ~FortuneWheelController() override;

    pw::FortuneWheelInfo FortuneWheelInfo;

    void Load();
    void Save();

    Availability GetAvailability() const;
    // The last collection plus the interval; now when nothing was ever collected.
    DateTime GetNextSpinDate() const;
    // A prize of the settings' list drawn by weight (it points into that list, so
    // its sector is found by identity), or null when no prize has any weight.
    const FortuneWheelReward* GetRandomReward() const;
    // Plays the prize sound, books the collection now and has the game credit it.
    void CollectReward(const Reward& reward);

    // The weighted draw with r in [0, TotalWeight): the first prize whose running
    // sum of weights passes r. Weights of 0 or below are never drawn.
    static std::optional<std::size_t> PickReward(const std::vector<FortuneWheelReward>& rewards,
                                                 std::int64_t r);
    static std::int64_t TotalWeight(const std::vector<FortuneWheelReward>& rewards);

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    std::unique_ptr<FortuneWheelRepository> _repository;
};

}  // namespace pw
