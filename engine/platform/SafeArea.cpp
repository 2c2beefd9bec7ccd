/*
 * Turns either the host's insets or a default margin into the rectangle where the HUD belongs.
 * Text from the host passes through receive, parse and setHostInsets, and only a complete set of
 * four usable numbers replaces the stored one. The stored insets stay as given and are fitted to
 * the screen on each query, so a new screen size needs no new host call.
 */
#include "engine/platform/SafeArea.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/base/Log.h"

namespace engine {

namespace {

bool usable(float v) {
    return std::isfinite(v) && v >= 0;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Two opposite insets scaled down together until they leave kLeastShare of the side between them.
void fitPair(float& a, float& b, float side) {
    // With a side of 1000 the pair may take 500, so insets of 600 and 400 are scaled by 0.5 to 300
    // and 200.
    float most = side * (1 - SafeArea::kLeastShare);
    if (a + b <= most || a + b <= 0)
        return;
    float k = most / (a + b);
    a *= k;
    b *= k;
}

} // namespace

Insets SafeArea::insetsFor(Vec2 screen) const {
    Insets in;
    if (host_) {
        in = *host_;
    } else {
        // A 1920 by 1080 screen gets a margin of 36 on every side.
        float m = std::max(0.0f, std::min(screen.x, screen.y)) / kDesktopMarginParts;
        in = {m, m, m, m};
    }
    fitPair(in.left, in.right, std::max(0.0f, screen.x));
    fitPair(in.bottom, in.top, std::max(0.0f, screen.y));
    return in;
}

Rect SafeArea::rectFor(Vec2 screen) const {
    Insets in = insetsFor(screen);
    return {in.left, in.bottom, std::max(0.0f, screen.x - in.left - in.right),
            std::max(0.0f, screen.y - in.bottom - in.top)};
}

bool SafeArea::setHostInsets(Insets insets) {
    if (!usable(insets.left) || !usable(insets.top) || !usable(insets.right) || !usable(insets.bottom))
        return false;
    host_ = insets;
    return true;
}

std::optional<Insets> SafeArea::parse(std::string_view text) {
    float v[4];
    for (int i = 0; i < 4; ++i) {
        size_t comma = text.find(',');
        // The first three numbers need a comma after them and the fourth must have none, so three
        // or five numbers both fail.
        if ((i < 3) != (comma != std::string_view::npos))
            return std::nullopt;
        std::string_view part = trimmed(text.substr(0, comma));
        const char* end = part.data() + part.size();
        auto [ptr, ec] = std::from_chars(part.data(), end, v[i]);
        // from_chars stops at the first character it cannot use, so ptr must have reached the end:
        // "12px" is refused, not read as 12.
        if (part.empty() || ec != std::errc() || ptr != end || !usable(v[i]))
            return std::nullopt;
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return Insets{v[0], v[1], v[2], v[3]};
}

bool SafeArea::receive(std::string_view method, std::string_view text, Log& log) {
    if (method != kHostMethod) {
        log.warn("safe area: no host method \"", method, "\" (the host sends ", kHostMethod, ")");
        return false;
    }
    std::optional<Insets> insets = parse(text);
    if (!insets) {
        log.warn("safe area: \"", text, "\" is not four insets \"<left>,<top>,<right>,<bottom>\" in pixels; ",
                 "keeping the ones in force");
        return false;
    }
    setHostInsets(*insets);
    return true;
}

} // namespace engine
