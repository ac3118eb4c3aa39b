/*
 * Lays out, shows and shuffles the letter tiles of the selected word. The area is measured once
 * and gives the tile size; UpdateRender then pairs tile and letter by list position, while the
 * letter's UIIndex decides where the tile stands. Shuffling therefore swaps UIIndex values
 * together with places, and a later refresh reproduces the arrangement. Two flags guard the timed
 * work, one for the staggered appearance and one for the shuffle glide, and each must be cleared
 * when its work is cut short, or later requests would be refused.
 */
#include "gameplay_ui/dedicated_keyboard.h"

#include <algorithm>
#include <cmath>

#include "core/effects_settings.h"
#include "core/keyboard_letter.h"
#include "core/word.h"
#include "gameplay_ui/keyboard_letter_item.h"
#include "platform/engine/clock.h"
#include "platform/engine/random.h"
#include "platform/engine/wait_for_end_of_frame.h"
#include "platform/engine/wait_for_seconds.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace pw {

namespace {

// The effects controller decides once per run; without one, animations play.
bool AnimationsSetting() {
    return EffectsSettings::Animations().value_or(true);
}

constexpr float HideDuration = 0.5f;
// Stagger times are sums of frame deltas; a hair of slack keeps a tile from
// waiting one more step for a rounding error.
constexpr double StaggerSlack = 1e-4;
constexpr int TilesPerRow = 7;

}  // namespace

void DedicatedKeyboard::Awake() {
    // May find nothing this early; UpdateBoardSize looks again before it measures.
    _canvas = Owner().GetComponentInParent<Canvas>();
    _animationsOn = AnimationsSetting();
}

void DedicatedKeyboard::Start() {
    _animationsOn = AnimationsSetting();
}

// ---- Measuring --------------------------------------------------------------

void DedicatedKeyboard::StartMeasuring() {
    if (!IsActiveAndEnabled()) return;  // measured on the first refresh instead
    StartRoutine(MeasureRoutine());
}

Routine DedicatedKeyboard::MeasureRoutine() {
    co_await WaitForEndOfFrame();
    UpdateBoardSize();
}

void DedicatedKeyboard::UpdateBoardSize() {
    auto* rect = Owner().GetRectTransform();
    // Once a size is stored, further calls only recompute the tile size from it, so a later change
    // of the rectangle has no effect.
    if (rect != nullptr && !_boardSize) {
        Vector2 size = rect->Size();
        if (_canvas == nullptr) _canvas = Owner().GetComponentInParent<Canvas>();
        float scale = _canvas != nullptr ? _canvas->ScaleFactor() : 1.0f;
        // Whole screen pixels, so that the tiles line up with the pixel grid.
        if (scale > 0.0f) {
            // Rounds in screen pixels and converts back: a width of 100.5 at scale 1.5 is 150.75
            // pixels, becomes 151 and is stored as about 100.67.
            size = {std::round(size.x * scale) / scale, std::round(size.y * scale) / scale};
        }
        // An area not laid out yet has no size; wait for a real measurement.
        if (size.x > 0.0f && size.y > 0.0f) _boardSize = size;
    }
    // Without a measurement this yields a zero size, and the next UpdateRender tries to measure
    // again.
    _letterSize = CalculateLetterSize();
}

Vector2 DedicatedKeyboard::CalculateLetterSize() const {
    if (!_boardSize) return {0.0f, 0.0f};
    // Always sized for a full row of seven with six gaps, so tiles stay equally large for short
    // words. A 700 by 300 area without padding or spacing allows 100 by width and 150 by height,
    // so the side is 100.
    float byWidth =
        (_boardSize->x - Padding.Left - Padding.Right - (TilesPerRow - 1) * SpacingX) / TilesPerRow;
    float byHeight = (_boardSize->y - Padding.Top - Padding.Bottom - SpacingY) / 2.0f;
    // The lower bound of 0 covers an area smaller than its own padding and spacing.
    float side = std::max(0.0f, std::min({byWidth, byHeight, MaxLetterSize}));
    return {side, side};
}

// ---- Refresh and placement --------------------------------------------------

void DedicatedKeyboard::UpdateRender(Word* selectedWord, bool initialRender) {
    if (selectedWord == nullptr) return;
    if (!_boardSize) UpdateBoardSize();
    if (OpacityGroup != nullptr) OpacityGroup->Alpha = 1.0f;
    // A glide still running would carry another word's tiles to the old places.
    if (selectedWord != _currentWord) StopShuffle();
    // Every tile's fades end first, so no fade of one tile outlives the refresh.
    if (_animationsOn) {
        for (KeyboardLetterItem* item : KeyboardLetterItems)
            item->CompleteFades();
    }

    auto count = static_cast<int>(selectedWord->KeyboardLetters.size());
    for (std::size_t a = 0; a < KeyboardLetterItems.size(); ++a) {
        KeyboardLetterItem* item = KeyboardLetterItems[a];
        // Tiles beyond the word's letters are hidden and marked inactive, which also keeps the
        // appearance code from switching them on.
        if (static_cast<int>(a) >= count) {
            item->Owner().SetActive(false);
            item->IsActive = false;
            item->Clear();
            continue;
        }
        if (initialRender) item->Owner().SetActive(false);
        KeyboardLetter& letter = selectedWord->KeyboardLetters[a];
        // A letter removed by a hint keeps its tile and slot but is not shown.
        item->IsActive = !letter.RemovedByHint();
        item->ChangeSize(_letterSize);
        item->UpdateRender(&letter);
        if (!initialRender) item->Owner().SetActive(item->IsActive);
        // The count includes letters removed by hints, so the remaining tiles do not close up
        // around the gap.
        SetLetterPosition(*item, count);
    }

    // Only a change of word replays the appearance. An initial render leaves that to the caller,
    // and since it also stores the word, a later refresh of the same word does not replay it
    // either.
    if (!initialRender && selectedWord != _currentWord) Appear(AnimationsSetting());
    // Stored last, because the shuffle stop and the appearance above compare against the previous
    // word.
    _currentWord = selectedWord;
}

