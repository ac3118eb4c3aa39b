/*
 * Plays sounds and playlists from a fixture folder through the SDL implementation. The end of a
 * track is handled in two steps: NotifyTrackFinished reports it and Update acts on it, so the
 * tests can move through a playlist without waiting for real playback. Items that cannot be loaded
 * lead to a warning and no exception. The last test swaps the shared instance for a fake.
 */
#include <gtest/gtest.h>

#include "platform/services/audio.h"
#include "platform/services/paths.h"
#include "platform/services/sdl_audio.h"
#include "support/fake_audio.h"
#include "support/log_capture.h"

namespace pw {
namespace {

std::string FixtureAudio() {
    return Paths::Combine(PW_TEST_FIXTURES_DIR, "services/audio");
}

// Without a slash find_last_of returns npos, and npos + 1 wraps round to 0, so the whole string
// comes back. An empty track path therefore stays empty.
std::string FileName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

TEST(AudioTest, OpensADeviceEvenWithoutASoundCard) {
    SdlAudio audio(FixtureAudio());
    EXPECT_TRUE(audio.IsOpen());
}

TEST(AudioTest, MissingOrBrokenItemsAreReportedOnceAndPlayNothing) {
    SdlAudio audio(FixtureAudio());
    LogCapture log;
    audio.PlaySound("Ping");
    audio.PlaySound("Ping");
    // Checked before the bad items are played, so the warnings counted below cannot come from
    // Ping.
    EXPECT_TRUE(log.Warnings().empty());
    audio.PlaySound("NoSuchSound");
    audio.PlaySound("NoSuchSound");
    audio.PlaySound("Broken");
    audio.PlaySound("Broken");
    // Each bad item was played twice, so one warning means the failure is remembered by name.
    EXPECT_EQ(log.CountWarnings("Could not load audio item NoSuchSound: "), 1);
    EXPECT_EQ(log.CountWarnings("Could not load audio item Broken: "), 1);
}

TEST(AudioTest, PlaylistPausesResumesAndLoopsThroughItsTracks) {
    SdlAudio audio(FixtureAudio());
    EXPECT_FALSE(audio.IsPlaylistPlaying());
    audio.PlayPlaylist("Default");
    ASSERT_TRUE(audio.IsPlaylistPlaying());
    EXPECT_EQ(FileName(audio.CurrentTrack()), "01-first.ogg");

    audio.PauseMusic();
    EXPECT_TRUE(audio.IsPlaylistPlaying());  // paused is still the playing list
    EXPECT_TRUE(audio.IsMusicPaused());
    audio.NotifyTrackFinished();
    audio.Update();
    EXPECT_EQ(FileName(audio.CurrentTrack()), "01-first.ogg");  // no skipping while paused
    // The end reported during the pause does not add up with the next one: after unpausing, one
    // more report moves on by a single track, to 02-second.
    audio.UnpauseMusic();
    EXPECT_FALSE(audio.IsMusicPaused());

    audio.NotifyTrackFinished();
    audio.Update();
    EXPECT_EQ(FileName(audio.CurrentTrack()), "02-second.ogg");
    audio.Update();  // nothing ended since
    EXPECT_EQ(FileName(audio.CurrentTrack()), "02-second.ogg");
    // The end of the last track wraps round to the first.
    audio.NotifyTrackFinished();
    audio.Update();
    EXPECT_EQ(FileName(audio.CurrentTrack()), "01-first.ogg");

    audio.StopMusic();
    EXPECT_FALSE(audio.IsPlaylistPlaying());
    EXPECT_EQ(audio.CurrentTrack(), "");
}

TEST(AudioTest, AnEmptyPlaylistWarnsAndDoesNotPlay) {
    SdlAudio audio(FixtureAudio());
    LogCapture log;
    audio.PlayPlaylist("Nothing");
    EXPECT_FALSE(audio.IsPlaylistPlaying());
    EXPECT_EQ(log.CountWarnings("Could not play playlist Nothing: "), 1);
}

TEST(AudioTest, CategoryVolumesAreClampedAndStartAtOne) {
    SdlAudio audio(FixtureAudio());
    EXPECT_EQ(audio.CategoryVolume(Audio::SoundCategory), 1.0f);
    EXPECT_EQ(audio.CategoryVolume(Audio::MusicCategory), 1.0f);
    audio.SetCategoryVolume(Audio::MusicCategory, 0.3f);
    audio.SetCategoryVolume(Audio::SoundCategory, 1.7f);
    // A category outside the two named constants can be set as well. Here -1.0 is raised to 0, as
    // 1.7 above is lowered to 1.
    audio.SetCategoryVolume("Voices", -1.0f);
    EXPECT_FLOAT_EQ(audio.CategoryVolume(Audio::MusicCategory), 0.3f);
    EXPECT_EQ(audio.CategoryVolume(Audio::SoundCategory), 1.0f);
    EXPECT_EQ(audio.CategoryVolume("Voices"), 0.0f);
}

TEST(AudioTest, AFakeReplacesTheToolkitWhileAlive) {
    {
        FakeAudio fake;
        Audio::Instance().PlaySound("CommonTap");
        EXPECT_EQ(fake.PlayedSounds, std::vector<std::string>{"CommonTap"});
        EXPECT_EQ(&Audio::Instance(), &fake);
    }
    // The fake is gone, so its address is no use for comparing. The cast asks whether the current
    // instance is still of the fake's type.
    EXPECT_EQ(dynamic_cast<FakeAudio*>(&Audio::Instance()), nullptr);
}

}  // namespace
}  // namespace pw
