#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

// Opens web pages in the desktop's browser through SDL (which starts the
// desktop's opener directly, never through a shell), and only for well-formed
// http(s) addresses.
class Browser {
public:
    // Returns whether a browser was asked to open the page. A malformed
    // address logs a warning and opens nothing.
    static bool OpenUrl(const std::string& url);

    // Scheme http or https, "://", a host (name, IPv4 or [IPv6]) with an
    // optional port from 1 to 65535, then an optional path, query and fragment made of URL
    // characters only: no spaces, controls, quotes or non-ASCII bytes.
    static bool IsWellFormedHttpUrl(std::string_view url);

    // Hands a checked address to the desktop and returns whether it took it.
    // Tests replace it so no browser opens; an empty function restores the
    // real one (SDL_OpenURL).
    using Opener = std::function<bool(const std::string& url)>;
    static void SetOpener(Opener opener);
};

}  // namespace pw
