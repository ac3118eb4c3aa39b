#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace pw {

class ScratchCard;

// The coverage meter of a scratch card: the fraction of the card's mask that still
// covers the picture, 1 untouched, 0 fully removed. The mask keeps its coverage as
// a running sum, so a measurement costs nothing; the meter measures in every frame
// in which a finger scratches while input is on, and whenever asked.
class EraseProgress : public Component {
public:
    ScratchCard* Card = nullptr;
    // Raised with the coverage after each measurement.
    Event<float> OnProgress;
    // Raised once when a measurement finds the mask fully removed; measuring then
    // stops until another mask is attached.
    Event<float> OnCompleted;

    // Measures now and reports, whatever the fingers do.
    void UpdateProgress();
    // The last measured coverage.
    float GetProgress() const { return _currentProgress; }
    bool IsCompleted() const { return _isCompleted; }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void CalcProgress();
    void FollowMask();

    float _currentProgress = 0.0f;
    bool _isCompleted = false;
    std::uint64_t _maskVersion = 0;
};

}  // namespace pw
