#pragma once

#include <string>

namespace pw {

class GameObject;

// Every non-empty text under `root` fits its box, give or take a pixel; each
// one that does not fails the test with `where`, its path and its text.
void ExpectTextsFit(GameObject& root, const std::string& where = "");

}  // namespace pw
