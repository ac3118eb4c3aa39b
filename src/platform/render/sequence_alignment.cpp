#include "platform/render/sequence_alignment.h"

#include <algorithm>

namespace pw {

std::optional<std::vector<std::ptrdiff_t>> AlignSequences(
    std::size_t n, std::size_t m, const std::function<bool(std::size_t, std::size_t)>& same,
    std::size_t maxEdits) {
    std::vector<std::ptrdiff_t> match(n, -1);
    const auto N = static_cast<std::ptrdiff_t>(n), M = static_cast<std::ptrdiff_t>(m);
    const auto most = static_cast<std::ptrdiff_t>(std::min(maxEdits, n + m));
    // Along diagonal k (x - y, x in `a`, y in `b`), the furthest x reached with
    // d edits; one row per d, to walk the way back.
    const std::ptrdiff_t offset = most + 1;
    std::vector<std::ptrdiff_t> furthest(static_cast<std::size_t>(2 * offset + 1), 0);
    std::vector<std::vector<std::ptrdiff_t>> rows;
    auto at = [&](std::vector<std::ptrdiff_t>& row, std::ptrdiff_t k) -> std::ptrdiff_t& {
        return row[static_cast<std::size_t>(k + offset)];
    };
    // Whether the step onto diagonal k with d edits comes from k + 1 (an item
    // of `b` taken out) rather than k - 1 (an item of `a` put in).
    auto fromAbove = [&](std::vector<std::ptrdiff_t>& row, std::ptrdiff_t k, std::ptrdiff_t d) {
        return k == -d || (k != d && at(row, k - 1) < at(row, k + 1));
    };
    for (std::ptrdiff_t d = 0; d <= most; ++d) {
        for (std::ptrdiff_t k = -d; k <= d; k += 2) {
            std::ptrdiff_t x = d == 0 ? 0
                               : fromAbove(furthest, k, d) ? at(furthest, k + 1)
                                                           : at(furthest, k - 1) + 1;
            std::ptrdiff_t y = x - k;
            while (x < N && y < M && same(static_cast<std::size_t>(x), static_cast<std::size_t>(y))) {
                ++x;
                ++y;
            }
            at(furthest, k) = x;
            if (x < N || y < M) continue;
            // Reached both ends: walk back, matching the diagonal runs.
            rows.push_back(furthest);
            for (std::ptrdiff_t e = d; e >= 0; --e) {
                std::vector<std::ptrdiff_t>& row = rows[static_cast<std::size_t>(e)];
                std::ptrdiff_t runStart = 0;
                std::ptrdiff_t previousK = k;
                if (e > 0) {
                    std::vector<std::ptrdiff_t>& before = rows[static_cast<std::size_t>(e - 1)];
                    previousK = fromAbove(before, k, e) ? k + 1 : k - 1;
                    std::ptrdiff_t previousX = at(before, previousK);
                    runStart = previousK == k + 1 ? previousX : previousX + 1;
                }
                for (std::ptrdiff_t cx = at(row, k); cx > runStart; --cx)
                    match[static_cast<std::size_t>(cx - 1)] = cx - 1 - k;
                k = previousK;
            }
            return match;
        }
        rows.push_back(furthest);
    }
    return std::nullopt;
}

}  // namespace pw
