/*
 * Builds the gallery by hand in code: controllers first, then a canvas with a stack of five cards,
 * then a second canvas for the popup. Small helpers make the cards and buttons, and each Build
 * function fills one card. What has to wait for the finished tree is left to the director:
 * BuildGrid and BuildList store pointers in it, and its Start later uses them to fill the list and
 * the raw image and to open the popup. Positions are fixed canvas units, so a card's height and
 * the offsets inside it must be changed together.
 */
#include "scenes/gallery_scene.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/animated_button.h"
#include "frame/popup.h"
#include "frame/popup_controller.h"
#include "frame/prefab.h"
#include "frame/recyclable_list_handler.h"
#include "frame/screen.h"
#include "frame/screen_controller.h"
#include "frame/ui_button.h"
#include "platform/engine/game_object.h"
#include "platform/render/image.h"
#include "platform/tween/sequence.h"
#include "platform/ui/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/gradient_effect.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/particle_system.h"
#include "platform/ui/placement.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/soft_shadow.h"
#include "platform/ui/sprite_cache.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/vertical_layout_group.h"

namespace pw {

namespace {

const Color Ink = Color::FromBytes(38, 48, 84);
const Color Muted = Color::FromBytes(104, 114, 148);
const Color Card = Color::White();
const Color Blue = Color::FromBytes(66, 133, 235);
const Color BlueDeep = Color::FromBytes(84, 84, 153);
const Color Green = Color::FromBytes(46, 178, 122);
const Color Orange = Color::FromBytes(250, 152, 60);
const Color Pink = Color::FromBytes(236, 96, 146);

// Takes the main menu's id, under which Build registers it with the scene's own ScreenController.
class GalleryScreen : public Screen {
public:
    ScreenNames Id() const override { return ScreenNames::MainMenu; }
};

// The id must stay the one that GalleryDirector::Start asks for, or the delayed Show would not
// mean this popup.
class GalleryPopup : public Popup {
public:
    PopupNames Id() const override { return PopupNames::Message; }
    void OnBackgroundClicked() override { Hide(); }
};

// One row of the long list: its number and a coin.
class GalleryRow : public RecyclableListItem<int> {
public:
    Text* Label = nullptr;
    UIImage* Body = nullptr;

    void Initialize(RecyclableListHandler<int>&, const int&) override {}
    // A recycled row is set up again for another value, so everything that depends on the value
    // must be written here. Value 0 gives "Row 1" on the lighter shade, value 1 gives "Row 2" on
    // the darker one.
    void Setup(const int& value) override {
        if (Label != nullptr) Label->SetText(fmt::format("Row {}", value + 1));
        if (Body != nullptr) {
            Body->SetColor(value % 2 == 0 ? Color::FromBytes(244, 247, 255)
                                          : Color::FromBytes(232, 238, 252));
        }
    }
    void Removed() override {}
};

// Starts what needs the built layout: the list of rows, the raw image's
// texture, and the popup a moment after start.
class GalleryDirector : public Component {
public:
    // These three point at components owned by the scene's objects. BuildList and BuildGrid fill
    // them before Start runs, and Start skips the part whose pointer is null.
    ScrollRect* ListView = nullptr;
    RectTransform* ListContent = nullptr;
    RawImage* Checker = nullptr;
    std::unique_ptr<RecyclableListHandler<int>> List;

protected:
    void Start() override;

private:
    std::vector<int> _rows;
};

// Makes one list row. The width of 968 is the card's 1000 less the list's inset of 16 on each
// side, so it must change along with either of them. The size is given twice, on the rectangle and
// to the Prefab, and the two must agree.
Prefab RowPrefab() {
    return Prefab(
        "Row",
        [](GameObject* parent) -> GameObject& {
            RectTransform& rect = RectTransform::Create("Row", parent);
            rect.SetSizeDelta({968, 88});
            GalleryRow& row = rect.Owner().AddComponent<GalleryRow>();
            // The row recolours this panel in Setup, and the button below uses the same panel as
            // its target graphic.
            row.Body = &UIBuilder::Panel(rect, Color::White(), 18);
            UIButton& button = rect.Owner().AddComponent<UIButton>();
            button.SetTargetGraphic(row.Body);
            RectTransform& label = Placed("Label", rect, {0, 0.5f}, {32, 0}, {600, 60});
            // Left empty because Setup writes the text once the row has a value.
            row.Label = &UIBuilder::Label(label, "", 38, Ink, TextAnchor::MiddleLeft);
            RectTransform& coin = Placed("Coin", rect, {1, 0.5f}, {-28, 0}, {56, 56});
            UIBuilder::Icon(coin, "images/icons/coin.png");
            return rect.Owner();
        },
        {968, 88});
}

Image Checkerboard() {
    Image image(96, 96);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
            // Integer division groups the pixels into 12 by 12 squares, 8 along each side. Pixel
            // (0, 0) gives 0 + 0, which is even and dark; pixel (12, 0) gives 1 + 0, which is odd
            // and light.
            bool dark = ((x / 12) + (y / 12)) % 2 == 0;
            image.SetPixel(x, y, dark ? Pixel{84, 84, 153, 255} : Pixel{226, 230, 250, 255});
        }
    }
    return image;
}

