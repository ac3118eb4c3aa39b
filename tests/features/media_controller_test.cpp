/*
 * Checks the sound, music, vibration and notification switches, the volume sliders that drive the
 * first two, and the minimum interval between vibrations. The controller is built with its
 * vibration table in place and given one frame, in which it applies the stored volumes and starts
 * the music. Tests then use its switches and read what reached the fake audio and haptics.
 * Vibration timing runs on the fake clock, so gaps are exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/media_controller.h"
#include "features/media_repository.h"
#include "features_test_env.h"
#include "support/fake_audio.h"
#include "support/fake_haptics.h"

namespace pw {
namespace {

class MediaTest : public FeatureTest {
protected:
    // The table is set before the controller awakes. Frame time is zero so that the start-up frame
    // does not shift the clock the vibration intervals are measured on.
    MediaController& AddMedia(std::vector<VibrationData> vibrations = {}) {
        auto& media = AddConfigured<MediaController>(
            "Media", [&](MediaController& m) { m.Vibrations = std::move(vibrations); });
        Scene->FrameDelta = 0.0;
        Scene->RunFrame();  // Start
        return media;
    }

    FakeAudio Audio;
    FakeHaptics Haptics;
};

TEST_F(MediaTest, AFreshInstallHasEverythingOnAndStartsTheMusic) {
    auto& media = AddMedia();
    EXPECT_TRUE(media.IsSoundOn());
    EXPECT_TRUE(media.IsMusicOn());
    EXPECT_TRUE(media.IsVibrationOn());
    EXPECT_TRUE(media.AreNotificationsOn());
    EXPECT_FLOAT_EQ(media.GetSoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(media.GetMusicVolume(), 1.0f);
    EXPECT_TRUE(media.AreVibrationSupported());
    EXPECT_EQ(Audio.PlayedPlaylists, std::vector<std::string>{"Default"});
}

TEST_F(MediaTest, StartAppliesTheStoredVolumesAndLeavesMusicOff) {
    PreferencesStore::Default().SetFloat(MediaRepository::SoundVolumeKey, 0.4f);
    PreferencesStore::Default().SetFloat(MediaRepository::MusicVolumeKey, 0.6f);
    // Music is off, yet its volume of 0.6 is still applied; only the playlist is held back.
    PreferencesStore::Default().SetInt(MediaRepository::MusicOnKey, 0);
    AddMedia();
    EXPECT_FLOAT_EQ(Audio.CategoryVolume("Sound"), 0.4f);
    EXPECT_FLOAT_EQ(Audio.CategoryVolume("Music"), 0.6f);
    EXPECT_TRUE(Audio.PlayedPlaylists.empty());
}

TEST_F(MediaTest, SoundsPlayByNameOnlyWhileSoundIsOn) {
    auto& media = AddMedia();
    media.PlaySound(Sfx::EnterLetter);
    // A variant number is appended to the sound's name, giving "Scratch2".
    media.PlaySound(Sfx::Scratch, 2);
    EXPECT_FALSE(media.ToggleSound());
    media.PlaySound(Sfx::GoodWord);
    // Silence by the slider blocks sounds as the switch does, so neither GoodWord is played.
    media.SetSoundVolume(0.0f);
    media.PlaySound(Sfx::GoodWord);
    EXPECT_EQ(Audio.PlayedSounds, (std::vector<std::string>{"EnterLetter", "Scratch2"}));
}

TEST_F(MediaTest, TheSoundSliderDrivesTheSoundSwitch) {
    auto& media = AddMedia();
    media.SetSoundVolume(0.0f);
    EXPECT_FALSE(media.IsSoundOn());
    EXPECT_FLOAT_EQ(Audio.CategoryVolume("Sound"), 0.0f);
    // A volume above zero switches sound back on without a call to the toggle.
    media.SetSoundVolume(0.3f);
    EXPECT_TRUE(media.IsSoundOn());
    EXPECT_FLOAT_EQ(media.GetSoundVolume(), 0.3f);
    EXPECT_FLOAT_EQ(Audio.CategoryVolume("Sound"), 0.3f);
}

TEST_F(MediaTest, MusicPausesWhenSwitchedOffAndResumesWhereItWas) {
    auto& media = AddMedia();
    EXPECT_FALSE(media.ToggleMusic());
    EXPECT_TRUE(Audio.Paused);
    EXPECT_TRUE(media.ToggleMusic());
    EXPECT_FALSE(Audio.Paused);
    EXPECT_EQ(Audio.UnpauseCalls, 1);
    // The playlist count stays at the one from start-up.
    EXPECT_EQ(Audio.PlayedPlaylists.size(), 1u) << "resumed, not restarted";
}

TEST_F(MediaTest, TheMusicSliderAtZeroSilencesWithoutPausing) {
    auto& media = AddMedia();
    media.SetMusicVolume(0.0f);
    EXPECT_FALSE(media.IsMusicOn());
    // Zero on the slider marks music as off but lets the playlist run on unheard; only the switch
    // pauses it.
    EXPECT_FALSE(Audio.Paused);
    EXPECT_FLOAT_EQ(Audio.CategoryVolume("Music"), 0.0f);
    media.SetMusicVolume(0.5f);
    EXPECT_TRUE(media.IsMusicOn());
    // Raising the slider from zero asks for an unpause even though nothing was paused.
    EXPECT_EQ(Audio.UnpauseCalls, 1);
    EXPECT_FLOAT_EQ(Audio.CategoryVolume("Music"), 0.5f);
}

TEST_F(MediaTest, TheOtherSwitchesToggle) {
    auto& media = AddMedia();
    EXPECT_FALSE(media.ToggleVibration());
    EXPECT_FALSE(media.IsVibrationOn());
    EXPECT_FALSE(media.ToggleNotifications());
    EXPECT_TRUE(media.ToggleNotifications());
    // The fallback of 7 tells a stored 0 from a key that was not written.
    EXPECT_EQ(PreferencesStore::Default().GetInt(MediaRepository::VibrationOnKey, 7), 0);
}

struct VibrationCase {
    float intervalMs;
    double secondGapSeconds;
    int vibrations;
};

class VibrationIntervalTest : public MediaTest,
                              public ::testing::WithParamInterface<VibrationCase> {};

TEST_P(VibrationIntervalTest, ATypeVibratesOnlyAfterMoreThanItsInterval) {
    auto& media =
        AddMedia({{VibrationTypes::Scratching, GetParam().intervalMs, HapticPattern::LightImpact}});
    // Asked for at the moment of start-up, so no time has passed and the request is dropped.
    media.Vibrate(VibrationTypes::Scratching);
    EXPECT_TRUE(Haptics.Played.empty()) << "the interval runs from start-up";
    // One second exceeds both intervals used below, so the next request vibrates and the third
    // depends on the case's gap.
    TestClock().Advance(1.0);
    media.Vibrate(VibrationTypes::Scratching);
    TestClock().Advance(GetParam().secondGapSeconds);
    media.Vibrate(VibrationTypes::Scratching);
    EXPECT_EQ(static_cast<int>(Haptics.Played.size()), GetParam().vibrations);
    EXPECT_EQ(Haptics.Played.front(), HapticPattern::LightImpact);
}

// A gap of 50 ms is too short for an interval of 100 ms and also for one of 50 ms, since equal is
// not enough; 51 ms passes and gives the second vibration.
INSTANTIATE_TEST_SUITE_P(Intervals, VibrationIntervalTest,
                         ::testing::Values(VibrationCase{100.0f, 0.050, 1},
                                           VibrationCase{50.0f, 0.050, 1},
                                           VibrationCase{50.0f, 0.051, 2}));

TEST_F(MediaTest, NoVibrationWhileOffOrForATypeWithoutAnEntry) {
    auto& media = AddMedia({{VibrationTypes::WordSolved, 10.0f, HapticPattern::Success}});
    TestClock().Advance(1.0);
    // The table has no entry for this type, so nothing plays although vibration is on.
    media.Vibrate(VibrationTypes::WrongWord);
    media.ToggleVibration();
    media.Vibrate(VibrationTypes::WordSolved);
    EXPECT_TRUE(Haptics.Played.empty());
    media.ToggleVibration();
    // The clock has not moved since the dropped request, so a request made while off must not
    // restart the 10 ms interval.
    media.Vibrate(VibrationTypes::WordSolved);
    EXPECT_EQ(Haptics.Played, std::vector<HapticPattern>{HapticPattern::Success});
}

}  // namespace
}  // namespace pw
