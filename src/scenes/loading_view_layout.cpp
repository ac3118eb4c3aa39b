/*
 * Builds the loading canvas in code and connects it to the component that animates it. Siblings
 * are created from back to front: background, logo, title, bar, text and dots. The component is
 * added once the bar exists and receives weak references to the fill and the dots, which are the
 * only parts it moves.
 */
#include <string>

#include "frame/palette.h"
#include "menus/main_menu_screen_style.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "scenes/loading_view.h"

namespace pw {

using namespace menu_style;

namespace {

// Above "Main", which loads under it.
constexpr int LoadingSortingOrder = 1000;
// In fan order from left to right. The cover loop indexes this array with 0 to 2, so it needs at
// least three entries.
constexpr const char* Covers[] = {"images/albums/fruit_small.png",
                                  "images/albums/animals_small.png",
                                  "images/albums/ocean_small.png"};

}  // namespace

// Returns the view component, which sits on the canvas object itself. The canvas is created
// without a parent and so forms a root of its own.
LoadingView& BuildLoadingView() {
    RectTransform& canvasRect = RectTransform::Create("LoadingCanvas");
    auto& canvas = canvasRect.Owner().AddComponent<Canvas>();
    canvas.SortingOrder = LoadingSortingOrder;
    canvasRect.Owner().AddComponent<CanvasScaler>();

    RectTransform& background = Stretched("Background", canvasRect);
    auto& backgroundImage = background.Owner().AddComponent<UIImage>();
    backgroundImage.RaycastTarget = true;  // nothing under the loading view takes touches
    Gradient(background.Owner(), GradientInfo{Palette::Indigo, Palette::Violet});

    // The logo: three covers fanned like a hand of cards, and the name.
    RectTransform& logo =
        Placed("Logo", canvasRect, {0.5f, 0.5f}, {0.0f, 260.0f}, {800.0f, 420.0f});
    // The covers have to be the logo's first children: the middle one is fetched as child 1 after
    // the loop, and anything created under the logo earlier would shift that index.
    for (int i = 0; i < 3; ++i) {
        // Gives x = -190, 0 and 190. The frames are 270 wide, so neighbours overlap by about 80
        // units before rotation.
        float x = (static_cast<float>(i) - 1.0f) * 190.0f;
        RectTransform& frame = Placed("Cover" + std::to_string(i), logo, {0.5f, 0.5f},
                                      {x, i == 1 ? 30.0f : 0.0f}, {270.0f, 270.0f});
        // The outer cards tilt by 10 degrees in opposite directions, and the middle one stays
        // upright and sits 30 units higher.
        frame.SetRotation(i == 0 ? 10.0f : (i == 2 ? -10.0f : 0.0f));
        Card(frame, Palette::Card, 34, false, 10.0f);
        RectTransform& picture = Stretched("Picture", frame, 12.0f, 12.0f, 12.0f, 12.0f);
        Picture(picture, Covers[i]);
    }
    // The middle card on top.
    logo.Owner().GetChild(1)->SetAsLastSibling();
    RectTransform& title =
        Placed("Title", canvasRect, {0.5f, 0.5f}, {0.0f, -60.0f}, {960.0f, 170.0f});
    StyledLabel(title, 150, Color::White(), TextAnchor::MiddleCenter).SetText("Peekaword");

    RectTransform& track =
        Placed("Progress", canvasRect, {0.5f, 0.5f}, {0.0f, -260.0f}, {640.0f, 30.0f});
    Panel(track, Color{1.0f, 1.0f, 1.0f, 0.25f}, 15);
    RectTransform& fill = Stretched("Fill", track);
    // The right anchor starts at the left edge, so the bar is empty until LoadingView::Update
    // moves that anchor to the progress.
    fill.SetAnchorMax({0.0f, 1.0f});
    Panel(fill, Color::White(), 15);

    RectTransform& label =
        Placed("Text", canvasRect, {0.5f, 0.5f}, {0.0f, -340.0f}, {560.0f, 70.0f});
    Term(label, "loading/text", 44, Color{1.0f, 1.0f, 1.0f, 0.9f}, TextAnchor::MiddleCenter, false);

    auto& view = canvasRect.Owner().AddComponent<LoadingView>();
    view.ProgressFill = &fill;
    // Dots stand at x = -60, 0 and 60. The order in which they are added is the order in which
    // they bounce, because the view derives each delay from the index.
    for (int i = 0; i < 3; ++i) {
        RectTransform& dot =
            Placed("Dot" + std::to_string(i), canvasRect, {0.5f, 0.5f},
                   {-60.0f + 60.0f * static_cast<float>(i), -440.0f}, {30.0f, 30.0f});
        Panel(dot, Color::White(), 15);
        view.Dots.emplace_back(&dot);
    }
    return view;
}

}  // namespace pw