void GalleryDirector::Start() {
    if (ListView != nullptr && ListContent != nullptr) {
        // Each entry equals its own index, from 0 to 999, so a row's value also tells its place in
        // the list.
        _rows.resize(GalleryScene::ListRows);
        for (int i = 0; i < GalleryScene::ListRows; ++i)
            _rows[i] = i;
        List = std::make_unique<RecyclableListHandler<int>>(_rows, RowPrefab(), *ListContent,
                                                            *ListView, true);
        List->Setup();
        // Opens the list a little way down instead of at its top: index 2 holds the value 2, which
        // reads "Row 3".
        List->SnapToIndex(2);
    }
    // Hands over the function, not a finished image, so the pixels are made by whoever calls it.
    if (Checker != nullptr) Checker->Texture = SpriteCache::Baked("#gallery-checker", Checkerboard);
    // The controller is looked up when the delay ends, not now, so nothing is captured that could
    // be gone by then. If no controller exists at that moment, no popup is shown.
    Invoke(
        [] {
            if (PopupController* found = PopupController::TryInstance())
                found->Show(PopupNames::Message);
        },
        0.3f);
}

// A card: a white rounded panel with a shadow and a title, `height` tall.
RectTransform& AddCard(RectTransform& parent, const std::string& name, const std::string& title,
                       float height) {
    RectTransform& card = RectTransform::Create(name, parent);
    card.SetSizeDelta({1000, height});
    // The card's background takes no pointer hits; only the controls placed on it should react.
    UIBuilder::Panel(card, Card, 36, true).RaycastTarget = false;
    // The title covers 18 to 62 units below the card's top edge. Contents placed from 76 downwards
    // therefore clear it.
    RectTransform& label = Placed("Title", card, {0, 1}, {36, -18}, {700, 44}, {0, 1});
    UIBuilder::Label(label, title, 32, Muted, TextAnchor::UpperLeft);
    return card;
}

UIButton& AddButton(RectTransform& row, const std::string& name, const std::string& caption,
                    Color top, Color bottom) {
    RectTransform& rect = RectTransform::Create(name, row);
    rect.SetSizeDelta({210, 110});
    UIImage& body = UIBuilder::GradientPanel(rect, top, bottom, 30, true);
    UIButton& button = rect.Owner().AddComponent<UIButton>();
    // The gradient body shows the button's state changes. The button is returned so that the
    // caller can alter how it behaves.
    button.SetTargetGraphic(&body);
    RectTransform& label = Stretched("Label", rect);
    UIBuilder::Label(label, caption, 40, Color::White());
    return button;
}

