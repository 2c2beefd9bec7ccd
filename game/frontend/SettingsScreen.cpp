/*
 * Builds the settings overlay in code and drives it by touch, keyboard or controller. Open() turns
 * off the keyboard menu and tells the pause screen it is covered, and show() clears the old page
 * before it builds the next, so one page stands at a time. A line on a page is a Row of callbacks:
 * refresh reads the setting back into the widgets, while adjust and activate change it. update()
 * hands the keys to one mode at a time: a wait for a binding, then moving a control with the
 * arrows, then back and row navigation. Close() leaves the hand-back to a later frame.
 */
#include "game/frontend/SettingsScreen.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SafeAreaPanel.h"
#include "game/data/PlayerSettings.h"
#include "game/data/TouchLayout.h"
#include "game/frontend/SettingsWidgets.h"
#include "game/match/PauseHelper.h"

namespace game {

using engine::GameObject;
using engine::Key;
using W = SettingsWidgets;

namespace {

// The page's rows, from the top: one every kRowStep canvas units.
constexpr float kRowStep = 60;
// The keys page has twelve rows in the same panel.
constexpr float kKeyStep = 42;
constexpr float kKeyHeight = 36;
// Left and right move a volume slider by a tenth.
constexpr int kVolumeStep = 10;

} // namespace

void SettingsScreen::awake() {
    share = this;
}

void SettingsScreen::onDestroy() {
    // Another instance may have taken over share in its awake(); its handle must survive the end
    // of this one.
    if (share == this)
        share.reset();
}

std::string SettingsScreen::status() const {
    return status_ ? status_->text : "";
}

void SettingsScreen::setStatus(const std::string& text) {
    if (status_)
        status_->setText(text);
}

GameObject* SettingsScreen::canvasRoot() {
    // The topmost canvas above this object: the overlay is its last child, so it draws over all.
    GameObject* found = nullptr;
    // The walk goes on past the first canvas, so of nested ones the outermost wins. The result is
    // null without a canvas, which Open() rules out before show() dereferences it.
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (o->getComponent<engine::Canvas>())
            found = o;
    return found;
}

void SettingsScreen::Open() {
    if (isOpen())
        return;
    // Opening again right after a close drops the pending release, which would otherwise switch
    // the menu back on under the open page.
    releasing_ = false;
    // Tested before the menu is disabled and the pause screen covered, so a failure here does not
    // lock them behind a page that cannot show.
    if (!canvasRoot()) {
        log().warn("SettingsScreen on ", gameObject().path(),
                   " is under no canvas: the settings cannot show");
        return;
    }
    if (keyboardMenu)
        keyboardMenu->setEnabled(false);
    if (PauseHelper::share)
        PauseHelper::share->setCovered(true);
    show(Page::Main);
}

void SettingsScreen::Close() {
    if (!isOpen())
        return;
    clear();
    page_ = Page::Closed;
    // update() finishes the job through release() once the frame count has passed closedAt_.
    releasing_ = true;
    closedAt_ = world().time().frameCount();
    if (PauseHelper::share)
        PauseHelper::share->refreshSwitches();
}

void SettingsScreen::release() {
    // A frame after the close, so the key that closed the screen does not also act underneath.
    releasing_ = false;
    if (keyboardMenu)
        keyboardMenu->setEnabled(true);
    if (PauseHelper::share)
        PauseHelper::share->setCovered(false);
}

void SettingsScreen::clear() {
    // The editor was built on root_, so it goes before the overlay is destroyed.
    editor_.reset();
    moving_ = false;
    // The usual row size for the next page; buildLayout() sets a smaller one before it adds its
    // rows.
    rowWidth_ = 680;
    rowHeight_ = 50;
    if (root_)
        world().destroy(root_.get());
    root_.reset();
    status_.reset();
    rows_.clear();
    listening_.reset();
    focus_ = column_ = 0;
}

void SettingsScreen::show(Page page) {
    clear();
    page_ = page;
    GameObject& overlay = W::fill(*canvasRoot(), "Settings");
    // Has to be set before a page is built, since panel() and the layout editor work on root_.
    root_ = &overlay;
    // Dims what is underneath and catches its touches: the whole screen, past the safe area the
    // overlay keeps to, so no bright strip is left along the edges.
    GameObject& dim = W::fill(overlay, "Dim");
    dim.addComponent<engine::SafeAreaPanel>().fullScreen = true;
    W::box(dim, {0, 0, 0, 0.6f});
    switch (page) {
    case Page::Main:
        buildMain();
        break;
    case Page::Keys:
        buildKeys();
        break;
    case Page::Layout:
        buildLayout();
        break;
    case Page::Closed:
        break;
    }
    // The builders leave choice values and key cells blank; this first refresh fills them in.
    refreshAll();
    highlight();
}

GameObject& SettingsScreen::panel(const std::string& title, engine::Vec2 size, engine::Vec2 centre) {
    GameObject& p = W::place(*root_, "Panel", centre, size);
    W::box(p, W::kPanel);
    // Heights count up from the panel's centre: in a panel 600 high the title sits at 300 - 34 =
    // 266 and the status line at -300 + 24 = -276.
    W::label(p, "title", title, {0, size.y / 2 - 34}, {size.x - 60, 44}, 32).color = W::kAccent;
    // From here on setStatus() writes to this page's line; a text set before panel() would be
    // lost.
    status_ = &W::label(p, "status", "", {0, -size.y / 2 + 24}, {size.x - 40, 30}, 18);
    return p;
}

void SettingsScreen::addSliderRow(GameObject& p, float y, const std::string& name, std::function<int()> get,
                                  std::function<void(int)> set, int low, int high, int step,
                                  const char* unit) {
    GameObject& row = W::place(p, name, {0, y}, {rowWidth_, rowHeight_});
    Row r;
    r.cells.emplace_back(&W::box(row, W::kRow));
    // The label on the left half, the slider and its value on the right half.
    float half = rowWidth_ / 2;
    W::label(row, "label", name, {-half / 2 + 10, 0}, {half - 40, rowHeight_}, 24, true);
    auto& value = W::label(row, "value", "", {half - 50, 0}, {90, rowHeight_}, 22);
    // The slider itself counts from 0 to high - low, and the callbacks add or take off low: with a
    // low of 50, a setting of 80 stands at 30.
    auto& slider =
        W::slider(row, "slider", {half / 2 - 50, 0}, {half - 120, 14}, static_cast<float>(high - low),
                  static_cast<float>(get() - low), [get, set, low](float v) {
                      int chosen = low + static_cast<int>(std::lround(v));
                      // A position that rounds to the stored value writes nothing, so a refresh
                      // that lines the slider up does not save the setting again.
                      if (chosen != get())
                          set(chosen);
                  });
    engine::Handle<engine::Slider> s(&slider);
    engine::Handle<engine::Text> text(&value);
    // The arrows only move the slider and leave the storing to its callback: with a step of 10,
    // Right at 50 asks for 60.
    r.adjust = [s, get, low, step](int by) {
        if (s)
            s->setValue(static_cast<float>(get() - low + by * step));
    };
    r.refresh = [s, text, get, low, unit] {
        if (text)
            text->setText(std::to_string(get()) + unit);
        // Refreshes come on nearly every tick, so a slider dragged to 41.3 is left there, as it
        // already rounds to the stored 41. It moves only when the setting was changed elsewhere.
        if (s && low + static_cast<int>(std::lround(s->value())) != get())
            s->setValue(static_cast<float>(get() - low));
    };
    rows_.push_back(std::move(r));
}

void SettingsScreen::addChoiceRow(GameObject& p, float y, const std::string& name,
                                  std::function<std::string()> value, std::function<void(int)> change) {
    // A tap and Enter both step forward by one; only Left steps back, through adjust.
    auto& button = W::button(p, name, "", {0, y}, {rowWidth_, rowHeight_}, [change] { change(1); });
    GameObject& row = button.gameObject();
    float half = rowWidth_ / 2;
    W::label(row, "name", name, {-half / 2 + 10, 0}, {half - 40, rowHeight_}, 24, true);
    auto& shown = W::label(row, "value", "", {half / 2, 0}, {half - 40, rowHeight_}, 24);
    shown.color = W::kAccent;
    Row r;
    // The row is itself the button, so the button's image doubles as the one cell that highlight()
    // colours.
    r.cells.emplace_back(row.getComponent<engine::Image>());
    r.adjust = change;
    r.activate = [change](int) { change(1); };
    engine::Handle<engine::Text> text(&shown);
    r.refresh = [text, value = std::move(value)] {
        if (text)
            text->setText(value());
    };
    rows_.push_back(std::move(r));
}

void SettingsScreen::addActionRow(GameObject& p, float y, const std::string& name,
                                  std::function<void()> action) {
    auto& button = W::button(p, name, name, {0, y}, {rowWidth_, rowHeight_}, action);
    Row r;
    r.cells.emplace_back(button.gameObject().getComponent<engine::Image>());
    // Neither adjust nor refresh is set for an action row, which is why navigate() and
    // refreshAll() test for them.
    r.activate = [action](int) { action(); };
    rows_.push_back(std::move(r));
}

void SettingsScreen::buildMain() {
    GameObject& p = panel("Settings", {760, 600});
    // Eight rows, 60 apart, run from 200 down to -220, which keeps the last one above the status
    // line at -276.
    float y = 200;
    engine::World* w = &world();
    addSliderRow(
        p, y, "Music volume", &PlayerSettings::MusicVolume,
        [w](int v) { PlayerSettings::SetMusicVolume(*w, v); }, 0, PlayerSettings::kMaxVolume, kVolumeStep,
        " %");
    addSliderRow(
        p, y -= kRowStep, "Effects volume", &PlayerSettings::EffectsVolume,
        [w](int v) { PlayerSettings::SetEffectsVolume(*w, v); }, 0, PlayerSettings::kMaxVolume, kVolumeStep,
        " %");
    addChoiceRow(
        p, y -= kRowStep, "Vibration", [] { return std::string(PlayerSettings::Vibration() ? "On" : "Off"); },
        [this, w](int) {
            // The direction does not matter with two states: Left and Right both flip the switch.
            PlayerSettings::SetVibration(*w, !PlayerSettings::Vibration());
            refreshAll();
        });
    addChoiceRow(
        p, y -= kRowStep, "Difficulty",
        [] { return std::string(difficultyName(PlayerSettings::difficulty())); },
        [this, w](int by) {
            // Adding 3 keeps the remainder from going negative: Left from 0 gives (0 - 1 + 3) % 3
            // = 2, and Right from 2 gives 0.
            int d = (static_cast<int>(PlayerSettings::difficulty()) + by + 3) % 3;
            PlayerSettings::SetDifficulty(*w, static_cast<Difficulty>(d));
            refreshAll();
        });
    addActionRow(p, y -= kRowStep, "Edit touch layout", [this] { show(Page::Layout); });
    addActionRow(p, y -= kRowStep, "Keys and buttons", [this] { show(Page::Keys); });
    addActionRow(p, y -= kRowStep, "Reset to defaults", [this, w] {
        // Three separate stores are reset, among them the bindings and the layout, which this page
        // does not show.
        PlayerSettings::ResetToDefaults(*w);
        KeyBindings::ResetToDefaults(*w);
        TouchLayout::ResetToDefaults(*w);
        refreshAll();
        setStatus("Every setting is back to its default");
    });
    addActionRow(p, y -= kRowStep, "Back", [this] { back(); });
}

void SettingsScreen::buildKeys() {
    GameObject& p = panel("Keys and buttons", {760, 640});
    float y = 232;
    // The headings stand at x = 20, 150 and 280, the same places the cells below get from 20 + 130
    // * c.
    W::label(p, "key", "key", {20, y}, {120, 30}, 18);
    W::label(p, "key2", "second key", {150, y}, {120, 30}, 18);
    W::label(p, "button", "controller", {280, y}, {120, 30}, 18);
    for (int i = 0; i < KeyBindings::kActions; ++i) {
        auto action = static_cast<GameAction>(i);
        y -= kKeyStep;
        GameObject& row =
            W::place(p, std::string(KeyBindings::ActionName(action)), {0, y}, {rowWidth_, kKeyHeight});
        W::label(row, "label", std::string(KeyBindings::ActionLabel(action)), {-200, 0}, {260, kKeyHeight},
                 22, true);
        // Three cells and no adjust: on this page Left and Right choose the column instead of
        // changing a value.
        Row r;
        std::vector<engine::Handle<engine::Text>> texts;
        const BindSlot slots[] = {BindSlot::Key, BindSlot::Key2, BindSlot::Button};
        for (int c = 0; c < 3; ++c) {
            BindSlot slot = slots[c];
            auto& cell =
                W::button(row, "slot" + std::to_string(c), "", {20.0f + 130.0f * static_cast<float>(c), 0},
                          {120, kKeyHeight}, [this, action, slot, c, i] {
                              // The action rows are added before Back, so action i is also
                              // rows_[i]. Moving the focus there marks the cell that is waiting
                              // for a key.
                              focus_ = i;
                              column_ = c;
                              highlight();
                              listen(action, slot);
                          });
            r.cells.emplace_back(cell.gameObject().getComponent<engine::Image>());
            // Relies on W::button naming its text child "label".
            texts.emplace_back(cell.gameObject().find("label")->getComponent<engine::Text>());
        }
        r.activate = [this, action](int column) {
            // The slots table above is local to buildKeys() and gone by the time this runs, so the
            // callback has its own, in the same order as the cells.
            const BindSlot s[] = {BindSlot::Key, BindSlot::Key2, BindSlot::Button};
            listen(action, s[column]);
        };
        r.refresh = [action, texts] {
            const BindSlot s[] = {BindSlot::Key, BindSlot::Key2, BindSlot::Button};
            for (size_t c = 0; c < texts.size(); ++c) {
                if (!texts[c])
                    continue;
                texts[c]->setText(KeyBindings::DisplayName(KeyBindings::Bound(action, s[c])));
            }
        };
        rows_.push_back(std::move(r));
    }
    // Back is 50 high and a key row 36, so their centres need at least 25 + 18 = 43 between them;
    // the usual step of 42 would make them overlap, and 54 leaves a gap.
    addActionRow(p, y -= kRowStep - 6, "Back", [this] { back(); });
    setStatus("Press a cell, then the key or button for it");
}

void SettingsScreen::buildLayout() {
    editor_ = std::make_unique<TouchLayoutEditor>(world(), *root_);
    // A narrow panel in the middle, clear of the stick on the left, the pad on the right and the
    // pause button at the top (at 16:9; on wider screens there is more room).
    rowWidth_ = 440;
    rowHeight_ = 36;
    constexpr float kStep = 42;
    GameObject& p = panel("Edit touch layout", {480, 400}, {-60, -30});
    float y = 120;
    // The callbacks below keep this bare pointer. It holds as long as the page does, because
    // clear() drops editor_ and rows_ in the same call.
    TouchLayoutEditor* editor = editor_.get();
    engine::World* w = &world();
    addChoiceRow(
        p, y, "Control", [editor] { return std::string(TouchLayout::ElementLabel(editor->selected())); },
        [this, editor](int by) {
            // The size row reads whichever control is selected, so it has to be refreshed after
            // the choice changes.
            editor->selectNext(by);
            refreshAll();
        });
    // Sizes are stored as factors and shown as whole percentages. Rounding matters: a float just
    // under 1.2 has to read 120, not 119.
    addSliderRow(
        p, y -= kStep, "Size",
        [editor] { return static_cast<int>(std::lround(TouchLayout::place(editor->selected()).size * 100)); },
        [editor](int v) { editor->setSize(static_cast<float>(v) / 100); },
        static_cast<int>(std::lround(TouchLayout::kMinSize * 100)),
        static_cast<int>(std::lround(TouchLayout::kMaxSize * 100)), 10, " %");
    addSliderRow(
        p, y -= kStep, "Opacity", [] { return static_cast<int>(std::lround(TouchLayout::opacity() * 100)); },
        [w, editor](int v) {
            TouchLayout::SetOpacity(*w, static_cast<float>(v) / 100);
            editor->refresh();
        },
        static_cast<int>(std::lround(TouchLayout::kMinOpacity * 100)), 100, 10, " %");
    addActionRow(p, y -= kStep, "Move with the arrows", [this, editor] {
        // From the next tick update() sends the keys to moveControl(), so the arrows no longer
        // walk the rows.
        moving_ = true;
        setStatus("The arrows move the " + std::string(TouchLayout::ElementLabel(editor->selected())) +
                  "; Enter or back ends");
    });
    addChoiceRow(
        p, y -= kStep, "Left-handed", [] { return std::string(TouchLayout::mirrored() ? "On" : "Off"); },
        [this, w, editor](int) {
            TouchLayout::SetMirrored(*w, !TouchLayout::mirrored());
            editor->refresh();
            refreshAll();
        });
    addActionRow(p, y -= kStep, "Reset layout", [this, w, editor] {
        TouchLayout::ResetToDefaults(*w);
        editor->refresh();
        refreshAll();
        setStatus("The controls are back in their places");
    });
    addActionRow(p, y -= kStep, "Back", [this] { back(); });
    setStatus("Drag a control to move it");
}

void SettingsScreen::moveControl(const engine::Input& in) {
    // Ten canvas units a press: 13 presses cross a skill button.
    constexpr float kNudge = 10;
    // The press that ends the moving is used up here; the page stays open and a second press of
    // back leaves it.
    if (in.backPressed() || in.getKeyDown(Key::GamepadB) || in.getKeyDown(Key::Return) ||
        in.getKeyDown(Key::Space) || in.getKeyDown(Key::GamepadA)) {
        moving_ = false;
        setStatus("Drag a control to move it");
        return;
    }
    // Presses add up, with y growing upwards: Right and Up in one tick give {10, 10}, while Left
    // and Right together cancel out and move nothing.
    engine::Vec2 by{};
    if (in.getKeyDown(Key::Left))
        by.x -= kNudge;
    if (in.getKeyDown(Key::Right))
        by.x += kNudge;
    if (in.getKeyDown(Key::Up))
        by.y += kNudge;
    if (in.getKeyDown(Key::Down))
        by.y -= kNudge;
    if ((by.x != 0 || by.y != 0) && editor_)
        editor_->move(by);
}

void SettingsScreen::listen(GameAction action, BindSlot slot) {
    listening_ = std::make_pair(action, slot);
    // Makes takeBinding() pass over the first tick of the wait.
    listenArmed_ = false;
    setStatus(std::string(slot == BindSlot::Button ? "Press a controller button for " : "Press a key for ") +
              std::string(KeyBindings::ActionLabel(action)) + " (Escape gives up)");
}

void SettingsScreen::takeBinding(const engine::Input& in) {
    if (!listenArmed_) {
        listenArmed_ = true; // the press that began the wait is not the binding
        return;
    }
    // Tested before the scan below, so Escape ends the wait and cannot be chosen as a binding
    // here.
    if (in.getKeyDown(Key::Escape)) {
        listening_.reset();
        setStatus("Nothing changed");
        return;
    }
    // Takes the first key in enum order that went down in this tick; two pressed at once still
    // make one binding.
    for (int k = static_cast<int>(Key::Unknown) + 1; k < static_cast<int>(Key::Count); ++k) {
        auto key = static_cast<Key>(k);
        if (!in.getKeyDown(key))
            continue;
        // A copy, because listening_ is reset before the action's name is used in the status text.
        auto [action, slot] = *listening_;
        // An empty answer means the key was bound; otherwise it is the reason to show. The wait
        // ends in both cases.
        std::string why = KeyBindings::Bind(world(), action, slot, key);
        listening_.reset();
        setStatus(why.empty() ? KeyBindings::DisplayName(key) + " now plays " +
                                    std::string(KeyBindings::ActionLabel(action))
                              : why);
        refreshAll();
        return;
    }
}

void SettingsScreen::back() {
    if (page_ == Page::Main)
        Close();
    else
        show(Page::Main);
}

void SettingsScreen::update() {
    // Stands before the isOpen() test because the screen is already closed by then. A close in
    // frame 100 is released in frame 101 at the earliest.
    if (releasing_ && world().time().frameCount() > closedAt_)
        release();
    if (!isOpen())
        return;
    const engine::Input& in = world().input();
    // Comes first so that the arrows, Enter or the back button can be bound instead of acting on
    // the page.
    if (listening_) {
        takeBinding(in);
        return;
    }
    // Ahead of the moving_ test, so pinching also works while the arrows move a control.
    if (editor_)
        editor_->pinch(in);
    if (moving_) {
        moveControl(in);
        return;
    }
    if (in.backPressed() || in.getKeyDown(Key::GamepadB)) {
        back();
        return;
    }
    navigate(in);
}

void SettingsScreen::navigate(const engine::Input& in) {
    if (rows_.empty())
        return;
    int n = static_cast<int>(rows_.size());
    // The focus wraps at both ends: with eight rows, Down from 7 gives 0, and Up from 0 gives (0 +
    // 8 - 1) % 8 = 7.
    if (in.getKeyDown(Key::Down))
        focus_ = (focus_ + 1) % n;
    else if (in.getKeyDown(Key::Up))
        focus_ = (focus_ + n - 1) % n;
    Row& row = rows_[static_cast<size_t>(focus_)];
    int columns = static_cast<int>(row.cells.size());
    // Coming from column 2 of a key row to the single cell of Back, the column drops to 0. The add
    // methods and buildKeys() give a row at least one cell, so this does not fall below 0.
    column_ = std::min(column_, columns - 1);
    int by = in.getKeyDown(Key::Right) ? 1 : in.getKeyDown(Key::Left) ? -1 : 0;
    if (by != 0) {
        // With several cells the arrows move between columns and wrap, Left from 0 giving (0 - 1 +
        // 3) % 3 = 2; with one cell they change the value.
        if (columns > 1)
            column_ = (column_ + by + columns) % columns;
        else if (row.adjust)
            row.adjust(by);
    }
    if ((in.getKeyDown(Key::Return) || in.getKeyDown(Key::Space) || in.getKeyDown(Key::GamepadA)) &&
        row.activate)
        row.activate(column_);
    // The activated row may have closed the screen or built another page, which empties rows_, so
    // `row` must not be used from here on.
    if (!isOpen())
        return;
    // Done whether or not a key was pressed, so a value changed by touch also shows.
    refreshAll();
    highlight();
}

void SettingsScreen::refreshAll() {
    for (auto& r : rows_)
        if (r.refresh)
            r.refresh();
}

void SettingsScreen::highlight() {
    // Repaints all cells, so the old focus loses its colour without having to be remembered.
    for (size_t i = 0; i < rows_.size(); ++i)
        for (size_t c = 0; c < rows_[i].cells.size(); ++c)
            if (auto& cell = rows_[i].cells[c])
                cell->color =
                    static_cast<int>(i) == focus_ && static_cast<int>(c) == column_ ? W::kFocus : W::kRow;
}

} // namespace game
