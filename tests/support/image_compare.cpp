#include "support/image_compare.h"

#include <cstdlib>

namespace pw {

double DifferingShare(const Image& a, const Image& b, int channelTolerance) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.Empty()) return 1.0;
    long long differing = 0;
    for (int y = 0; y < a.Height(); ++y) {
        const std::uint8_t* pa = a.Data() + static_cast<std::size_t>(y) * a.Pitch();
        const std::uint8_t* pb = b.Data() + static_cast<std::size_t>(y) * b.Pitch();
        for (int x = 0; x < a.Width(); ++x) {
            for (int c = 0; c < 3; ++c) {
                if (std::abs(pa[x * 4 + c] - pb[x * 4 + c]) > channelTolerance) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return static_cast<double>(differing) / (static_cast<double>(a.Width()) * a.Height());
}

}  // namespace pw
