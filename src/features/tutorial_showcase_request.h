#pragma once

#include <string>
#include <vector>

namespace pw {

class ShowcasedControl;

// One step of a showcase popup: the controls lifted above its dim and the term of
// the tip shown with them.
struct TutorialShowcaseRequest {
    std::vector<ShowcasedControl*> ControlsToBeShowcased;
    std::string TipTerm;
};

}  // namespace pw
