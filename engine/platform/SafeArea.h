#pragma once
// The part of the screen clear of rounded corners, cut-outs and system bars, where the HUD belongs.
// On Android the host activity knows it and sends it whenever it changes, as the host call
//
//     sendToEngine("SafeArea", "OnSafeInsets", "<left>,<top>,<right>,<bottom>")
//
// with the four insets in physical window pixels; the host bridge hands that call here on every
// screen, whether or not a scene object of that name exists. Until the host has spoken (and always
// on the desktop) every side keeps a margin of 1/kDesktopMarginParts of the screen's shorter side.

#include <optional>
#include <string_view>

#include "engine/base/Math.h"

namespace engine {

class Log;

struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    bool operator==(const Insets&) const = default;
};

class SafeArea {
public:
    static constexpr std::string_view kHostObject = "SafeArea";
    static constexpr std::string_view kHostMethod = "OnSafeInsets";
    // A thirtieth of the shorter side: about the radius of a phone's rounded corner, and a frame
    // that keeps a desktop window's HUD off its border.
    static constexpr float kDesktopMarginParts = 30;
    // However large the host's insets, the safe area keeps this share of each side of the screen.
    static constexpr float kLeastShare = 0.5f;

    // The insets on a screen of `screen` pixels: the host's, else the desktop margin.
    Insets insetsFor(Vec2 screen) const;
    // The safe area in screen pixels (bottom-left origin, y up).
    Rect rectFor(Vec2 screen) const;
    bool hostGiven() const { return host_.has_value(); }
    std::optional<Insets> hostInsets() const { return host_; }
    // Pixels from the host (or a test); negative or non-finite insets are refused with false.
    bool setHostInsets(Insets insets);
    void clearHostInsets() { host_.reset(); }

    // A host call addressed to kHostObject. A method other than kHostMethod, or text that is not four
    // non-negative numbers, is one warning and leaves the insets as they were.
    bool receive(std::string_view method, std::string_view text, Log& log);
    // "<left>,<top>,<right>,<bottom>" (spaces allowed around each number); none when malformed.
    static std::optional<Insets> parse(std::string_view text);

private:
    std::optional<Insets> host_;
};

} // namespace engine
