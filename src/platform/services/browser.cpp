/*
 * Opens web addresses after checking them against a strict http or https pattern. OpenUrl splits
 * nothing itself: it asks IsWellFormedHttpUrl, which cuts the address into scheme, host, port and
 * tail and checks each piece. An accepted address goes to the installed opener, or to SDL when
 * there is none, and a refused one is logged and returns false.
 */
#include "platform/services/browser.h"

#include <mutex>

#include <SDL.h>
#include <fmt/format.h>

#include "platform/services/common_logger.h"

namespace pw {

namespace {

std::mutex g_mutex;
Browser::Opener g_opener;

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHex(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The prefix must be given in lower case, because only the text is folded.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Letters, digits, hyphens and dots, labels not empty and not edged by a hyphen.
bool IsHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    std::size_t start = 0;
    // The bound includes host.size() so that a trailing dot is caught: for "a." the second round
    // starts at 2, finds an empty label and refuses the host.
    while (start <= host.size()) {
        std::size_t end = host.find('.', start);
        if (end == std::string_view::npos) end = host.size();
        std::string_view label = host.substr(start, end - start);
        if (label.empty() || label.size() > 63) return false;
        if (label.front() == '-' || label.back() == '-') return false;
        for (char c : label) {
            if (!IsAlpha(c) && !IsDigit(c) && c != '-') return false;
        }
        start = end + 1;
    }
    return true;
}

bool IsIpv6Literal(std::string_view host) {
    // The shortest form accepted is "[::]", which is four characters long.
    if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
    for (char c : host.substr(1, host.size() - 2)) {
        if (!IsHex(c) && c != ':' && c != '.') return false;
    }
    return true;
}

// Characters a URL may hold after its authority (RFC 3986 unreserved, reserved
// and percent escapes); double quotes, spaces, angle brackets, controls and
// bytes outside ASCII are refused.
bool IsUrlTail(std::string_view tail) {
    static constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=";
    for (std::size_t i = 0; i < tail.size(); ++i) {
        char c = tail[i];
        if (IsAlpha(c) || IsDigit(c)) continue;
        if (c == '%') {
            // Both hex digits must lie within the tail: "%2F" passes, while "%2" at the end is
            // refused. The skip of two then lands on the last digit, and the loop's own step moves
            // past it.
            if (i + 2 >= tail.size() || !IsHex(tail[i + 1]) || !IsHex(tail[i + 2])) return false;
            i += 2;
            continue;
        }
        if (allowed.find(c) == std::string_view::npos) return false;
    }
    return true;
}

// For the log line only: a control character must not start a forged line.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text)
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
    return out;
}

bool OpenWithSystem(const std::string& url) {
    // SDL hands the address to the desktop's opener directly, never to a shell.
    if (SDL_OpenURL(url.c_str()) != 0) {
        CommonLogger::LogWarn(fmt::format("Could not open the browser: {}", SDL_GetError()));
        return false;
    }
    return true;
}

}  // namespace

bool Browser::IsWellFormedHttpUrl(std::string_view url) {
    std::size_t schemeLength = 0;
    if (StartsWithIgnoreCase(url, "https://")) {
        schemeLength = 8;
    } else if (StartsWithIgnoreCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    std::string_view rest = url.substr(schemeLength);
    std::size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    // Without a tail authorityEnd is npos, and substr would throw on it.
    std::string_view tail = authorityEnd == std::string_view::npos ? "" : rest.substr(authorityEnd);

    std::string_view host = authority;
    std::size_t portStart = authority.rfind(':');
    // A colon counts as the port separator only when no bracket closes after it. "[::1]:8080"
    // splits into "[::1]" and 8080, while in "[::1]" the last colon belongs to the host.
    if (portStart != std::string_view::npos &&
        authority.find(']', portStart) == std::string_view::npos) {
        std::string_view port = authority.substr(portStart + 1);
        // Five digits at most keep the number at 99999 or below, so the sum cannot overflow before
        // the range test.
        if (port.empty() || port.size() > 5) return false;
        int number = 0;
        for (char c : port) {
            if (!IsDigit(c)) return false;
            number = number * 10 + (c - '0');
        }
        if (number < 1 || number > 65535) return false;
        host = authority.substr(0, portStart);
    }
    // Neither check accepts '@', so an address with user information before the host is refused.
    if (!IsHostName(host) && !IsIpv6Literal(host)) return false;
    return IsUrlTail(tail);
}

bool Browser::OpenUrl(const std::string& url) {
    if (!IsWellFormedHttpUrl(url)) {
        CommonLogger::LogWarn(
            fmt::format("Could not open \"{}\": not a well-formed web address", Printable(url)));
        return false;
    }
    // The opener is copied under the lock and called after its release, so it may call SetOpener
    // itself without deadlock, and a slow one does not block other threads.
    Opener opener;
    {
        std::lock_guard lock(g_mutex);
        opener = g_opener;
    }
    return opener ? opener(url) : OpenWithSystem(url);
}

void Browser::SetOpener(Opener opener) {
    std::lock_guard lock(g_mutex);
    g_opener = std::move(opener);
}

}  // namespace pw
