#pragma once

#include <vector>

#include "core/level_data_item.h"

namespace pw {

// The words of one level as read from the current language's term tables.
struct LevelData {
    std::vector<LevelDataItem> Items;
};

}  // namespace pw
