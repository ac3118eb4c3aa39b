/*
 * Drives the prompt that asks for acceptance of the terms, tapping its controls in a dialog test
 * world and checking the stored answer, the addresses opened and whether the prompt is still up.
 * SetUp shows it with a callback that counts closings. Accepting must store the answer and close
 * the prompt once, while links, the backdrop and the back key must leave it open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs_test_world.h"
#include "features/legal_repository.h"
#include "menus/accept_terms_popup.h"
#include "persistence/preferences_game_storage.h"

namespace pw {
namespace {

using testing::DialogsWorld;

class AcceptTermsPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // As the screen controller opens it at start-up: without animation.
        world.Popups().Show(
            PopupNames::AcceptTerms, std::nullopt, [this](bool, const auto&) { ++closed; }, false);
        world.App->RunFrame();
    }
    bool Tap(const std::string& control) {
        return world.App->Tap(DialogsWorld::Path("AcceptTermsPopup", control));
    }
    LegalController& Legal() { return *LegalController::Instance(); }
    AcceptTermsPopup& popup() { return world.Popup<AcceptTermsPopup>(); }

    DialogsWorld world;
    // A count rather than a flag, so that closing twice is noticed too.
    int closed = 0;
};

TEST_F(AcceptTermsPopupTest, AcceptingStoresTheAnswerAndClosesThePrompt) {
    ASSERT_FALSE(Legal().HasAcceptedTerms());
    ASSERT_TRUE(Tap("Accept"));
    EXPECT_TRUE(Legal().HasAcceptedTerms());
    EXPECT_TRUE(Legal().HasAskedAboutConsent());
    // Committed at once: a fresh store over the same file reads it.
    PreferencesStore::ResetDefault();
    EXPECT_TRUE(LegalRepository(std::make_unique<PreferencesGameStorage>()).HasAcceptedTerms());
    EXPECT_EQ(world.SoundsPlayed("CommonTap"), 1);
    // The answer must be stored right after the tap, but the prompt gets half a second to close.
    world.App->RunFor(0.5);
    EXPECT_FALSE(popup().IsShowing);
    EXPECT_EQ(closed, 1);
}

struct LinkCase {
    const char* Control;
    // A pointer to member, so the address is read from the controller alive during the test; the
    // cases themselves are built before the tests run.
    std::string LegalController::*Url;
};

class AcceptTermsLinkTest : public AcceptTermsPopupTest,
                            public ::testing::WithParamInterface<LinkCase> {};

TEST_P(AcceptTermsLinkTest, ALinkOpensItsDocumentAndLeavesThePromptOpen) {
    ASSERT_TRUE(Tap(GetParam().Control));
    world.App->RunFor(0.5);
    std::string url = Legal().*GetParam().Url;
    // An empty address opens nothing, so the comparison below would be pointless without a real
    // one.
    ASSERT_FALSE(url.empty());
    EXPECT_EQ(world.Browser.OpenedUrls(), std::vector<std::string>{url});
    EXPECT_EQ(world.SoundsPlayed("CommonTap"), 1);
    EXPECT_TRUE(popup().IsShowing);
    EXPECT_FALSE(Legal().HasAcceptedTerms());
    EXPECT_EQ(closed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Links, AcceptTermsLinkTest,
    ::testing::Values(LinkCase{"PrivacyAndTerms", &LegalController::PrivacyAndTermsUrl},
                      LinkCase{"PrivacyPolicy", &LegalController::PrivacyPolicyUrl},
                      LinkCase{"TermsOfUse", &LegalController::TermsOfServiceUrl}));

TEST_F(AcceptTermsPopupTest, AnEmptyOrMalformedAddressOpensNothing) {
    Legal().PrivacyPolicyUrl = "";
    // The quote and the space after it make this address malformed.
    Legal().TermsOfServiceUrl = "https://example.com/terms\" --new-window";
    ASSERT_TRUE(Tap("PrivacyPolicy"));
    world.App->RunFor(0.5);
    ASSERT_TRUE(Tap("TermsOfUse"));
    world.App->RunFor(0.5);
    EXPECT_TRUE(world.Browser.OpenedUrls().empty());
    EXPECT_TRUE(popup().IsShowing);
}

TEST_F(AcceptTermsPopupTest, NeitherTheBackdropNorTheBackKeyClosesIt) {
    // Both inputs come before the check, so it fails if either one closes the prompt.
    world.App->TapAt({12.0f, 12.0f});
    world.App->PressBack();
    world.App->RunFor(0.5);
    EXPECT_TRUE(popup().IsShowing);
    EXPECT_FALSE(Legal().HasAcceptedTerms());
}

}  // namespace
}  // namespace pw