// Shows four kinds of press feedback side by side. Four buttons of 210 with three gaps of 26 take
// 918 units, which just fits the 928 left between the row's insets; a fifth would not fit.
void BuildButtons(RectTransform& content) {
    RectTransform& card = AddCard(content, "Buttons", "Buttons", 230);
    RectTransform& row = Stretched("Row", card, 36, 24, 36, 76);
    HorizontalLayoutGroup& layout = row.Owner().AddComponent<HorizontalLayoutGroup>();
    layout.Spacing = 26;
    layout.ChildAlignment = TextAnchor::MiddleCenter;

    // Keeps the default transition, while the next button switches to Alpha and the third is
    // disabled to show that look.
    AddButton(row, "Tint", "Tint", Blue, BlueDeep).SpamClickingProtection = true;
    UIButton& alpha = AddButton(row, "Alpha", "Alpha", Green, Color::FromBytes(24, 130, 110));
    alpha.Transition = Selectable::TransitionType::Alpha;
    AddButton(row, "Off", "Off", Muted, Ink).SetInteractable(false);

    RectTransform& bump = RectTransform::Create("Bump", row);
    bump.SetSizeDelta({210, 110});
    // A radius of 55 is half the height of 110, so the ends are fully round.
    UIBuilder::GradientPanel(bump, Orange, Pink, 55, true);
    RectTransform& label = Stretched("Label", bump);
    UIBuilder::Label(label, "Bump", 40, Color::White());
    Animator& animator = bump.Owner().AddComponent<Animator>();
    // The clip makes a new sequence from the object it is given, so it needs no captured state.
    // The punch is 12 percent in width and height with no change in depth, and lasts 0.3 seconds.
    animator.AddClip("Pressed", [](GameObject& object) {
        return Sequence::Create().Append(
            object.GetRectTransform()->DOPunchScale({0.12f, 0.12f, 0.0f}, 0.3f, 6));
    });
    bump.Owner().AddComponent<AnimatedButton>();
}

// Shows the ways an image can be drawn, one per cell. Six cells of 130 with five gaps of 24 take
// 900 of the 928 units available.
void BuildImages(RectTransform& content) {
    RectTransform& card =
        AddCard(content, "Images", "Images: simple, grayscale, sliced, filled", 250);
    RectTransform& row = Stretched("Row", card, 36, 24, 36, 80);
    HorizontalLayoutGroup& layout = row.Owner().AddComponent<HorizontalLayoutGroup>();
    layout.Spacing = 24;
    layout.ChildAlignment = TextAnchor::MiddleCenter;
    auto cell = [&row](const std::string& name) -> RectTransform& {
        RectTransform& rect = RectTransform::Create(name, row);
        rect.SetSizeDelta({130, 130});
        return rect;
    };
    UIBuilder::Icon(cell("Coin"), "images/icons/coin.png");
    UIBuilder::Icon(cell("Locked"), "images/icons/star.png").Grayscale = true;
    UIBuilder::Panel(cell("Sliced"), Orange, 28);
    UIImage& radial = cell("Radial").Owner().AddComponent<UIImage>();
    radial.SetSprite(SpriteCache::Circle(130));
    radial.SetColor(Blue);
    radial.Type = UIImage::ImageType::Filled;
    radial.Method = UIImage::FillMethod::Radial360;
    // Origin 2 starts the fill at the top. With the default clockwise direction, 0.7 covers 252 of
    // the 360 degrees and leaves the gap at the upper left.
    radial.Origin = 2;
    radial.FillAmount = 0.7f;
    UIImage& bar = cell("Bar").Owner().AddComponent<UIImage>();
    bar.SetSprite(SpriteCache::RoundedRect(20));
    bar.SetColor(Green);
    bar.Type = UIImage::ImageType::Filled;
    // Method and origin keep their defaults, horizontal from the left, so 0.6 fills 78 of the
    // cell's 130 units.
    bar.FillAmount = 0.6f;
    UIBuilder::Icon(cell("Tinted"), "images/icons/gift.png", Color::FromBytes(255, 170, 210));
}

