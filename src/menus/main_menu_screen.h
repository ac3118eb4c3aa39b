#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "frame/prefab.h"
#include "frame/recyclable_list_handler.h"
#include "frame/screen.h"
#include "platform/engine/date_time.h"
#include "platform/engine/event.h"
#include "platform/engine/subscriptions.h"
#include "platform/engine/weak_ref.h"

namespace pw {

class Album;
class CanvasScaler;
class Countdown;
class GridLayoutGroup;
class HorizontalLayoutGroup;
class LocalizedText;
class RecentlyPlayedAlbumItem;
class RectTransform;
class ScrollRect;
class Text;

// The home screen: the recently played albums, the scrolling grid of every
// album, the daily puzzle and fortune wheel panels with their state, and the
// settings and shop buttons. Its first render releases the loading view; on
// later visits the grid comes back where the player left it.
class MainMenuScreen : public Screen {
public:
    using AlbumPtr = std::shared_ptr<Album>;

    // Fortune wheel group.
    WeakRef<Countdown> FortuneWheelCountdownTimer;
    WeakRef<Text> FortuneWheelCountdownText;
    WeakRef<GameObject> FortuneWheelCountdownGroup;  // the countdown and its caption
    WeakRef<GameObject> FortuneWheelReadyText;
    WeakRef<LocalizedText> FortuneWheelReachLevelText;  // parameter VALUE

    // Daily puzzle group.
    WeakRef<Countdown> DailyPuzzleCountdownTimer;
    WeakRef<Text> DailyPuzzleCountdownText;
    WeakRef<GameObject> DailyPuzzleCountdownGroup;
    WeakRef<GameObject> DailyPuzzleReadyText;
    WeakRef<Text> DailyPuzzleDateText;
    WeakRef<LocalizedText> DailyPuzzleReachLevelText;  // parameter VALUE

    // Recently played row.
    Prefab RecentlyPlayedAlbumItemTemplate;
    WeakRef<HorizontalLayoutGroup> RecentlyPlayedRow;
    float RecentlyPlayedAlbumItemSize = 216.0f;

    // Album grid.
    Prefab AlbumItemTemplate;  // its size is replaced by the grid's cell size
    WeakRef<RectTransform> ListContainer;
    WeakRef<ScrollRect> ScrollView;
    WeakRef<GridLayoutGroup> Grid;
    float MinCellSize = 250.0f;
    float MaxCellSize = 350.0f;

    WeakRef<CanvasScaler> Scaler;

    ScreenNames Id() const override { return ScreenNames::MainMenu; }
    void Initialize() override;
    void Show(bool back, bool immediate) override;

    // Button handlers.
    void OnSettings();
    void OnShop();
    void OnFortuneWheel();
    void OnPlayDailyPuzzle();
    void OnAlbumClicked(const AlbumPtr& album);

    void UpdateRender();
    void UpdateFortuneWheel();
    void UpdateDailyPuzzle();
    void UpdateRecentlyPlayedItems();

    // The grid's square cell: three columns when they fall strictly between the
    // limits, else four, else the design size. Widths in canvas units.
    static float CalculateCellSize(float screenWidth, float screenHeight, float referenceHeight,
                                   float paddingLeft, float paddingRight, float spacing,
                                   float minCellSize, float maxCellSize, float designCellSize);
    // How many cards of `itemWidth` the row holds (1 to 5, at least 1).
    static int RecentlyPlayedCount(float rowWidth, float itemWidth, float spacing);

    // What the screen remembers and has built; for tests and the scene.
    const std::vector<RecentlyPlayedAlbumItem*>& RecentlyPlayedItems() const {
        return _recentlyPlayed;
    }
    RecyclableListHandler<AlbumPtr>* ListHandler() const { return _listHandler.get(); }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Routine RenderAtEndOfFrame();
    void ApplyCellSize();
    void BuildRecentlyPlayedRow();
    void BuildAlbumList();
    void ShowTipsAndPopups();
    void OnScreenChanged(std::optional<ScreenNames> previous, ScreenNames next);

    std::unique_ptr<RecyclableListHandler<AlbumPtr>> _listHandler;
    std::vector<RecentlyPlayedAlbumItem*> _recentlyPlayed;
    Vector2 _scrollPosition{0.0f, 1.0f};
    bool _rendered = false;
    bool _cellSizeApplied = false;
    EventToken _screenChanged;
    Subscriptions _gameEvents;
    bool _subscribed = false;
    EventToken _dailyEnded;
    EventToken _wheelEnded;
};

// Builds the main menu under the screens' root (a full-canvas object); the
// scene registers it with the screen controller.
MainMenuScreen& BuildMainMenuScreen(GameObject& screensRoot);

}  // namespace pw
