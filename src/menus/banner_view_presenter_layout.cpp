/*
 * Builds the banner layer with its own canvas, and in it a strip along the bottom edge holding an
 * accent line, an album cover, two lines of text and a play button. The presenter is added once
 * these exist and receives those it changes at run time. A tap on the strip or on the button ends
 * in the same OnClick.
 */
#include "frame/palette.h"
#include "frame/popup_controller.h"
#include "menus/banner_view_presenter.h"
#include "menus/main_menu_screen_style.h"
#include "platform/ui/canvas.h"

namespace pw {

using namespace menu_style;

namespace {

// Over the screens, under the open dialogs, so a dialog's backdrop dims the
// banner too and takes its taps.
constexpr int BannerSortingOrder = PopupController::CanvasSortingOrder - 1;
constexpr float DesignHeight = 150.0f;

}  // namespace

BannerViewPresenter& BuildBannerViewPresenter(GameObject& canvasRoot) {
    RectTransform& root = canvasRoot.GetRectTransform() != nullptr
                              ? *canvasRoot.GetRectTransform()
                              : canvasRoot.AddComponent<RectTransform>();
    RectTransform& layer = Stretched("Banner", root);
    auto& canvas = layer.Owner().AddComponent<Canvas>();
    canvas.OverrideSorting = true;
    canvas.SortingOrder = BannerSortingOrder;

    RectTransform& strip = RectTransform::Create("Strip", layer);
    strip.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    strip.SetPivot({0.5f, 0.0f});
    // With anchors at both sides, a width delta of 0 means full width. The height only holds until
    // the presenter replaces it with the banner's reported height.
    strip.SetSizeDelta({0.0f, DesignHeight});
    strip.SetAnchoredPosition({0.0f, 0.0f});
    auto& face = strip.Owner().AddComponent<UIImage>();
    face.SetColor(Color::FromBytes(250, 250, 252));
    face.RaycastTarget = true;

    RectTransform& accent = RectTransform::Create("Accent", strip);
    accent.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    accent.SetPivot({0.5f, 1.0f});
    accent.SetSizeDelta({0.0f, 8.0f});
    accent.Owner().AddComponent<UIImage>().RaycastTarget = false;
    GradientEffect& gradient =
        Gradient(accent.Owner(), GradientInfo{}, GradientEffect::Direction::Horizontal);

    RectTransform& coverRect = RectTransform::Create("Cover", strip);
    coverRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    coverRect.SetPivot({0.0f, 0.5f});
    coverRect.SetOffsetMin({24.0f, 16.0f});
    // The cover spans 24 to 142 across and keeps 16 units free below and 20 above, so at the
    // design height it is 150 - 36 = 114 high. The texts start at 170, 28 units further right.
    coverRect.SetOffsetMax({24.0f + 118.0f, -20.0f});
    UIImage& cover = Picture(coverRect, "");

    RectTransform& headlineRect = Stretched("Headline", strip, 170.0f, 0.0f, 300.0f, 24.0f);
    // The headline takes the upper half and aligns low, the tagline takes the lower half and
    // aligns high, so the two lines stay together at the middle at any strip height.
    headlineRect.SetAnchors({0.0f, 0.5f}, {1.0f, 1.0f});
    LocalizedText& headline = Term(headlineRect, "", 44, Palette::Ink, TextAnchor::LowerLeft);
    RectTransform& taglineRect = Stretched("Tagline", strip, 170.0f, 18.0f, 300.0f, 0.0f);
    taglineRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
    LocalizedText& tagline =
        Term(taglineRect, "album/levelscount", 34, Palette::SoftInk, TextAnchor::UpperLeft, false);
    tagline.SetParameter("VALUE", "0");

    // The button keeps to the strip's height, whatever the banner's size.
    RectTransform& play = RectTransform::Create("Play", strip);
    // The anchors give the button 60 percent of the strip's height, 90 units at the design height.
    // It takes 250 + 28 = 278 units on the right, inside the 300 the texts leave free.
    play.SetAnchors({1.0f, 0.2f}, {1.0f, 0.8f});
    play.SetPivot({1.0f, 0.5f});
    play.SetSizeDelta({250.0f, 0.0f});
    play.SetAnchoredPosition({-28.0f, -4.0f});
    UIButton& playButton = GradientButton("Play", play, Palette::Play, "common/play", "", 44);

    auto& stripButton = strip.Owner().AddComponent<UIButton>();
    // Without this, a press would show its effect on the whole strip.
    stripButton.Transition = Selectable::TransitionType::None;

    // The presenter sits on the layer and not on the strip, because it switches the strip off and
    // must still be updated to switch it on again.
    auto& presenter = layer.Owner().AddComponent<BannerViewPresenter>();
    presenter.Strip = &strip;
    presenter.AccentGradient = &gradient;
    presenter.Cover = &cover;
    presenter.Headline = &headline;
    presenter.Tagline = &tagline;
    stripButton.OnClick += [&presenter] { presenter.OnClick(); };
    playButton.OnClick += [&presenter] { presenter.OnClick(); };
    // Matches the presenter's initial _showing = false. Update only touches the active state on a
    // change, so a strip left on here would stay visible until a banner had come and gone.
    strip.Owner().SetActive(false);
    return presenter;
}

}  // namespace pw
