#pragma once

namespace pw {

enum class BannerPosition {
    Top = 0,
    Bottom = 1,
};

}  // namespace pw
