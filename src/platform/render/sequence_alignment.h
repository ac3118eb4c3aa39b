#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace pw {

// Lines sequence `a` (length `n`) up with `b` (length `m`) so that as few
// items as possible are taken out of `b` and put into `a` (Myers' difference):
// for each item of `a`, the item of `b` it repeats, or -1 for one put in. The
// matched items keep their order. None when more than `maxEdits` items would
// be taken out or put in.
std::optional<std::vector<std::ptrdiff_t>> AlignSequences(
    std::size_t n, std::size_t m, const std::function<bool(std::size_t, std::size_t)>& same,
    std::size_t maxEdits);

}  // namespace pw
