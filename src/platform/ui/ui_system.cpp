/*
 * Hooks the interface's input, layout and drawing steps into the engine's frame phases, with one
 * borrowed renderer pointer shared by all of them. Drawing collects the graphics in order into a
 * reused list, then gives one context each item's transform, alpha, clip and tint just before that
 * item draws itself. Afterwards the clip is lifted and the sprite cache is told that the frame has
 * ended.
 */
#include "platform/ui/ui_system.h"

#include "platform/engine/engine.h"
#include "platform/render/input_events.h"
#include "platform/render/renderer.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_metrics.h"
#include "platform/ui/sprite_cache.h"
#include "platform/ui/ui_draw_context.h"

namespace pw {

namespace {

// Stays true once set, since a second set of hooks would run every phase twice per frame.
bool g_installed = false;
Renderer* g_renderer = nullptr;

}  // namespace

void UISystem::Install() {
    if (g_installed) return;
    g_installed = true;
    Engine::AddFrameHook(FramePhase::Input, [] { ProcessInput(); });
    Engine::AddFrameHook(FramePhase::Layout, [] { UpdateLayout(); });
    Engine::AddFrameHook(FramePhase::Render, [] {
        // A renderer that draws nothing (logic-only runs) is not worth the walk.
        if (g_renderer != nullptr && g_renderer->DrawsPixels()) Render();
    });
    Engine::AddResetHook([] { EventSystem::Reset(); });
}

void UISystem::SetRenderer(Renderer* renderer) {
    if (renderer == g_renderer) return;
    // Runs while the old renderer is still the current one. Setting the same renderer again
    // returns above and keeps the cache.
    SpriteCache::Clear();
    g_renderer = renderer;
}

Renderer* UISystem::GetRenderer() {
    return g_renderer;
}

void UISystem::ProcessInput() {
    InputEvents& input = InputEvents::Current();
    if (BeginsInputFrame) input.BeginFrame();
    EventSystem::ProcessFrame(input);
}

void UISystem::UpdateLayout() {
    LayoutRebuilder::RebuildAll();
}

void UISystem::Render() {
    if (g_renderer == nullptr) return;
    if (ClearsScreen) {
        g_renderer->SetClipRect(std::nullopt);
        g_renderer->Clear(ClearColor);
    }
    static std::vector<UIDrawItem> items;
    UIDrawOrder::Collect(items);
    UIDrawContext context(g_renderer, ScreenMetrics::Width(), ScreenMetrics::Height());
    for (const UIDrawItem& item : items) {
        Graphic& graphic = *item.Target;
        context.Begin(graphic.GetRectTransform().LocalToWorld(), item.Alpha, item.Clip,
                      graphic.StateTint());
        graphic.Draw(context);
    }
    // Keeps the list's capacity for the next frame but drops its pointers to graphics.
    items.clear();
    g_renderer->SetClipRect(std::nullopt);
    SpriteCache::EndFrame();
}

}  // namespace pw
