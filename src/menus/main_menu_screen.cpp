/*
 * Fills the main menu and keeps its panels current. Initialize sizes the grid and subscribes to
 * screen changes, countdown ends and wheel rewards; showing the active screen then schedules
 * UpdateRender for the end of the frame, which builds the recent row and the album list on first
 * use and refreshes their contents later. Between renders LateUpdate copies the countdown texts,
 * and an ended countdown or a wheel reward refreshes just its own panel. The scroll position is
 * saved on leaving and put back by the next render. Controllers are looked up at each use, and
 * work that needs an absent one is skipped.
 */
#include "menus/main_menu_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "core/album.h"
#include "core/game_controller.h"
#include "core/localization_controller.h"
#include "features/countdown.h"
#include "features/daily_puzzle_controller.h"
#include "features/fortune_wheel_controller.h"
#include "features/media_controller.h"
#include "features/tutorial_controller.h"
#include "frame/loader.h"
#include "frame/popup_controller.h"
#include "frame/screen_controller.h"
#include "gameplay_ui/scratch_card_manager.h"
#include "menus/recently_played_album_item.h"
#include "platform/engine/clock.h"
#include "platform/engine/wait_for_end_of_frame.h"
#include "platform/services/text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_metrics.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace pw {

namespace {

constexpr int MaxRecentlyPlayed = 5;

void PlayTap() {
    if (MediaController* found = MediaController::TryInstance()) found->PlaySound(Sfx::CommonTap);
}

void SetActive(GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

// VALUE is the level before the minimum: a minimum of 10 shows 9. Relocalize follows so that the
// text is composed again with the new parameter.
void SetReachLevel(LocalizedText* text, int minLevel) {
    if (text == nullptr) return;
    text->SetParameter("VALUE", fmt::format("{}", minLevel - 1));
    text->Relocalize();
}

}  // namespace

// The canvas is scaled by height, so its width follows from the screen's shape. With a reference
// height of 1920, paddings of 40, spacing 20 and limits 250 to 350, a 1080 by 1920 screen leaves
// 1000 and gives three columns of 320. A 1536 by 2048 screen leaves 1360: three columns would be
// 440, too wide, so four of 325 are taken.
float MainMenuScreen::CalculateCellSize(float screenWidth, float screenHeight,
                                        float referenceHeight, float paddingLeft,
                                        float paddingRight, float spacing, float minCellSize,
                                        float maxCellSize, float designCellSize) {
    if (screenHeight <= 0.0f) return designCellSize;
    float canvasWidth = referenceHeight * screenWidth / screenHeight - paddingLeft - paddingRight;
    float three = (canvasWidth - 2.0f * spacing) / 3.0f;
    if (minCellSize < three && three < maxCellSize) return std::floor(three);
    float four = (canvasWidth - 3.0f * spacing) * 0.25f;
    if (minCellSize < four && four < maxCellSize) return std::floor(four);
    return designCellSize;
}

// A number of cards needs that many widths and one gap fewer, and the row must be strictly wider.
// With cards of 216 and spacing 20, five need 1160: a row of 1160 gives 4, one of 1161 gives 5. A
// row too narrow for a single card still gets one.
int MainMenuScreen::RecentlyPlayedCount(float rowWidth, float itemWidth, float spacing) {
    int count = 1;
    for (int k = 1; k <= MaxRecentlyPlayed; ++k) {
        if (rowWidth > k * itemWidth + (k - 1) * spacing) count = k;
    }
    return count;
}

void MainMenuScreen::Awake() {
    ApplyCellSize();
}

void MainMenuScreen::ApplyCellSize() {
    GridLayoutGroup* grid = Grid.Get();
    // CellSize holds the design size before this runs and the fitted size afterwards, so the flag
    // keeps Initialize's call from taking the result of Awake's for the design. It is set only
    // once a grid is found, so the later call can still do the work if the first had none.
    if (grid == nullptr || _cellSizeApplied) return;
    _cellSizeApplied = true;
    float referenceHeight = Scaler ? Scaler->ReferenceResolution.y : ScreenMetrics::Height();
    float size = CalculateCellSize(ScreenMetrics::Width(), ScreenMetrics::Height(), referenceHeight,
                                   grid->Padding.Left, grid->Padding.Right, grid->Spacing.x,
                                   MinCellSize, MaxCellSize, grid->CellSize.x);
    if (size == grid->CellSize.x) return;
    grid->CellSize = {size, size};
}

void MainMenuScreen::Initialize() {
    Screen::Initialize();
    ApplyCellSize();
    if (ScreenController* screens = ScreenController::TryInstance(); screens && !_subscribed) {
        _screenChanged = screens->OnScreenChanged +=
            [this](std::optional<ScreenNames> previous, ScreenNames next) {
                OnScreenChanged(previous, next);
            };
        _subscribed = true;
    }
    if (Countdown* daily = DailyPuzzleCountdownTimer.Get()) {
        _dailyEnded = daily->OnCountdownEnded += [this] { UpdateDailyPuzzle(); };
    }
    if (Countdown* wheel = FortuneWheelCountdownTimer.Get()) {
        _wheelEnded = wheel->OnCountdownEnded += [this] { UpdateFortuneWheel(); };
    }
    if (GameController* game = GameController::TryInstance();
        game != nullptr && _gameEvents.Empty())
        _gameEvents.Add(game->OnFortuneWheelRewarded,
                        [this](const Reward&) { UpdateFortuneWheel(); });
}

// The handlers capture this screen, so they are removed before it goes; otherwise a source that
// outlives it would call into a dead object. Each source is looked up again because it may already
// be gone.
void MainMenuScreen::OnDestroy() {
    _gameEvents.Clear();
    if (ScreenController* screens = ScreenController::TryInstance(); _subscribed && screens)
        screens->OnScreenChanged -= _screenChanged;
    if (Countdown* daily = DailyPuzzleCountdownTimer.Get()) {
        daily->OnCountdownEnded -= _dailyEnded;
    }
    if (Countdown* wheel = FortuneWheelCountdownTimer.Get()) {
        wheel->OnCountdownEnded -= _wheelEnded;
    }
    _listHandler.reset();
}

void MainMenuScreen::Show(bool back, bool immediate) {
    Screen::Show(back, immediate);
    if (IsActiveAndEnabled()) StartRoutine(RenderAtEndOfFrame());
}

// Puts UpdateRender after the frame's other work: it measures the row's width to decide how many
// cards to build, and that happens only on the first render.
Routine MainMenuScreen::RenderAtEndOfFrame() {
    co_await WaitForEndOfFrame();
    UpdateRender();
}

void MainMenuScreen::OnScreenChanged(std::optional<ScreenNames> previous, ScreenNames) {
    // The position is worth keeping only when this screen is the one being left. Without a
    // previous screen the empty optional compares unequal, so that change is ignored too.
    if (previous != ScreenNames::MainMenu) return;
    if (ScrollRect* view = ScrollView.Get()) _scrollPosition = view->NormalizedPosition();
}

void MainMenuScreen::LateUpdate() {
    // The countdowns count; their labels show what they last wrote.
    if (Countdown* daily = DailyPuzzleCountdownTimer.Get();
        daily != nullptr && daily->IsActiveAndEnabled()) {
        if (Text* text = DailyPuzzleCountdownText.Get()) text->SetText(daily->DisplayedText());
    }
    if (Countdown* wheel = FortuneWheelCountdownTimer.Get();
        wheel != nullptr && wheel->IsActiveAndEnabled()) {
        if (Text* text = FortuneWheelCountdownText.Get()) text->SetText(wheel->DisplayedText());
    }
}

void MainMenuScreen::UpdateRender() {
    bool first = !_rendered;
    // The row is built once: a second pass would add another set of cards beside the first.
    if (first) BuildRecentlyPlayedRow();
    BuildAlbumList();
    UpdateRecentlyPlayedItems();
    UpdateFortuneWheel();
    UpdateDailyPuzzle();
    ShowTipsAndPopups();
    // Comes after the list update, which can change the content's length and with it the place a
    // normalized position points to. Before the first save this is the starting value (0, 1), the
    // top of the list.
    if (ScrollRect* view = ScrollView.Get()) view->SetNormalizedPosition(_scrollPosition);
    _rendered = true;
    Loader::TryReport();
    ScratchCardManager::UpdateAllEnabled();
}

void MainMenuScreen::BuildRecentlyPlayedRow() {
    HorizontalLayoutGroup* row = RecentlyPlayedRow.Get();
    if (row == nullptr || !RecentlyPlayedAlbumItemTemplate) return;
    RectTransform* rect = row->Owner().GetRectTransform();
    if (rect == nullptr) return;
    // The row's width in whole screen pixels, as it is drawn.
    float width = rect->GetRect().width;
    if (Canvas* canvas = GetCanvas()) {
        float scale = canvas->ScaleFactor();
        // At a scale of 0.75 a width of 1000.5 is 750.375 pixels, rounded to 750 and turned back
        // into 1000 units. This can decide the card count when the width lies close to a limit.
        if (scale > 0.0f) width = std::round(width * scale) / scale;
    }
    int count = RecentlyPlayedCount(width, RecentlyPlayedAlbumItemSize, row->Spacing);
    for (int i = 0; i < count; ++i) {
        GameObject& card = RecentlyPlayedAlbumItemTemplate.Instantiate(&row->Owner());
        card.SetActive(false);
        if (auto* item = card.GetComponent<RecentlyPlayedAlbumItem>()) {
            _recentlyPlayed.push_back(item);
        }
    }
}

void MainMenuScreen::BuildAlbumList() {
    GameController* game = GameController::TryInstance();
    if (game == nullptr) return;
    // An existing handler only receives the current albums; its click callback and setup stay as
    // they are.
    if (_listHandler) {
        _listHandler->UpdateDataObjects(game->Albums());
        return;
    }
    RectTransform* container = ListContainer.Get();
    ScrollRect* view = ScrollView.Get();
    if (container == nullptr || view == nullptr || !AlbumItemTemplate) return;
    // Initialize has already fitted the grid's cell size, so the list gets that one rather than
    // the template's. The wrapper prefab carries the size while still instantiating the same
    // template, of which the lambda holds its own copy.
    Vector2 cell = Grid ? Grid->CellSize : AlbumItemTemplate.Size();
    Prefab cellTemplate(
        AlbumItemTemplate.Name(),
        [source = AlbumItemTemplate](GameObject* parent) -> GameObject& {
            return source.Instantiate(parent);
        },
        cell);
    _listHandler = std::make_unique<RecyclableListHandler<AlbumPtr>>(
        game->Albums(), std::move(cellTemplate), *container, *view, true);
    _listHandler->OnListItemClicked = [this](const AlbumPtr& album) { OnAlbumClicked(album); };
    _listHandler->Setup();
}

void MainMenuScreen::UpdateRecentlyPlayedItems() {
    GameController* game = GameController::TryInstance();
    std::vector<AlbumPtr> albums;
    if (game != nullptr)
        albums = game->GetRecentlyPlayedAlbums(static_cast<int>(_recentlyPlayed.size()));
    // There are at most as many albums as cards to fill: with 5 cards and 3 albums the last two
    // cards are hidden. Without a game the list is empty and each card is hidden.
    for (std::size_t i = 0; i < _recentlyPlayed.size(); ++i) {
        RecentlyPlayedAlbumItem* item = _recentlyPlayed[i];
        if (i < albums.size()) {
            item->UpdateRender(albums[i]);
        } else {
            item->Owner().SetActive(false);
        }
    }
}

void MainMenuScreen::UpdateFortuneWheel() {
    FortuneWheelController* found = FortuneWheelController::TryInstance();
    if (found == nullptr) return;
    FortuneWheelController& wheel = *found;
    // One reading of the availability picks between the ready text, the countdown and the level to
    // reach, so that they don't contradict each other.
    Availability availability = wheel.GetAvailability();
    SetActive(FortuneWheelReadyText.Get(), availability == Availability::Available);
    GameObject* countdownGroup = FortuneWheelCountdownGroup.Get();
    // Without a group the timer's own object is switched instead; LateUpdate skips a timer that is
    // inactive.
    if (countdownGroup == nullptr && FortuneWheelCountdownTimer) {
        countdownGroup = &FortuneWheelCountdownTimer->Owner();
    }
    SetActive(countdownGroup, availability == Availability::NotReadyYet);
    if (LocalizedText* reach = FortuneWheelReachLevelText.Get()) {
        reach->Owner().SetActive(availability == Availability::NotReachedLevel);
    }
    if (availability == Availability::NotReadyYet) {
        if (Countdown* timer = FortuneWheelCountdownTimer.Get()) {
            timer->SetEnd(wheel.GetNextSpinDate());
        }
    } else if (availability == Availability::NotReachedLevel) {
        GameController* game = GameController::TryInstance();
        SetReachLevel(FortuneWheelReachLevelText.Get(),
                      game != nullptr ? game->GameSettings().FortuneWheelMinLevel : 0);
    }
}

void MainMenuScreen::UpdateDailyPuzzle() {
    DailyPuzzleController* daily = DailyPuzzleController::TryInstance();
    if (daily == nullptr) return;
    Availability availability = daily->GetAvailability();
    DateTime now = Clock::Now();
    bool available = availability == Availability::Available;
    SetActive(DailyPuzzleReadyText.Get(), available);
    if (Text* date = DailyPuzzleDateText.Get()) {
        date->Owner().SetActive(available);
        if (available) {
            Culture culture = LocalizationController::ActiveCulture();
            date->SetText(
                ToUpperInvariant(culture.FormatMonthDay(now.Year(), now.Month(), now.Day())));
        }
    }
    GameObject* countdownGroup = DailyPuzzleCountdownGroup.Get();
    if (countdownGroup == nullptr && DailyPuzzleCountdownTimer) {
        countdownGroup = &DailyPuzzleCountdownTimer->Owner();
    }
    SetActive(countdownGroup, availability == Availability::NotReadyYet);
    if (LocalizedText* reach = DailyPuzzleReachLevelText.Get()) {
        reach->Owner().SetActive(availability == Availability::NotReachedLevel);
    }
    if (availability == Availability::NotReadyYet) {
        if (Countdown* timer = DailyPuzzleCountdownTimer.Get()) {
            // The end is the next midnight: at 15:30 that is 00:00 tomorrow, 8.5 hours away. When
            // the countdown ends, its event calls this method again.
            timer->SetEnd(now.Date().AddDays(1));
        }
    } else if (availability == Availability::NotReachedLevel) {
        GameController* game = GameController::TryInstance();
        SetReachLevel(DailyPuzzleReachLevelText.Get(),
                      game != nullptr ? game->GameSettings().DailyPuzzleMinLevel : 0);
    }
}

void MainMenuScreen::ShowTipsAndPopups() {
    PopupController* found = PopupController::TryInstance();
    if (found == nullptr) return;
    PopupController& popups = *found;
    if (TutorialController* registered = TutorialController::TryInstance()) {
        TutorialController& tutorial = *registered;
        if (!tutorial.IsAlbumsTipShown()) {
            // Marked before the popup shows, so later renders don't repeat the tip. The return
            // keeps the wheel popup from opening on top of it in the same render.
            tutorial.SetAlbumsTipShown();
            popups.Show(PopupNames::TutorialAlbumsDescription);
            return;
        }
    }
    FortuneWheelController* wheel = FortuneWheelController::TryInstance();
    // This runs at each render, so an available spin is offered again on later visits unless
    // another popup is already open.
    if (!popups.IsShowingPopups() && wheel != nullptr &&
        wheel->GetAvailability() == Availability::Available) {
        popups.Show(PopupNames::FortuneWheel);
    }
}

void MainMenuScreen::OnSettings() {
    PlayTap();
    if (PopupController* found = PopupController::TryInstance()) found->Show(PopupNames::Settings);
}

void MainMenuScreen::OnShop() {
    PlayTap();
    if (ScreenController* found = ScreenController::TryInstance()) found->Show(ScreenNames::Shop);
}

void MainMenuScreen::OnFortuneWheel() {
    PlayTap();
    FortuneWheelController* wheel = FortuneWheelController::TryInstance();
    PopupController* popups = PopupController::TryInstance();
    if (wheel == nullptr || popups == nullptr) return;
    // A tap without an available spin ends here, with just the sound.
    if (wheel->GetAvailability() != Availability::Available) return;
    popups->Show(PopupNames::FortuneWheel);
}

void MainMenuScreen::OnPlayDailyPuzzle() {
    PlayTap();
    DailyPuzzleController* daily = DailyPuzzleController::TryInstance();
    if (daily == nullptr) return;
    switch (daily->GetAvailability()) {
        case Availability::Available:
            if (GameController* game = GameController::TryInstance()) game->PlayDailyPuzzle();
            break;
        case Availability::NotReadyYet:
            if (PopupController* popups = PopupController::TryInstance()) {
                popups->Show(PopupNames::Message,
                             PopupData{std::string("mainmenu/dailypuzzlenotavailable"),
                                       std::string("common/ok")});
            }
            break;
        // Nothing but the tap sound: UpdateDailyPuzzle already shows the level to reach in the
        // panel.
        case Availability::NotReachedLevel:
            break;
    }
}

void MainMenuScreen::OnAlbumClicked(const AlbumPtr& album) {
    PlayTap();
    if (GameController* game = GameController::TryInstance()) game->OpenAlbum(album);
}

}  // namespace pw
