#pragma once

#include <map>
#include <memory>

#include "core/hint_base.h"
#include "core/hint_context.h"
#include "core/hint_type.h"
#include "core/hint_use_result.h"

namespace pw {

class Level;

// One hint object per paid type, made with the game controller. Shuffle is free and
// handled by the keyboard, so it has none.
class HintProcessor {
public:
    HintProcessor();

    // Logs "Hint with type <name> is not implemented or defined!" for a type without one.
    HintBase* GetHint(HintType type) const;
    // Whether the hint's button may be used on the level's selected word.
    bool CanUseHint(HintType type, Level* level) const;
    HintUseResult UseHint(HintType type, HintContext& context) const;

private:
    std::map<HintType, std::unique_ptr<HintBase>> _hints;
};

}  // namespace pw
