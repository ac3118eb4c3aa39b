/*
 * Round-trips input sessions through a JSON-lines file: a recorder writes pointer, text, key,
 * back, scroll and frame-time entries under the current frame number, and a replay reads them back
 * and feeds them to an InputEvents queue frame by frame. The other tests write files by hand to
 * pin down which damage makes the replay's constructor throw and which it accepts.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/autoplay/input_session.h"
#include "platform/render/input_events.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

TEST(InputSession, ARecordingComesBackEventForEventAtItsFrames) {
    TempDir dir;
    std::string path = dir.File("session.jsonl");
    {
        // The inner scope destroys the recorder before the replay opens the same file.
        InputRecorder recorder(path, {"2026-12-24 08:30:00", 42, 270, 480});
        recorder.SetFrame(3);
        recorder.OnPointer({PointerPhase::Down, 1, false, 0.1f, 1919.333f});
        recorder.OnText("\\u00c9\"");
        recorder.SetFrame(4);
        recorder.OnPointer({PointerPhase::Up, 1, false, 0.1f, 1919.333f});
        recorder.OnKey(KeyCode::Backspace);
        recorder.OnBack();
        recorder.OnScroll({540.5f, 1200.25f, 0.0f, -0.333333343f});
        // The value comes back through text and is compared without a tolerance, so enough digits
        // must be written to restore the same double.
        recorder.Delta(4, 0.016666666666666666);
        recorder.End(9);
    }
    InputReplay replay(path);
    EXPECT_EQ(replay.Start().Start, "2026-12-24 08:30:00");
    EXPECT_EQ(replay.Start().Seed, 42u);
    EXPECT_EQ(replay.Start().Width, 270);
    EXPECT_EQ(replay.EndFrame(), 9);
    EXPECT_EQ(replay.Delta(4), 0.016666666666666666);
    EXPECT_FALSE(replay.Delta(3));

    InputEvents input;
    replay.Feed(3, input);
    input.BeginFrame();
    ASSERT_EQ(input.Events().size(), 1u);
    EXPECT_EQ(input.Events()[0].Y, 1919.333f);  // bit for bit
    EXPECT_EQ(input.TextInput(), "\\u00c9\"");
    replay.Feed(4, input);
    // One pointer event must remain after this call, the Up of frame 4, so the Down of frame 3 may
    // not linger.
    input.BeginFrame();
    ASSERT_EQ(input.Events().size(), 1u);
    EXPECT_EQ(input.Events()[0].Phase, PointerPhase::Up);
    EXPECT_EQ(input.KeysPressed().size(), 1u);
    EXPECT_TRUE(input.BackPressed());
    ASSERT_EQ(input.ScrollEvents().size(), 1u);
    EXPECT_EQ(input.ScrollEvents()[0].X, 540.5f);
    EXPECT_EQ(input.ScrollEvents()[0].Y, 1200.25f);
    EXPECT_EQ(input.ScrollEvents()[0].DeltaX, 0.0f);
    EXPECT_EQ(input.ScrollEvents()[0].DeltaY, -0.333333343f);
}

TEST(InputSession, ABrokenRecordingNamesItsLine) {
    TempDir dir;
    const char* cases[] = {
        "",
        "[1]\n",
        "{\"seed\":1}\n",
        "{\"start\":\"2026-12-24 08:30:00\"}\n{\"pointer\":\"down\"}\n",
        "{\"start\":\"2026-12-24 08:30:00\"}\n{\"f\":1,\"pointer\":\"sideways\"}\n",
        "{\"start\":\"2026-12-24 08:30:00\"}\n{\"f\":1,\"key\":\"F1\"}\n",
        "{\"start\":\"2026-12-24 08:30:00\"}\n{\"f\":1,\"dt\":5}\n",
        "{\"start\":\"2026-12-24 08:30:00\"}\n{\"f\":1,\"scroll\":true,\"x\":1,\"y\":2,\"dx\":0}\n",
        "{\"start\":\"2026-12-24 08:30:00\"}\n{\"f\":1,\n",
    };
    for (const char* text : cases) {
        std::string path = dir.Write("bad.jsonl", text);
        EXPECT_THROW(InputReplay{path}, std::invalid_argument) << text;
    }
}

TEST(InputSession, ARecordingCutShortByAKillStillReplays) {
    TempDir dir;
    std::string path = dir.Write("cut.jsonl",
                                 "{\"start\":\"2026-12-24 08:30:00\",\"seed\":1,\"width\":10,"
                                 "\"height\":10}\n{\"f\":7,\"back\":true}\n{\"f\":8,\"po");
    // The last complete event is at frame 7 and no end was recorded, so the end expected is 8. The
    // unfinished line lacks its newline, unlike the broken one above that throws.
    EXPECT_EQ(InputReplay(path).EndFrame(), 8);
}

}  // namespace
}  // namespace pw