void DedicatedKeyboard::SetLetterPosition(KeyboardLetterItem& item, int totalLetters) {
    if (item.KeyboardLetter == nullptr || item.Rect == nullptr) return;
    float side = _letterSize.x;
    // Slots fill the top row first, and an odd letter goes to the bottom: seven letters give three
    // above and four below.
    int topCount = totalLetters / 2;
    int bottomCount = totalLetters - topCount;
    int slot = item.KeyboardLetter->UIIndex;
    bool top = slot < topCount;
    int place = top ? slot : slot - topCount;
    auto inRow = static_cast<float>(top ? topCount : bottomCount);
    // Each row's centre lies half a tile and half a gap from the middle: with side 100 and gap 10,
    // at 55 and -55.
    float y = (top ? 1.0f : -1.0f) * (SpacingY + side) / 2.0f;
    // Centres the row on 0: three tiles of 100 with gaps of 10 span 320, so their centres are
    // -110, 0 and 110.
    float x = side / 2.0f - (SpacingX * (inRow - 1.0f) + side * inRow) / 2.0f +
              (side + SpacingX) * static_cast<float>(place);
    item.Rect->SetAnchoredPosition({x, y});
}

// ---- Appearance -------------------------------------------------------------

void DedicatedKeyboard::ShowKeyboardLetters() {
    // Everything goes off before the active tiles come on, so tiles already visible are enabled
    // anew along with the rest.
    for (KeyboardLetterItem* item : KeyboardLetterItems)
        item->Owner().SetActive(false);
    for (KeyboardLetterItem* item : KeyboardLetterItems) {
        if (item->IsActive) item->Owner().SetActive(true);
    }
}

void DedicatedKeyboard::Appear(bool animate) {
    if (!animate) {
        ShowKeyboardLetters();
        return;
    }
    // A running appearance is not restarted and keeps its original start time.
    if (_animatingLettersAppearance) return;
    // A routine cannot run on a hidden keyboard; show the tiles rather than never.
    if (!IsActiveAndEnabled()) {
        ShowKeyboardLetters();
        return;
    }
    // Set before the routine starts, since the routine clears it when the last tile is out.
    _animatingLettersAppearance = true;
    _startedShowingKeyboardLettersAt = Clock::Now();
    for (KeyboardLetterItem* item : KeyboardLetterItems)
        item->Owner().SetActive(false);
    StartRoutine(AppearRoutine());
}

bool DedicatedKeyboard::ShowDueLetters() {
    double elapsed = Clock::Now().SecondsSince(_startedShowingKeyboardLettersAt);
    bool pending = false;
    for (KeyboardLetterItem* item : KeyboardLetterItems) {
        if (!item->IsActive || item->KeyboardLetter == nullptr) continue;
        // Staggered by the letter's Index, not its display slot, so in a shuffled keyboard the
        // tiles do not appear from left to right. With an offset of 0.05, index 3 is due after
        // 0.15 s.
        double due =
            static_cast<double>(InitialLetterAnimationDurationOffset) * item->KeyboardLetter->Index;
        // Due times are compared with the clock rather than counted in steps, so after a long
        // frame all overdue tiles appear together.
        if (elapsed + StaggerSlack >= due) {
            if (!item->Owner().ActiveSelf()) item->Owner().SetActive(true);
        } else {
            pending = true;
        }
    }
    // True while an active tile still waits; inactive tiles never hold the routine up.
    return pending;
}

Routine DedicatedKeyboard::AppearRoutine() {
    // The first pass runs before any wait, so the letter with index 0 shows at once. An offset of
    // 0 makes every letter due in that pass.
    while (ShowDueLetters()) {
        co_await WaitForSeconds(InitialLetterAnimationDurationOffset);
    }
    _animatingLettersAppearance = false;
}

void DedicatedKeyboard::OnDisable() {
    // The routine stops with the keyboard; finish the appearance so that no tile
    // stays hidden and a later Appear is not refused.
    if (!_animatingLettersAppearance) return;
    _animatingLettersAppearance = false;
    for (KeyboardLetterItem* item : KeyboardLetterItems) {
        if (item->IsActive) item->Owner().SetActive(true);
    }
}

