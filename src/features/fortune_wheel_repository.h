#pragma once

#include <memory>

#include "features/fortune_wheel_info.h"

namespace pw {

class IGameStorage;

// Keeps the wheel's last collection time in the shared key-value storage.
class FortuneWheelRepository {
public:
    static constexpr const char* LastCollectedAtKey = "LastCollectedAtKey";

    explicit FortuneWheelRepository(std::unique_ptr<IGameStorage> gameStorage);
    ~FortuneWheelRepository();

    FortuneWheelInfo GetFortuneWheelInfo();
    // Writes only a date that has a value, without committing: the game
    // controller's flush on pause and quit makes it durable.
    void SetFortuneWheelInfo(const FortuneWheelInfo& info);

private:
    std::unique_ptr<IGameStorage> _gameStorage;
};

}  // namespace pw
