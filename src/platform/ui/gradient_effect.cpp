/*
 * Builds a text key from both colours, rounded to three decimals, and one letter for the
 * direction.
 */
#include "platform/ui/gradient_effect.h"

#include <fmt/format.h>

namespace pw {

std::string GradientEffect::Key() const {
    return fmt::format("{:.3f},{:.3f},{:.3f},{:.3f}|{:.3f},{:.3f},{:.3f},{:.3f}|{}", Start.r,
                       Start.g, Start.b, Start.a, End.r, End.g, End.b, End.a,
                       Dir == Direction::Vertical ? 'v' : 'h');
}

}  // namespace pw
