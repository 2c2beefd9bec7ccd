#pragma once
// The player's settings, over whatever screen opened them (the menu's gear button, the pause
// panel's "Settings"): music and effects volume (sliders, 0-100 %; the switches elsewhere are their
// quick toggles), vibration, difficulty, "Edit touch layout", "Keys and buttons" and "Reset to
// defaults". Every change is kept at once (PlayerSettings, KeyBindings, TouchLayout).
//
// Touch and the mouse press the rows (and drag the sliders); the keyboard and a controller move a
// highlight with the arrows, the d-pad or the stick, change a slider or a choice with left and right,
// confirm with Enter, Space or A and go back with Escape or B. Back leaves a page for the first one
// and the first one for the screen underneath.
//
// "Edit touch layout" shows the fight's controls over a still of the arena (TouchLayoutEditor): drag
// one to move it, or choose it in the rows and move it with the arrows; size, opacity of all, a
// left-handed mirror and a reset are rows beside it.
//
// "Keys and buttons" lists every action with its two keys and its controller button: a cell pressed
// waits for the next key or button (Escape gives up), and a binding that would clash is refused with
// the reason on the screen.
//
//   { "type": "SettingsScreen", "keyboardMenu": "Canvas/Buttons" }   // the menu held while open

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/KeyBindings.h"
#include "game/frontend/KeyboardMenu.h"
#include "game/frontend/TouchLayoutEditor.h"

namespace engine {
class Input;
} // namespace engine

namespace game {

class SettingsScreen : public engine::Component {
public:
    enum class Page { Closed, Main, Keys, Layout };

    // The screen's instance in the running scene; null without one.
    static inline engine::Handle<SettingsScreen> share;
    // True while a settings screen is open, and on the frame it closed (the key that closed it is not
    // also the screen underneath's): the screens underneath leave the keys to it.
    static bool covering() { return share && (share->isOpen() || share->releasing_); }

    // Held (disabled) while the settings are open, so its keys do not also act underneath.
    engine::Handle<KeyboardMenu> keyboardMenu;

    void Open();
    void Close();
    bool isOpen() const { return page_ != Page::Closed; }
    Page page() const { return page_; }
    // The highlighted row (and column on the keys page).
    int focusedRow() const { return focus_; }
    int focusedColumn() const { return column_; }
    // The last refusal or hint shown at the bottom of the screen.
    std::string status() const;
    // Waiting for a key or button to bind.
    bool listening() const { return listening_.has_value(); }

    void awake() override;
    void update() override;
    void onDestroy() override;

    static void reflect(engine::TypeBuilder<SettingsScreen>& t) {
        t.field("keyboardMenu", &SettingsScreen::keyboardMenu);
        t.method("Open", &SettingsScreen::Open);
        t.method("Close", &SettingsScreen::Close);
    }

private:
    struct Row {
        std::vector<engine::Handle<engine::Image>> cells; // highlighted when focused, one a column
        std::function<void(int)> adjust;                  // left (-1) or right (+1); may be empty
        std::function<void(int)> activate;                // Enter on the column
        std::function<void()> refresh;                    // shows the current value
    };

    void show(Page page);
    void clear();
    engine::GameObject& panel(const std::string& title, engine::Vec2 size, engine::Vec2 centre = {});
    void buildMain();
    void buildKeys();
    void buildLayout();
    // A slider from `low` to `high` (whole steps), left and right moving it by `step`.
    void addSliderRow(engine::GameObject& panel, float y, const std::string& name, std::function<int()> get,
                      std::function<void(int)> set, int low, int high, int step, const char* unit);
    void addChoiceRow(engine::GameObject& panel, float y, const std::string& name,
                      std::function<std::string()> value, std::function<void(int)> change);
    void addActionRow(engine::GameObject& panel, float y, const std::string& name,
                      std::function<void()> action);
    void navigate(const engine::Input& in);
    // The layout page's "move with the arrows": the arrows move the chosen control until Enter or back.
    void moveControl(const engine::Input& in);
    void highlight();
    void refreshAll();
    void back();
    void release();
    void listen(GameAction action, BindSlot slot);
    void takeBinding(const engine::Input& in);
    void setStatus(const std::string& text);
    engine::GameObject* canvasRoot();

    Page page_ = Page::Closed;
    engine::Handle<engine::GameObject> root_;
    engine::Handle<engine::Text> status_;
    std::vector<Row> rows_;
    float rowWidth_ = 680;
    float rowHeight_ = 50;
    std::unique_ptr<TouchLayoutEditor> editor_;
    bool moving_ = false;
    int focus_ = 0;
    int column_ = 0;
    std::optional<std::pair<GameAction, BindSlot>> listening_;
    // The frame a wait for a key began: the key that began it is not taken.
    bool listenArmed_ = false;
    // Closed this frame: what it held is let go on the next one.
    bool releasing_ = false;
    uint64_t closedAt_ = 0;
};

} // namespace game
