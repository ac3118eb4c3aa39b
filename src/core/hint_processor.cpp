/*
 * Owns one hint object per paid type and routes each request to it by type. CanUseHint only asks
 * whether the hint has something to act on; coins and payment are left to HintBase::Use.
 */
#include "core/hint_processor.h"

#include <fmt/format.h>

#include "core/level.h"
#include "core/remove_letter_hint.h"
#include "core/reveal_letter_hint.h"
#include "core/reveal_word_hint.h"
#include "platform/services/common_logger.h"

namespace pw {

HintProcessor::HintProcessor() {
    _hints[HintType::RemoveLetter] = std::make_unique<RemoveLetterHint>();
    _hints[HintType::RevealLetter] = std::make_unique<RevealLetterHint>();
    _hints[HintType::RevealWord] = std::make_unique<RevealWordHint>();
}

HintBase* HintProcessor::GetHint(HintType type) const {
    auto found = _hints.find(type);
    if (found == _hints.end()) {
        CommonLogger::LogError(
            fmt::format("Hint with type {} is not implemented or defined!", HintTypeName(type)));
        return nullptr;
    }
    // The map keeps ownership, so the pointer is valid only while this processor lives.
    return found->second.get();
}

bool HintProcessor::CanUseHint(HintType type, Level* level) const {
    Word* word = level != nullptr ? level->GetSelectedWord() : nullptr;
    HintBase* hint = GetHint(type);
    // A null level gives a null word, so the first test also guards the dereference of level.
    return word != nullptr && hint != nullptr && hint->CanBeUsed(*level, *word);
}

HintUseResult HintProcessor::UseHint(HintType type, HintContext& context) const {
    HintBase* hint = GetHint(type);
    if (hint == nullptr) return HintUseResult::NotUsed();
    return hint->Use(context);
}

}  // namespace pw