// Splits the card into two columns of 440, each 36 from its edge, with 48 units between them. The
// left holds the slider and two alignments, the right holds wrapped, fitted and localised text.
void BuildControls(RectTransform& content) {
    RectTransform& card = AddCard(content, "Controls", "Slider, text and localised text", 280);
    // Slider: a track, a fill that follows the value and a round handle.
    RectTransform& sliderRect = Placed("Slider", card, {0, 1}, {36, -110}, {440, 40}, {0, 0.5f});
    // The radius is half the track's height of 40, which gives it round ends. The fill uses the
    // same radius to match.
    UIBuilder::Panel(sliderRect, Color::FromBytes(220, 226, 244), 20);
    Slider& slider = sliderRect.Owner().AddComponent<Slider>();
    RectTransform& fill = RectTransform::Create("Fill", sliderRect);
    fill.Stretch();
    // The fill is only a display, so it must not take the pointer from the slider.
    UIBuilder::GradientPanel(fill, Blue, BlueDeep, 20).RaycastTarget = false;
    RectTransform& handle = RectTransform::Create("Handle", sliderRect);
    // The anchors span the track's height; the size delta makes it 64 tall.
    handle.SetSizeDelta({64, 24});
    SoftShadow& knobShadow = handle.Owner().AddComponent<SoftShadow>();
    knobShadow.Radius = 32;
    knobShadow.Blur = 12;
    knobShadow.Offset = {0, -4};
    UIImage& knob = handle.Owner().AddComponent<UIImage>();
    knob.SetSprite(SpriteCache::Circle(64));
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    slider.SetTargetGraphic(&knob);
    slider.SetValue(0.6f);

    RectTransform& left = Placed("Left", card, {0, 1}, {36, -160}, {440, 44}, {0, 1});
    UIBuilder::Label(left, "Left aligned", 32, Ink, TextAnchor::UpperLeft);
    RectTransform& centre = Placed("Centre", card, {0, 1}, {36, -206}, {440, 44}, {0, 1});
    UIBuilder::Label(centre, "Centred", 32, Ink, TextAnchor::UpperCenter);

    RectTransform& wrapped = Placed("Wrapped", card, {1, 1}, {-36, -76}, {440, 120}, {1, 1});
    UIBuilder::Label(wrapped, "Long text wraps at the width of its rectangle, line by line.", 30,
                     Ink, TextAnchor::UpperRight);
    RectTransform& fit = Placed("BestFit", card, {1, 1}, {-36, -200}, {440, 40}, {1, 1});
    Text& fitted = UIBuilder::Label(fit, "Best fit shrinks a long caption to its box", 40, Blue,
                                    TextAnchor::MiddleRight);
    // Without wrapping, the caption has to stay on one line, so it can fit only by shrinking from
    // size 40, with 12 as the smallest size allowed.
    fitted.BestFit = true;
    fitted.Wrap = false;
    fitted.MinFontSize = 12;
    RectTransform& localised = Placed("Localised", card, {1, 1}, {-36, -236}, {440, 40}, {1, 1});
    // Starts empty because the LocalizedText added next supplies the words.
    UIBuilder::Label(localised, "", 32, Pink, TextAnchor::MiddleRight);
    LocalizedText& term = localised.Owner().AddComponent<LocalizedText>();
    // Passes the list's length as text, "1000", for the term's VALUE parameter.
    term.SetParameter("VALUE", std::to_string(GalleryScene::ListRows));
    term.SetTerm("album/levelscount");
}

