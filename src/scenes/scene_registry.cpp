#include "scenes/scene_registry.h"

#include "platform/engine/scene_manager.h"
#include "scenes/gallery_scene.h"

namespace pw {

void RegisterAllScenes() {
  SceneManager::Register(GalleryScene::Name, [] { GalleryScene::Build(); });
}

} // namespace pw
