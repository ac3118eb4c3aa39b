#pragma once

#include <vector>

namespace pw {

class GameObject;
class Popup;

// Builds the menus' dialogs under the popups' root, each over a backdrop of its
// own: settings, message, collect reward, stars explanation, the three daily
// puzzle popups, the terms prompt, the fortune wheel and the rate prompt. The
// scene registers the returned popups with the popup controller.
std::vector<Popup*> BuildPopups(GameObject& popupsRoot);

}  // namespace pw
