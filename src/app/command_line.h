/*
 * Turns the program's arguments into one AppOptions value, or throws with a message for the
 * player. Parse walks the arguments once, sets flags directly and passes values through small
 * checkers that refuse malformed ones. Only two clashes are tested here, between the renderers and
 * between the two run lengths. PlaySession enforces the rules among autoplay, album, daily, record
 * and replay, and the run itself checks the scene name and the start time. An optional left unset
 * means the option was not given.
 */
#pragma once

#include <charconv>
#include <cstdint>
#include <cmath>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

// What the command line asks the program to do.
struct AppOptions {
    bool Headless = false;
    bool Software = false;  // skip OpenGL
    bool OpenGl = false;    // OpenGL in a window even without a graphics device
    bool ShowFps = false;
    bool Help = false;
    bool Version = false;
    bool Verbose = false;  // debug lines on the console too
    std::optional<std::string> ScreenshotPath;
    std::optional<int> Frames;
    std::optional<double> Seconds;
    std::optional<std::string> DataDir;
    std::optional<std::string> Scene;
    // Kept as text and parsed only when a headless run starts; a replay overwrites it with the
    // recorded start.
    std::optional<std::string> Now;  // simulated start time of a headless run
    std::optional<std::string> Language;  // for this run only
    int Width = 0;                   // 0: the mode's default
    int Height = 0;
    // Played, recorded and replayed sessions.
    std::optional<int> Autoplay;  // levels to play
    // Unset lets the run choose: 1 when headless, a random seed in a window. A replay puts the
    // recorded seed here.
    std::optional<std::uint32_t> Seed;
    std::optional<std::string> Album;
    bool Daily = false;
    std::optional<std::string> RecordPath;
    std::optional<std::string> ReplayPath;
    // Has an effect only when Autoplay and ShowFps are both set; the trace then goes to
    // frame_times.csv if this is unset.
    std::optional<std::string> FpsFile;
};

// Reads the program's arguments (without the program name); throws
// std::invalid_argument with a message for the player on a bad one.
class CommandLine {
public:
    // Options may come in any order, and a repeated one overwrites the earlier value: --frames 10
    // --frames 20 leaves 20.
    static AppOptions Parse(std::span<const std::string> args) {
        AppOptions options;
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            // Advances the loop's own index, so the value is not read again as an option. It takes
            // the next argument whatever it looks like: --scene --fps names a scene "--fps" and
            // leaves the overlay off. Call it once per option, since a second call would consume
            // another argument.
            auto value = [&]() -> const std::string& {
                if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value");
                return args[++i];
            };
            if (arg == "--headless") {
                options.Headless = true;
            } else if (arg == "--software") {
                options.Software = true;
            } else if (arg == "--opengl") {
                options.OpenGl = true;
            } else if (arg == "--fps") {
                options.ShowFps = true;
            } else if (arg == "--help" || arg == "-h") {
                options.Help = true;
            } else if (arg == "--version") {
                options.Version = true;
            } else if (arg == "--verbose") {
                options.Verbose = true;
            } else if (arg == "--screenshot") {
                options.ScreenshotPath = NonEmpty(arg, value());
            } else if (arg == "--frames") {
                options.Frames = PositiveInt(arg, value());
            } else if (arg == "--seconds") {
                options.Seconds = PositiveSeconds(arg, value());
            } else if (arg == "--data-dir") {
                options.DataDir = NonEmpty(arg, value());
            } else if (arg == "--scene") {
                options.Scene = NonEmpty(arg, value());
            } else if (arg == "--now") {
                options.Now = NonEmpty(arg, value());
            } else if (arg == "--lang") {
                options.Language = NonEmpty(arg, value());
            } else if (arg == "--size") {
                ParseSize(value(), options);
            } else if (arg == "--autoplay") {
                options.Autoplay = PositiveInt(arg, value());
            } else if (arg == "--seed") {
                // The cast loses nothing, because PositiveInt returns 1 to 2147483647; a seed of 0
                // or above that range is refused.
                options.Seed = static_cast<std::uint32_t>(PositiveInt(arg, value()));
            } else if (arg == "--album") {
                options.Album = NonEmpty(arg, value());
            } else if (arg == "--daily") {
                options.Daily = true;
            } else if (arg == "--record") {
                options.RecordPath = NonEmpty(arg, value());
            } else if (arg == "--replay") {
                options.ReplayPath = NonEmpty(arg, value());
            } else if (arg == "--fps-file") {
                options.FpsFile = NonEmpty(arg, value());
            } else {
                // Bare words end up here too, since the program takes no positional arguments.
                throw std::invalid_argument("unknown option " + arg);
            }
        }
        // Tested after the loop, so the clash is found whichever option came first.
        if (options.Software && options.OpenGl) {
            throw std::invalid_argument("--software and --opengl cannot be combined");
        }
        if (options.Frames && options.Seconds) {
            throw std::invalid_argument("--frames and --seconds cannot be combined");
        }
        return options;
    }

    // Written by hand apart from the chain in Parse: an option added there appears in the help
    // only when a line is added here as well.
    static std::string Usage() {
        return "Usage: peekaword [options]\n"
               "  --headless          run with no display and no sound card\n"
               "  --software          draw with the software renderer\n"
               "  --opengl            draw a window with OpenGL even without a graphics device\n"
               "  --screenshot FILE   write the last frame as PNG, then quit\n"
               "  --frames N          quit after N frames\n"
               "  --seconds S         quit after S seconds (simulated when headless)\n"
               "  --data-dir DIR      keep saves in DIR\n"
               "  --scene NAME        start with this scene\n"
               "  --fps               show the frame-time overlay\n"
               "  --size WxH          window size (points), or output size when headless\n"
               "  --now TIME          headless start time, \"YYYY-MM-DD HH:MM:SS\"\n"
               "  --autoplay N        play N levels by itself, then quit\n"
               "  --seed S            the autoplayer's choices (and the game's draws)\n"
               "  --album ID          autoplay this album from a fresh data folder\n"
               "  --daily             autoplay today's daily puzzle from a fresh data folder\n"
               "  --record FILE       write every input event to FILE (JSON lines)\n"
               "  --replay FILE       play a recording back headless\n"
               "  --fps-file FILE     with --autoplay and --fps: per-frame times (CSV)\n"
               "  --verbose           print debug lines too\n"
               "  --version           print the version and quit\n"
               "  --lang CODE         play in this language (de, fr, ...) for this run\n";
    }

