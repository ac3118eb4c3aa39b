#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

// Opens web pages in the desktop's browser with xdg-open, started directly
// (never through a shell), and only for well-formed http(s) addresses.
class Browser {
public:
    // Returns whether a browser was asked to open the page. A malformed
    // address logs a warning and opens nothing.
    static bool OpenUrl(const std::string& url);

    // Scheme http or https, "://", a host (name, IPv4 or [IPv6]) with an
    // optional port, then an optional path, query and fragment made of URL
    // characters only: no spaces, controls, quotes or non-ASCII bytes.
    static bool IsWellFormedHttpUrl(std::string_view url);

    // Starts a program with the given arguments (argv[0] is the program) and
    // returns whether it started. Tests replace it so no browser opens;
    // an empty function restores the real one (posix_spawnp).
    using Spawner = std::function<bool(const std::vector<std::string>& arguments)>;
    static void SetSpawner(Spawner spawner);
};

}  // namespace pw
