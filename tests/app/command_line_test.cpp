/*
 * Checks the command-line parser from both sides: one test feeds it valid options and reads the
 * resulting fields, the other feeds it argument lists that must throw. No game is started, so only
 * the parsing is covered.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace pw {
namespace {

// Takes the list by value, so the tests can pass braced lists directly, including an empty one.
AppOptions Parse(std::vector<std::string> args) {
    return CommandLine::Parse(args);
}

// Most options go into a single call, which also shows that flags and options with values can be
// mixed in any order.
TEST(CommandLineTest, ReadsEveryOption) {
    AppOptions o = Parse({"--headless", "--screenshot", "/tmp/a.png", "--frames", "12",
                          "--data-dir", "/tmp/saves", "--fps", "--scene", "gallery", "--software",
                          "--size", "720x1280", "--now", "2026-12-23 10:00:00",
                          "--verbose", "--version", "--lang", "de"});
    EXPECT_TRUE(o.Headless);
    EXPECT_TRUE(o.ShowFps);
    EXPECT_TRUE(o.Software);
    EXPECT_TRUE(o.Verbose);
    EXPECT_TRUE(o.Version);
    EXPECT_EQ(o.ScreenshotPath, "/tmp/a.png");
    EXPECT_EQ(o.Frames, 12);
    EXPECT_EQ(o.DataDir, "/tmp/saves");
    EXPECT_EQ(o.Scene, "gallery");
    EXPECT_EQ(o.Now, "2026-12-23 10:00:00");
    EXPECT_EQ(o.Language, "de");
    EXPECT_EQ(o.Width, 720);
    EXPECT_EQ(o.Height, 1280);
    // Seconds stays empty because it was not given. It cannot join the list above, since --frames
    // and --seconds exclude each other.
    EXPECT_FALSE(o.Seconds.has_value());

    AppOptions defaults = Parse({});
    EXPECT_FALSE(defaults.Headless);
    EXPECT_FALSE(defaults.Verbose);
    EXPECT_FALSE(defaults.Frames.has_value());
    // Compares an optional with a plain number, so an empty result would fail too. 2.5 is exact in
    // binary and needs no tolerance.
    EXPECT_EQ(Parse({"--seconds", "2.5"}).Seconds, 2.5);
    EXPECT_TRUE(Parse({"--opengl"}).OpenGl);
}

TEST(CommandLineTest, RejectsBadArguments) {
    // Covers missing, empty, malformed and out-of-range values and an unknown option. "12x" must
    // fail although it starts with a number, and "nan" although standard parsers accept it. In the
    // last two rows each option is valid alone and only the pair is refused.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "-3"},
        {"--frames", "12x"},
        {"--seconds", "soon"},
        {"--seconds", "nan"},
        {"--seconds", "-1"},
        {"--screenshot", ""},
        {"--lang"},
        {"--lang", ""},
        {"--size", "540"},
        {"--size", "0x960"},
        {"--size", "99999x960"},
        {"--bogus"},
        {"--frames", "5", "--seconds", "1"},
        {"--software", "--opengl"},
    };
    for (const auto& args : bad) {
        // A failure prints the row's first argument, so every row needs at least one entry.
        EXPECT_THROW(Parse(args), std::invalid_argument) << args[0];
    }
}

}  // namespace
}  // namespace pw