void BuildGrid(RectTransform& content, GalleryDirector& director) {
    RectTransform& card = AddCard(content, "Grid", "Grid, raw image and particles", 240);
    RectTransform& grid = Placed("Icons", card, {0, 1}, {36, -76}, {560, 140}, {0, 1});
    GridLayoutGroup& layout = grid.Owner().AddComponent<GridLayoutGroup>();
    layout.CellSize = {62, 62};
    layout.Spacing = {10, 14};
    layout.Constraint = GridLayoutGroup::ConstraintType::FixedColumnCount;
    // Seven columns of 62 with six gaps of 10 take 494 of the 560 units. The 14 icons then make
    // two rows, 62 + 14 + 62 = 138 units high, within the 140 set above. Another icon would start
    // a third row and overflow.
    layout.ConstraintCount = 7;
    const char* icons[] = {"coin",   "star",  "gift",  "gear",    "lock",  "shop",  "lightbulb",
                           "eraser", "heart", "video", "shuffle", "check", "music", "calendar"};
    for (const char* icon : icons) {
        // The name is used twice, for the object and for the image path, so each entry must match
        // a file name without its extension.
        RectTransform& cell = RectTransform::Create(icon, grid);
        UIBuilder::Icon(cell, fmt::format("images/icons/{}.png", icon));
    }
    RectTransform& checker = Placed("Checker", card, {1, 1}, {-220, -76}, {140, 140}, {1, 1});
    // Has no texture yet; the director sets it in Start.
    director.Checker = &checker.Owner().AddComponent<RawImage>();
    RectTransform& sparkles = Placed("Sparkles", card, {1, 0.5f}, {-90, -10}, {10, 10});
    ParticleSystem& particles = sparkles.Owner().AddComponent<ParticleSystem>();
    particles.Looping = true;
    particles.Duration = 1.0f;
    // A burst of 40 at time zero fills the effect at once. The steady rate adds 60 more over the
    // one-second duration.
    particles.RateOverTime = 60.0f;
    particles.Bursts = {{0.0f, 40}};
    particles.Speed = {80.0f, 200.0f};
    particles.Size = {18.0f, 34.0f};
    particles.Lifetime = {0.6f, 1.0f};
    particles.Gravity = {0.0f, -260.0f};
    particles.DirectionDegrees = 90.0f;
    particles.SpreadDegrees = 140.0f;
    particles.StartColor = Orange;
    particles.StartColor2 = Pink;
    // A fixed seed repeats the same random choices, so runs with the same frame steps look alike.
    particles.SetSeed(7);
}

void BuildList(RectTransform& content, GalleryDirector& director) {
    RectTransform& card = AddCard(content, "Rows", "A recycled list of 1000 rows", 540);
    // Inset so the clip stays inside the card's round corners.
    RectTransform& view = Stretched("List", card, 16, 28, 16, 76);
    // With no sprite this is a flat rectangle, and its clear colour makes it invisible while it
    // still takes pointer hits.
    UIImage& hit = view.Owner().AddComponent<UIImage>();
    hit.SetColor(Color::Clear());  // catches drags between rows
    view.Owner().AddComponent<RectMask>();
    ScrollRect& scroll = view.Owner().AddComponent<ScrollRect>();
    scroll.Horizontal = false;
    RectTransform& rows = RectTransform::Create("Content", view);
    // Anchored along the top edge, the content takes the view's width and has no height of its
    // own. With the pivot at the top, it grows downwards when the fitter below sets its height
    // from the layout.
    rows.SetAnchors({0, 1}, {1, 1});
    rows.SetPivot({0.5f, 1});
    rows.SetSizeDelta({0, 0});
    VerticalLayoutGroup& layout = rows.Owner().AddComponent<VerticalLayoutGroup>();
    // Rows of 88 plus this gap start 96 units apart, so the view, 436 units high, shows about four
    // and a half of them.
    layout.Spacing = 8;
    layout.Padding = {0, 0, 4, 4};
    layout.ChildAlignment = TextAnchor::UpperCenter;
    rows.Owner().AddComponent<ContentSizeFitter>().VerticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    scroll.SetContent(&rows);
    director.ListView = &scroll;
    director.ListContent = &rows;
}

