/*
 * Ties each scene's name to a captureless lambda around its static Build, so the scene manager can
 * build a scene from its name alone.
 */
#include "scenes/scene_registry.h"

#include "platform/engine/scene_manager.h"
#include "scenes/gallery_scene.h"
#include "scenes/loading_scene.h"
#include "scenes/main_scene.h"

namespace pw {

void RegisterAllScenes() {
    SceneManager::Register(GalleryScene::Name, [] { GalleryScene::Build(); });
    SceneManager::Register(LoadingScene::Name, [] { LoadingScene::Build(); });
    SceneManager::Register(MainScene::Name, [] { MainScene::Build(); });
}

}  // namespace pw
