#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/board_letter_theme.h"
#include "platform/engine/component.h"
#include "platform/engine/date_time.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "platform/ui/layout_group.h"

namespace pw {

class BoardLetterItem;
class Level;
class LayoutElement;
class RectTransform;
class Word;

// The answer area of the game screen: one centred row of square cells per word of
// the level, sized to fit the board. It keeps the cells in step with the level's
// tiles and plays the cell animations the effects controller asks for.
class WordBoard : public Component {
public:
    struct WordBoardSize {
        int NumberOfWords = 0;
        float BoardHeight = 0.0f;
    };

    // Set by the layout.
    float SpacingX = 0.0f;
    float SpacingY = 0.0f;
    LayoutPadding Padding;
    float MaxLetterSize = 0.0f;
    float InitialLetterAnimationDurationOffset = 0.04f;
    // Makes a new cell under the board; the layout installs it.
    std::function<BoardLetterItem&(GameObject& board)> BoardLetterTemplate;
    // The board's layout slot: its preferred width (when set) is the width the board
    // may use, else the board's own width; the board sets its preferred height.
    LayoutElement* Container = nullptr;

    // Lays the cells out for the level; all cells end hidden.
    void Initialize(std::shared_ptr<Level> level);
    // Refreshes every cell from the level's tiles and selection.
    void UpdateRender();
    // Shows the cells of the level at once, or column by column.
    void Appear(bool animate);

    void AnimateFilledLetter(int wordIndex, int letterIndex);
    void AnimateRevealedLetter(int wordIndex, int letterIndex);
    void AnimateWrongWord(int wordIndex);
    void AnimateSolvedWord(const Word& word, bool solvedUsingHint);

    // World position (interface space) of the first shown cell at that place.
    std::optional<Vector2> GetLetterPosition(int wordIndex, int letterIndex) const;
    // Halfway between the word's first and last shown cells; none if either is hidden.
    std::optional<Vector2> GetWordPosition(const Word& word) const;
    BoardLetterItem* GetLetter(int wordIndex, int letterIndex) const;

    float CalculateLetterSize(const Level& level) const;
    float GetBoardHeight(int numberOfWords) const;

    void SetWordBoardSizes(std::vector<WordBoardSize> sizes) { _wordBoardSizes = std::move(sizes); }
    const std::vector<BoardLetterItem*>& BoardLetterItems() const { return _boardLetterItems; }
    const std::shared_ptr<Level>& CurrentLevel() const { return _level; }
    bool IsAppearing() const { return _animatingBoardLetters; }

    // The colours of the level's cells: the daily puzzle's or its album's.
    static BoardLetterTheme ThemeFor(const Level& level);

protected:
    void OnDisable() override;

private:
    Routine AppearRoutine();
    // Shows the cells still waiting; returns whether any is left.
    bool ShowDueLetters();
    void ShowActiveLetters();
    BoardLetterItem* FindShown(int wordIndex, int letterIndex) const;

    std::vector<WordBoardSize> _wordBoardSizes;
    std::vector<BoardLetterItem*> _boardLetterItems;
    std::shared_ptr<Level> _level;
    bool _animatingBoardLetters = false;
    DateTime _startedShowingAt;
};

// Builds the word board under `parent`: an object "WordBoard" anchored across the
// top of the parent, `sideMargin` in from each side, its height set by Initialize
// from the number of words (move or re-anchor it freely; a layout group may also
// place it through its LayoutElement). The cells are sized to the board's width,
// or to `Container->PreferredSize.x` when that is set. Cells are named
// "Letter<k>", k counting over the whole level. Call WordBoard::Initialize with a
// level, then UpdateRender and Appear.
WordBoard& BuildWordBoard(GameObject& parent, float sideMargin = 20.0f);

}  // namespace pw
