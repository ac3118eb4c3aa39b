/*
 * Decides when the wheel opens, draws a prize by weight and books its collection. The last
 * collection time is loaded from the repository on awake, lives in FortuneWheelInfo and drives
 * both the availability and the next spin date. It is written back on collection, pause and quit.
 * Level requirement, interval and prizes are read from the settings at each call, so nothing of
 * them is cached here. Drawing changes no state: only CollectReward starts a new interval.
 */
#include "features/fortune_wheel_controller.h"

#include <random>

#include "core/game_controller.h"
#include "core/game_settings.h"
#include "core/reward.h"
#include "core/sfx.h"
#include "features/feature_context.h"
#include "features/fortune_wheel_repository.h"
#include "features/media_controller.h"
#include "persistence/preferences_game_storage.h"
#include "platform/engine/clock.h"
#include "platform/engine/random.h"

namespace pw {

FortuneWheelController::FortuneWheelController()
    : _repository(
          std::make_unique<FortuneWheelRepository>(std::make_unique<PreferencesGameStorage>())) {}

// Defined here because the header only forward-declares FortuneWheelRepository, which unique_ptr
// must see in full to delete.
FortuneWheelController::~FortuneWheelController() = default;

void FortuneWheelController::Awake() {
    Load();
}

void FortuneWheelController::Load() {
    FortuneWheelInfo = _repository->GetFortuneWheelInfo();
}

void FortuneWheelController::Save() {
    _repository->SetFortuneWheelInfo(FortuneWheelInfo);
}

void FortuneWheelController::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void FortuneWheelController::OnApplicationQuit() {
    Save();
}

Availability FortuneWheelController::GetAvailability() const {
    const GameSettings& settings = FeatureContext::Settings();
    // Checked before the collection time, so a player below the level gets NotReachedLevel even if
    // the wheel was never used.
    if (!FeatureContext::HasReachedLevel(settings.FortuneWheelMinLevel)) {
        return Availability::NotReachedLevel;
    }
    if (!FortuneWheelInfo.LastCollectedAt) return Availability::Available;
    // A clock set back gives a negative elapsed time: the wheel stays closed until
    // the interval has passed again from the stored time.
    double elapsed = Clock::Now().SecondsSince(*FortuneWheelInfo.LastCollectedAt);
    // Inclusive: with an interval of 3600 seconds the wheel opens at exactly 3600, the moment
    // GetNextSpinDate returns.
    return elapsed >= settings.FortuneWheelIntervalSeconds ? Availability::Available
                                                           : Availability::NotReadyYet;
}

DateTime FortuneWheelController::GetNextSpinDate() const {
    if (!FortuneWheelInfo.LastCollectedAt) return Clock::Now();
    return FortuneWheelInfo.LastCollectedAt->AddSeconds(
        FeatureContext::Settings().FortuneWheelIntervalSeconds);
}

std::int64_t FortuneWheelController::TotalWeight(const std::vector<FortuneWheelReward>& rewards) {
    std::int64_t total = 0;
    for (const FortuneWheelReward& reward : rewards) {
        // Must skip the same weights as PickReward. If the two disagreed, a draw could lie beyond
        // the last running sum and find no prize.
        if (reward.Probability > 0) total += reward.Probability;
    }
    return total;
}

std::optional<std::size_t> FortuneWheelController::PickReward(
    const std::vector<FortuneWheelReward>& rewards, std::int64_t r) {
    std::int64_t cumulative = 0;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        if (rewards[i].Probability <= 0) continue;
        std::int64_t previous = cumulative;
        cumulative += rewards[i].Probability;
        // Each prize owns a half-open range as long as its weight. Weights 5, 0, 3 give 0 to 4 for
        // index 0 and 5 to 7 for index 2, so r = 5 fails 5 < 5, skips index 1 and returns 2. An r
        // of 8 or more, or below 0, matches nothing.
        if (previous <= r && r < cumulative) return i;
    }
    return std::nullopt;
}

const FortuneWheelReward* FortuneWheelController::GetRandomReward() const {
    const std::vector<FortuneWheelReward>& rewards = FeatureContext::Settings().FortuneWheelRewards;
    std::int64_t total = TotalWeight(rewards);
    // The distribution requires its lower bound not to exceed its upper one, which a total of 0
    // would break with 0 and -1. Both bounds are inclusive, hence total - 1.
    if (total <= 0) return nullptr;
    // 64-bit draw: the weights are 32-bit each, so their sum may not fit an int.
    std::uniform_int_distribution<std::int64_t> draw(0, total - 1);
    std::optional<std::size_t> index = PickReward(rewards, draw(Random::Generator()));
    return index ? &rewards[*index] : nullptr;
}

void FortuneWheelController::CollectReward(const Reward& reward) {
    if (MediaController* media = MediaController::TryInstance())
        media->PlaySound(Sfx::FortuneWheelRewarded);
    FortuneWheelInfo.LastCollectedAt = Clock::Now();
    // Stored before the prize, which the game controller flushes with it.
    Save();
    // Copied first: the reward may live in the settings the game controller holds.
    Reward prize = reward;
    if (GameController* game = FeatureContext::Game()) game->OnFortuneWheelReward(prize);
}

}  // namespace pw