// Builds the popup from two siblings, a full-screen backdrop and the popup's root with its panel.
// The panel spans 300 to 740 units below the canvas centre. Inside, the body text ends 258 below
// the panel's top and the OK button starts at 286, so longer text has only 28 units to spare.
void BuildPopup(RectTransform& canvas, PopupController& popups) {
    RectTransform& backdrop = Stretched("Backdrop", canvas);
    UIImage& dim = backdrop.Owner().AddComponent<UIImage>();
    dim.SetColor(Color{0.05f, 0.07f, 0.16f, 1.0f});

    RectTransform& root = Stretched("Message", canvas);
    GalleryPopup& popup = root.Owner().AddComponent<GalleryPopup>();
    popup.CanBeHiddenByBackButton = true;
    // Over the lower half, so the controls above stay in view.
    RectTransform& panel = Placed("Panel", root, {0.5f, 0.5f}, {0, -520}, {820, 440});
    UIBuilder::Panel(panel, Color::White(), 48, true);
    RectTransform& title = Placed("Title", panel, {0.5f, 1}, {0, -44}, {740, 70}, {0.5f, 1});
    UIBuilder::Label(title, "A popup over a screen", 52, Ink);
    RectTransform& body = Placed("Body", panel, {0.5f, 1}, {0, -128}, {700, 130}, {0.5f, 1});
    UIBuilder::Label(body, "It grew from nothing over a dimmed backdrop; tap outside or OK.", 34,
                     Muted, TextAnchor::UpperCenter);
    RectTransform& ok = Placed("OK", panel, {0.5f, 0}, {0, 44}, {300, 110}, {0.5f, 0});
    UIImage& okBody = UIBuilder::GradientPanel(ok, Blue, BlueDeep, 55, true);
    UIButton& button = ok.Owner().AddComponent<UIButton>();
    button.SetTargetGraphic(&okBody);
    // The handler holds a reference to the popup, so it must not be called after the popup is
    // destroyed. The button sits under the popup's own object.
    button.OnClick += [&popup] { popup.Hide(); };
    RectTransform& okLabel = Stretched("Label", ok);
    UIBuilder::Label(okLabel, "OK", 44, Color::White());

    // The backdrop is not a child of the popup, so it has to be handed over explicitly. Both parts
    // are set before the popup is registered.
    popup.Background.Reset(&dim);
    popup.UIContainer.Reset(&panel);
    popups.AddPopup(popup);
}

}  // namespace

void GalleryScene::Build() {
    // The controllers come first because the functions that build the cards and the popup need
    // references to them.
    GameObject& controllers = GameObject::Create("GalleryControllers");
    ScreenController& screens = controllers.AddComponent<ScreenController>();
    PopupController& popups = controllers.AddComponent<PopupController>();
    GalleryDirector& director = controllers.AddComponent<GalleryDirector>();

    RectTransform& canvas = RectTransform::Create("GalleryCanvas");
    canvas.Owner().AddComponent<Canvas>();
    canvas.Owner().AddComponent<CanvasScaler>();

    RectTransform& backdrop = Stretched("Backdrop", canvas);
    UIImage& sky = backdrop.Owner().AddComponent<UIImage>();
    sky.RaycastTarget = false;
    GradientEffect& gradient = backdrop.Owner().AddComponent<GradientEffect>();
    gradient.Start = Color::FromBytes(214, 228, 255);
    gradient.End = Color::FromBytes(246, 222, 240);

    RectTransform& screenRect = Stretched("Gallery", canvas);
    GalleryScreen& screen = screenRect.Owner().AddComponent<GalleryScreen>();
    RectTransform& panel = Stretched("Panel", screenRect);
    screen.SetRootPanel(&panel);
    screens.AddScreen(screen);

    RectTransform& heading = Placed("Heading", panel, {0.5f, 1}, {0, -48}, {1000, 80}, {0.5f, 1});
    UIBuilder::Label(heading, "Peekaword toolkit", 68, Ink);
    RectTransform& subtitle =
        Placed("Subtitle", panel, {0.5f, 1}, {0, -128}, {1000, 50}, {0.5f, 1});
    UIBuilder::Label(subtitle, "Every control, drawn by the game's own renderer", 34, Muted);

    // The subtitle ends 178 units below the top, so the stack starts at 196 to clear it.
    RectTransform& content = Stretched("Content", panel, 0, 24, 0, 196);
    VerticalLayoutGroup& stack = content.Owner().AddComponent<VerticalLayoutGroup>();
    stack.Spacing = 22;
    stack.ChildAlignment = TextAnchor::UpperCenter;
    BuildButtons(content);
    BuildImages(content);
    BuildControls(content);
    BuildGrid(content, director);
    BuildList(content, director);

    RectTransform& popupCanvas = RectTransform::Create("GalleryPopups");
    // A separate canvas with a higher order keeps the popup above the whole gallery, whatever is
    // added to the first canvas.
    popupCanvas.Owner().AddComponent<Canvas>().SortingOrder = 10;
    popupCanvas.Owner().AddComponent<CanvasScaler>();
    BuildPopup(popupCanvas, popups);
}

}  // namespace pw
