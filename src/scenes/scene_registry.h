#pragma once

namespace pw {

// Registers every scene of the game by name with the SceneManager, so the
// program and the tests can load them ("--scene gallery").
void RegisterAllScenes();

}  // namespace pw
