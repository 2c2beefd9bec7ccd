#pragma once
// The settings screens' parts, made in code under a canvas object: boxes, labels, buttons and
// sliders in canvas units (the 1280x720 reference), placed by their centre relative to the parent's
// centre. Made by one place so every page looks alike.

#include <functional>
#include <string>

#include "engine/base/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
} // namespace engine

namespace game {

class SettingsWidgets {
public:
    SettingsWidgets() = delete;

    static constexpr engine::Color kPanel{0.09f, 0.1f, 0.14f, 0.96f};
    static constexpr engine::Color kRow{0.17f, 0.19f, 0.25f, 1};
    static constexpr engine::Color kFocus{0.36f, 0.3f, 0.12f, 1};
    static constexpr engine::Color kInk{0.92f, 0.93f, 0.96f, 1};
    static constexpr engine::Color kAccent{0.98f, 0.78f, 0.3f, 1};

    // An object under `parent` whose rectangle is `size` at `centre`.
    static engine::GameObject& place(engine::GameObject& parent, const std::string& name, engine::Vec2 centre,
                                     engine::Vec2 size);
    // An object stretched over the whole of `parent`.
    static engine::GameObject& fill(engine::GameObject& parent, const std::string& name);
    // A solid rectangle (it catches the pointer, so nothing under it does).
    static engine::Image& box(engine::GameObject& object, engine::Color color);
    static engine::Text& label(engine::GameObject& parent, const std::string& name, const std::string& text,
                               engine::Vec2 centre, engine::Vec2 size, int fontSize = 24, bool left = false);
    // A box that runs `onClick` when clicked (or pressed by the keyboard through Button::click).
    static engine::Button& button(engine::GameObject& parent, const std::string& name,
                                  const std::string& text, engine::Vec2 centre, engine::Vec2 size,
                                  std::function<void()> onClick);
    // A slider from 0 to `max` in whole steps, with a fill that shows the value.
    static engine::Slider& slider(engine::GameObject& parent, const std::string& name, engine::Vec2 centre,
                                  engine::Vec2 size, float max, float value,
                                  std::function<void(float)> onChange);
};

} // namespace game