void DedicatedKeyboard::Hide() {
    if (OpacityGroup == nullptr) return;
    if (_animationsOn) {
        // Only the opacity changes; the tiles stay active, and UpdateRender sets the opacity back
        // to 1.
        OpacityGroup->DOFade(0.0f, HideDuration);
    } else {
        OpacityGroup->Alpha = 0.0f;
    }
}

// ---- Shuffle ----------------------------------------------------------------

std::vector<DedicatedKeyboard::LetterPosition> DedicatedKeyboard::GetRandomLetterPositions() const {
    std::vector<LetterPosition> positions;
    for (KeyboardLetterItem* item : KeyboardLetterItems) {
        // Must stay the same filter as in ShuffleLetters, so that there are as many places as
        // tiles to receive them and each place is given out once.
        if (!item->Owner().ActiveSelf() || item->KeyboardLetter == nullptr || item->Rect == nullptr)
            continue;
        positions.emplace_back(item->Rect->AnchoredPosition(), item->KeyboardLetter->UIIndex);
    }
    auto n = static_cast<int>(positions.size());
    for (int i = 0; i < n; ++i) {
        // A Fisher-Yates shuffle: entry i swaps with one from i onwards, itself included, so a
        // tile may keep its place.
        int j = Random::Range(i, n);
        std::swap(positions[static_cast<std::size_t>(i)], positions[static_cast<std::size_t>(j)]);
    }
    return positions;
}

void DedicatedKeyboard::ShuffleLetters(bool animate) {
    // During a glide the tiles are between places, and reading their positions now would turn
    // those in-between points into the new arrangement.
    if (_isAnimatingLetters) return;
    _glides.clear();
    std::vector<LetterPosition> positions = GetRandomLetterPositions();
    bool glide = animate && _animationsOn;
    std::size_t next = 0;
    for (KeyboardLetterItem* item : KeyboardLetterItems) {
        if (!item->Owner().ActiveSelf() || item->KeyboardLetter == nullptr || item->Rect == nullptr)
            continue;
        if (next >= positions.size()) break;
        const auto& [position, slot] = positions[next++];
        // The slot goes with the place, so later placements keep this arrangement.
        item->KeyboardLetter->UIIndex = slot;
        if (glide) {
            _glides.push_back(item->Rect->DOAnchorPos(position, ShuffleAnimationDuration));
        } else {
            item->Rect->SetAnchoredPosition(position);
        }
    }
    if (!glide) return;
    _isAnimatingLetters = true;
    // Ends the shuffle after the same time as the glides. It is kept in the same list so that
    // StopShuffle kills it too; otherwise a leftover call could clear the flag in the middle of a
    // newer shuffle.
    _glides.push_back(Tween::DelayedCall(ShuffleAnimationDuration, [this] {
                          _isAnimatingLetters = false;
                      }).SetTarget(this));
}

void DedicatedKeyboard::StopShuffle() {
    // Killed tiles stop wherever they are; UpdateRender, which calls this, then places the tiles
    // it uses by their slots.
    for (Tween& glide : _glides)
        glide.Kill();
    _glides.clear();
    _isAnimatingLetters = false;
}

// ---- Lookups and tile animations --------------------------------------------

KeyboardLetterItem* DedicatedKeyboard::GetKeyboardLetterItem(int letterIndex) const {
    // Matches the letter's Index, which shuffling leaves alone, and not the display slot. Null
    // when no tile carries it.
    for (KeyboardLetterItem* item : KeyboardLetterItems) {
        if (item->KeyboardLetter != nullptr && item->KeyboardLetter->Index == letterIndex)
            return item;
    }
    return nullptr;
}

std::optional<Vector2> DedicatedKeyboard::GetLetterPosition(int letterIndex) const {
    KeyboardLetterItem* item = GetKeyboardLetterItem(letterIndex);
    if (item == nullptr || item->Rect == nullptr) return std::nullopt;
    return item->Rect->Position();
}

std::optional<Vector2> DedicatedKeyboard::GetLetterPosition(const KeyboardLetter& letter) const {
    for (KeyboardLetterItem* item : KeyboardLetterItems) {
        // Compares addresses, so it finds the word's own letter object and not an equal copy.
        if (item->KeyboardLetter == &letter && item->Rect != nullptr) return item->Rect->Position();
    }
    return std::nullopt;
}

void DedicatedKeyboard::AnimateKeyboardPlacedLetter(int letterIndex) {
    // An index without a tile is ignored, here and in the two methods below.
    if (KeyboardLetterItem* item = GetKeyboardLetterItem(letterIndex))
        item->AnimateOnLetterPlaced();
}

void DedicatedKeyboard::AnimateKeyboardRemovedLetter(int letterIndex) {
    if (KeyboardLetterItem* item = GetKeyboardLetterItem(letterIndex))
        item->AnimateOnLetterRemoved();
}

void DedicatedKeyboard::AnimateKeyboardReturnedLetter(int letterIndex) {
    if (KeyboardLetterItem* item = GetKeyboardLetterItem(letterIndex))
        item->AnimateOnLetterReturned();
}

}  // namespace pw
