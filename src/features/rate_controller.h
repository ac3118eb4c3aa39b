#pragma once

#include <memory>
#include <optional>

#include "features/rate_info.h"
#include "platform/engine/singleton_component.h"

namespace pw {

class RateRepository;

// Decides when the player may be asked to rate the game (a long enough session
// of a late enough session, a few times in all, sessions apart) and sends high
// ratings on to the store page.
class RateController : public SingletonComponent<RateController> {
public:
    RateController();
    ~RateController() override;

    void Load();
    const pw::RateInfo& RateInfo() const { return _rateInfo; }

    bool CanAskForRate() const;
    // The prompt was answered: with a star count, or closed without one.
    void CompleteRate(std::optional<int> userRating);

protected:
    void Awake() override;

private:
    std::unique_ptr<RateRepository> _repository;
    pw::RateInfo _rateInfo;
};

}  // namespace pw
