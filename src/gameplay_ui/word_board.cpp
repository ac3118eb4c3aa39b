/*
 * Lays out a level's words as rows of letter cells, fills the cells with placed keyboard letters
 * and plays their animations. Initialize comes first: it binds cells to words, creates cells when
 * there are too few, and leaves them all hidden. UpdateRender then walks the words in the same
 * order to match letters to cells, and Appear reveals the cells at once or staggered. A cell's
 * IsActive flag means it belongs to the current level, which is separate from whether its object
 * is visible now.
 */
#include "gameplay_ui/word_board.h"

#include <algorithm>

#include "core/album.h"
#include "core/game_controller.h"
#include "core/keyboard_letter.h"
#include "core/level.h"
#include "core/word.h"
#include "gameplay_ui/board_letter_item.h"
#include "platform/engine/clock.h"
#include "platform/engine/wait_for_seconds.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"

namespace pw {

namespace {

constexpr float DefaultBoardHeight = 150.0f;
// Stagger times are sums of frame deltas; a hair of slack keeps a cell from
// waiting one more step for a rounding error.
constexpr double StaggerSlack = 1e-4;

}  // namespace

// The daily puzzle check comes first, so such a level takes the shared puzzle theme even if it
// also has an album. Without a controller or an album the default theme is used.
BoardLetterTheme WordBoard::ThemeFor(const Level& level) {
    if (level.IsDailyPuzzle) {
        if (GameController* game = GameController::TryInstance())
            return game->ContentData().DailyPuzzleBoardLetterTheme;
        return BoardLetterTheme{};
    }
    if (level.Album != nullptr) return level.Album->Info.BoardLetterTheme;
    return BoardLetterTheme{};
}

// The first entry with exactly this word count wins; a count not in the table gets the default
// height.
float WordBoard::GetBoardHeight(int numberOfWords) const {
    for (const WordBoardSize& size : _wordBoardSizes) {
        if (size.NumberOfWords == numberOfWords) return size.BoardHeight;
    }
    return DefaultBoardHeight;
}

// Finds the largest square cell that fits both the longest word and the number of rows, capped at
// MaxLetterSize. With no padding, spacing 10, a 540 by 150 board, five letters and two rows, the
// width allows (540 - 40) / 5 = 100 and the height (150 - 10) / 2 = 70, so cells are at most 70.
float WordBoard::CalculateLetterSize(const Level& level) const {
    std::size_t longest = 0;
    for (const Word& word : level.Words)
        longest = std::max(longest, word.Value.size());
    int words = static_cast<int>(level.Words.size());
    // Both counts are divisors below, so an empty level must leave here.
    if (longest == 0 || words == 0) return MaxLetterSize;
    auto length = static_cast<float>(longest);
    auto rows = static_cast<float>(words);

    auto* rect = Owner().GetRectTransform();
    // A positive preferred size wins over the rect's current size, which may not have been laid
    // out to match yet.
    float width = Container != nullptr && Container->PreferredSize.x > 0.0f
                      ? Container->PreferredSize.x
                      : (rect != nullptr ? rect->Size().x : 0.0f);
    float height = Container != nullptr && Container->PreferredSize.y > 0.0f
                       ? Container->PreferredSize.y
                       : (rect != nullptr ? rect->Size().y : 0.0f);

    float byWidth = (width - Padding.Left - Padding.Right - SpacingX * (length - 1.0f)) / length;
    float byHeight = (height - Padding.Top - Padding.Bottom - SpacingY * (rows - 1.0f)) / rows;
    // Padding and spacing can exceed a small board; the size then becomes 0 instead of negative.
    return std::max(0.0f, std::min({byWidth, byHeight, MaxLetterSize}));
}

// Cells are reused from level to level in one flat order, word after word. A null level binds
// nothing, so every cell ends up hidden and cleared.
void WordBoard::Initialize(std::shared_ptr<Level> level) {
    _level = std::move(level);
    int total = 0;
    if (_level) {
        // The height has to be applied before the cell size is calculated, since
        // CalculateLetterSize reads it back from the container or the rect.
        float height = GetBoardHeight(static_cast<int>(_level->Words.size()));
        if (Container != nullptr) Container->PreferredSize.y = height;
        if (auto* rect = Owner().GetRectTransform())
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);

        float d = CalculateLetterSize(*_level);
        BoardLetterTheme theme = ThemeFor(*_level);
        auto rows = static_cast<float>(_level->Words.size());
        for (std::size_t i = 0; i < _level->Words.size(); ++i) {
            Word& word = _level->Words[i];
            auto length = static_cast<float>(word.Value.size());
            // Rows are centred on the board's middle with the first word on top: two rows of 70
            // with spacing 10 sit at y = 40 and -40.
            float y = (SpacingY * (rows - 1.0f) + d * rows) / 2.0f - d / 2.0f -
                      (d + SpacingY) * static_cast<float>(i);
            for (std::size_t j = 0; j < word.Value.size(); ++j) {
                auto k = static_cast<std::size_t>(total);
                if (k >= _boardLetterItems.size()) {
                    // Without a template the board makes do with the cells it already has.
                    if (!BoardLetterTemplate) break;
                    BoardLetterItem& created = BoardLetterTemplate(Owner());
                    created.Owner().SetName("Letter" + std::to_string(k));
                    _boardLetterItems.push_back(&created);
                }
                BoardLetterItem* item = _boardLetterItems[k];
                // Each word is centred by its own length: three cells of 70 with spacing 10 sit at
                // x = -80, 0 and 80.
                float x = d / 2.0f - (SpacingX * (length - 1.0f) + d * length) / 2.0f +
                          (d + SpacingX) * static_cast<float>(j);
                if (item->Rect != nullptr) item->Rect->SetAnchoredPosition({x, y});
                item->ChangeSize(d);
                item->Level = _level;
                // This is the address of an element in the level's Words, so those elements must
                // stay in place while the cells are bound to them.
                item->Word = &word;
                item->Index = static_cast<int>(j);
                item->Theme = theme;
                ++total;
            }
        }
    }
    // Every cell is hidden, including those in use, so that Appear can reveal them. With 12 cells
    // and 9 letters, cells 0 to 8 are marked active and 9 to 11 are cleared.
    for (std::size_t k = _boardLetterItems.size(); k-- > 0;) {
        BoardLetterItem* item = _boardLetterItems[k];
        item->Owner().SetActive(false);
        item->IsActive = static_cast<int>(k) < total;
        // A spare cell must not keep pointing into a level that may go away.
        if (!item->IsActive) item->Clear();
    }
}

