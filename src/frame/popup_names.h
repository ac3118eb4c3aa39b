/*
 * Gives each dialog a fixed number and turns that number into the matching text. The enum and the
 * switch list the same dialogs, so a new dialog needs an entry in both.
 */
#pragma once

namespace pw {

// The dialogs shown over the screens.
enum class PopupNames {
    Settings = 0,
    CollectReward = 1,
    FortuneWheel = 2,
    Message = 3,
    TutorialShowcase = 4,
    TutorialAlbumsDescription = 5,
    TutorialDailyPuzzle = 6,
    TutorialStarsExplanation = 7,
    AcceptTerms = 8,
    DailyPuzzleUnlocked = 9,
    Rate = 10,
    DailyPuzzleFinish = 11,
};

// The result points to a string literal, so it is never null, stays valid for the whole run and
// must not be freed.
inline const char* ToString(PopupNames id) {
    switch (id) {
        case PopupNames::Settings:
            return "Settings";
        case PopupNames::CollectReward:
            return "CollectReward";
        case PopupNames::FortuneWheel:
            return "FortuneWheel";
        case PopupNames::Message:
            return "Message";
        case PopupNames::TutorialShowcase:
            return "TutorialShowcase";
        case PopupNames::TutorialAlbumsDescription:
            return "TutorialAlbumsDescription";
        case PopupNames::TutorialDailyPuzzle:
            return "TutorialDailyPuzzle";
        case PopupNames::TutorialStarsExplanation:
            return "TutorialStarsExplanation";
        case PopupNames::AcceptTerms:
            return "AcceptTerms";
        case PopupNames::DailyPuzzleUnlocked:
            return "DailyPuzzleUnlocked";
        case PopupNames::Rate:
            return "Rate";
        case PopupNames::DailyPuzzleFinish:
            return "DailyPuzzleFinish";
    }
    // Reached when the value matches no case, for example 12 cast to the enum, or an entry added
    // without its own case.
    return "Unknown";
}

}  // namespace pw