private:
    // Catches an argument that is present but empty, such as a quoted shell variable with no
    // content; value() only notices a missing one.
    static std::string NonEmpty(const std::string& option, const std::string& value) {
        if (value.empty()) throw std::invalid_argument(option + " needs a value");
        return value;
    }

    static int PositiveInt(const std::string& option, std::string_view text) {
        int result = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
        // from_chars stops at the first character it can't use, so the end test refuses "12x",
        // where it would otherwise yield 12. The error test covers empty text, a leading plus sign
        // or space, and overflow such as 3000000000. The last test refuses zero and negatives.
        if (error != std::errc() || end != text.data() + text.size() || result <= 0) {
            throw std::invalid_argument(option + " needs a positive whole number, not \"" +
                                        std::string(text) + "\"");
        }
        return result;
    }

    static double PositiveSeconds(const std::string& option, const std::string& text) {
        std::size_t used = 0;
        double result = 0.0;
        try {
            result = std::stod(text, &used);
        } catch (const std::exception&) {
            // stod throws on text that is no number and on one out of range, such as 1e999.
            // Resetting the count makes the length test below fail for such text, so both cases
            // get the same message.
            used = 0;
        }
        // "1.5s" uses 3 of 4 characters and is refused. stod also reads "inf" and "nan", which the
        // finite test turns away. Empty text would pass the length test with 0 used, but its
        // result is still 0.0 and fails the last one.
        if (used != text.size() || !std::isfinite(result) || result <= 0.0) {
            throw std::invalid_argument(option + " needs a positive number of seconds, not \"" +
                                        text + "\"");
        }
        return result;
    }

    // Splits at the first x: 540x960 gives "540" and "960". A missing side reaches PositiveInt as
    // empty text and is refused, as is a second x, which stays in the height part.
    static void ParseSize(const std::string& text, AppOptions& options) {
        std::size_t x = text.find('x');
        if (x == std::string::npos) throw std::invalid_argument("--size needs WxH, e.g. 540x960");
        options.Width = PositiveInt("--size", std::string_view(text).substr(0, x));
        options.Height = PositiveInt("--size", std::string_view(text).substr(x + 1));
        // The limit is inclusive and holds for each side separately, so 16384x16384 passes. A
        // throw here leaves the sizes already stored, but Parse's options are then discarded.
        if (options.Width > 16384 || options.Height > 16384) {
            throw std::invalid_argument("--size is larger than 16384 pixels");
        }
    }
};

}  // namespace pw