void WordBoard::UpdateRender() {
    if (!_level) return;
    std::size_t k = 0;
    for (Word& word : _level->Words) {
        for (std::size_t j = 0; j < word.Value.size(); ++j, ++k) {
            // There can be fewer cells than letters when Initialize had no template to create
            // more.
            if (k >= _boardLetterItems.size()) return;
            KeyboardLetter* standing = nullptr;
            for (KeyboardLetter& letter : word.KeyboardLetters) {
                if (letter.PutIndex == static_cast<int>(j)) {
                    standing = &letter;
                    break;
                }
            }
            // Null tells the cell that no keyboard letter stands at this place.
            _boardLetterItems[k]->UpdateRender(standing);
        }
    }
}

// Switching everything off first means that a cell already visible is activated afresh too.
void WordBoard::ShowActiveLetters() {
    for (BoardLetterItem* item : _boardLetterItems)
        item->Owner().SetActive(false);
    for (BoardLetterItem* item : _boardLetterItems) {
        if (item->IsActive) item->Owner().SetActive(true);
    }
}

// A call made while the staggered appearance is running is ignored. The animated path hides
// nothing itself, so the stagger shows only on cells that are still hidden, as Initialize leaves
// them.
void WordBoard::Appear(bool animate) {
    if (!animate) {
        ShowActiveLetters();
        return;
    }
    if (_animatingBoardLetters) return;
    // A routine cannot run on a hidden board; show the cells rather than never.
    if (!IsActiveAndEnabled()) {
        ShowActiveLetters();
        return;
    }
    // The flag and the start time are set before the routine starts, because its passes measure
    // from that time and its end clears the flag.
    _animatingBoardLetters = true;
    _startedShowingAt = Clock::Now();
    StartRoutine(AppearRoutine());
}

