#pragma once

namespace pw {

// How a stamp combines with the target, per channel, with source s (the brush
// strength) and destination d, clamped to 0..255. The values are the codes a
// brush material stores for its blend operation.
enum class BlendOp {
    Add = 0,              // d + s
    Subtract = 1,         // s - d
    ReverseSubtract = 2,  // d - s: erases coverage
    Min = 3,
    Max = 4,
};

}  // namespace pw
