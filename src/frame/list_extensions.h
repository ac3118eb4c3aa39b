#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/engine/random.h"

namespace pw {

// Small list helpers shared by the hints and the keyboard.
class ListExtensions {
public:
    // In-place shuffle: for each i, swap with a j drawn uniformly from [i, count)
    // by the engine's global random generator.
    template <class List>
    static void Shuffle(List& list) {
        int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            int j = Random::Range(i, count);
            using std::swap;
            swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }

    // `result` ← the first element satisfying `predicate`, or none; returns whether
    // one was found. An absent list (null) finds nothing. `result` is either the
    // element type (none = a value-initialised element, e.g. a null pointer) or a
    // pointer to an element (none = null).
    template <class List, class Predicate, class Result>
    static bool Find(List* list, Predicate&& predicate, Result& result) {
        using Element = std::remove_cvref_t<decltype((*list)[0])>;
        constexpr bool byPointer =
            std::is_pointer_v<Result> &&
            std::is_same_v<std::remove_cv_t<std::remove_pointer_t<Result>>, Element>;
        result = Result{};
        if (list == nullptr) return false;
        for (auto& element : *list) {
            if (!predicate(element)) continue;
            if constexpr (byPointer) {
                result = &element;
            } else {
                result = element;
            }
            return true;
        }
        return false;
    }

    template <class List, class Predicate, class Result>
    static bool Find(List& list, Predicate&& predicate, Result& result) {
        return Find(&list, std::forward<Predicate>(predicate), result);
    }
};

}  // namespace pw