// Reveals each cell whose time has come and returns true while some are still waiting. The delay
// depends on the place within the word, so all rows fill in parallel: with an offset of 0.05 s,
// every fourth letter is due at 0.15 s. Measuring elapsed time rather than counting steps lets a
// long frame reveal several columns at once.
bool WordBoard::ShowDueLetters() {
    double elapsed = Clock::Now().SecondsSince(_startedShowingAt);
    bool pending = false;
    for (BoardLetterItem* item : _boardLetterItems) {
        if (!item->IsActive) continue;
        double due = static_cast<double>(InitialLetterAnimationDurationOffset) * item->Index;
        if (elapsed + StaggerSlack >= due) {
            if (!item->Owner().ActiveSelf()) item->Owner().SetActive(true);
        } else {
            pending = true;
        }
    }
    return pending;
}

Routine WordBoard::AppearRoutine() {
    while (ShowDueLetters()) {
        co_await WaitForSeconds(InitialLetterAnimationDurationOffset);
    }
    _animatingBoardLetters = false;
}

void WordBoard::OnDisable() {
    // The routine stops with the board; finish the appearance so that no cell stays
    // hidden and a later Appear is not refused.
    if (!_animatingBoardLetters) return;
    _animatingBoardLetters = false;
    for (BoardLetterItem* item : _boardLetterItems) {
        if (item->IsActive) item->Owner().SetActive(true);
    }
}

// Finds a cell whether it is visible or not; the word is matched by its own Index, not by its row.
// FindShown is the stricter variant for callers that need a cell on screen.
BoardLetterItem* WordBoard::GetLetter(int wordIndex, int letterIndex) const {
    for (BoardLetterItem* item : _boardLetterItems) {
        if (item->Word != nullptr && item->Word->Index == wordIndex && item->Index == letterIndex)
            return item;
    }
    return nullptr;
}

BoardLetterItem* WordBoard::FindShown(int wordIndex, int letterIndex) const {
    for (BoardLetterItem* item : _boardLetterItems) {
        if (item->Word != nullptr && item->Word->Index == wordIndex && item->Index == letterIndex &&
            item->Owner().ActiveSelf())
            return item;
    }
    return nullptr;
}

std::optional<Vector2> WordBoard::GetLetterPosition(int wordIndex, int letterIndex) const {
    BoardLetterItem* item = FindShown(wordIndex, letterIndex);
    if (item == nullptr || item->Rect == nullptr) return std::nullopt;
    return item->Rect->Position();
}

// The midpoint between the first and last cells, or nothing until both are visible, as during a
// staggered appearance. A one-letter word finds the same cell twice and gives its centre.
std::optional<Vector2> WordBoard::GetWordPosition(const Word& word) const {
    if (word.Value.empty()) return std::nullopt;
    BoardLetterItem* first = FindShown(word.Index, 0);
    BoardLetterItem* last = FindShown(word.Index, static_cast<int>(word.Value.size()) - 1);
    if (first == nullptr || last == nullptr || first->Rect == nullptr || last->Rect == nullptr)
        return std::nullopt;
    return Vector2::Lerp(first->Rect->Position(), last->Rect->Position(), 0.5f);
}

void WordBoard::AnimateFilledLetter(int wordIndex, int letterIndex) {
    if (BoardLetterItem* item = GetLetter(wordIndex, letterIndex)) item->AnimateFilled();
}

void WordBoard::AnimateRevealedLetter(int wordIndex, int letterIndex) {
    if (BoardLetterItem* item = GetLetter(wordIndex, letterIndex)) item->AnimateRevealed();
}

void WordBoard::AnimateWrongWord(int wordIndex) {
    for (BoardLetterItem* item : _boardLetterItems) {
        if (item->Word != nullptr && item->Word->Index == wordIndex) item->AnimateWrong();
    }
}

// Goes through the word's keyboard letters and animates the visible cell at each PutIndex; letters
// whose PutIndex matches no cell are passed over. Matching by Index lets the caller pass a copy of
// the word.
void WordBoard::AnimateSolvedWord(const Word& word, bool solvedUsingHint) {
    for (const KeyboardLetter& letter : word.KeyboardLetters) {
        for (BoardLetterItem* item : _boardLetterItems) {
            if (item->Word == nullptr || item->Word->Index != word.Index) continue;
            if (!item->Owner().ActiveSelf() || item->Index != letter.PutIndex) continue;
            item->AnimateSolved(solvedUsingHint);
        }
    }
}

}  // namespace pw
