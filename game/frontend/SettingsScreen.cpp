#include "game/frontend/SettingsScreen.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/data/PlayerSettings.h"
#include "game/frontend/SettingsWidgets.h"
#include "game/match/PauseHelper.h"

namespace game {

using engine::GameObject;
using engine::Key;
using W = SettingsWidgets;

namespace {

// The page's rows, from the top: one every kRowStep canvas units.
constexpr float kRowStep = 60;
constexpr float kRowWidth = 680;
constexpr float kRowHeight = 50;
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
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (o->getComponent<engine::Canvas>())
            found = o;
    return found;
}

void SettingsScreen::Open() {
    if (isOpen())
        return;
    releasing_ = false;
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
    root_ = &overlay;
    W::box(overlay, {0, 0, 0, 0.6f}); // dims what is underneath and catches its touches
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
    refreshAll();
    highlight();
}

GameObject& SettingsScreen::panel(const std::string& title, float height) {
    GameObject& p = W::place(*root_, "Panel", {0, 0}, {760, height});
    W::box(p, W::kPanel);
    W::label(p, "title", title, {0, height / 2 - 34}, {700, 44}, 32).color = W::kAccent;
    status_ = &W::label(p, "status", "", {0, -height / 2 + 24}, {720, 30}, 18);
    return p;
}

void SettingsScreen::addSliderRow(GameObject& p, float y, const std::string& name, int (*get)(),
                                  void (*set)(engine::World&, int)) {
    GameObject& row = W::place(p, name, {0, y}, {kRowWidth, kRowHeight});
    Row r;
    r.cells.emplace_back(&W::box(row, W::kRow));
    W::label(row, "label", name, {-170, 0}, {300, kRowHeight}, 24, true);
    auto& value = W::label(row, "value", "", {290, 0}, {90, kRowHeight}, 22);
    engine::World* w = &world();
    auto& slider = W::slider(row, "slider", {90, 0}, {280, 14}, PlayerSettings::kMaxVolume,
                             static_cast<float>(get()), [w, get, set](float v) {
                                 int volume = static_cast<int>(std::lround(v));
                                 if (volume != get())
                                     set(*w, volume);
                             });
    engine::Handle<engine::Slider> s(&slider);
    engine::Handle<engine::Text> text(&value);
    r.adjust = [s, get](int by) {
        if (s)
            s->setValue(static_cast<float>(get() + by * kVolumeStep));
    };
    r.refresh = [s, text, get] {
        if (text)
            text->setText(std::to_string(get()) + " %");
        if (s && static_cast<int>(std::lround(s->value())) != get())
            s->setValue(static_cast<float>(get()));
    };
    rows_.push_back(std::move(r));
}

void SettingsScreen::addChoiceRow(GameObject& p, float y, const std::string& name,
                                  std::function<std::string()> value, std::function<void(int)> change) {
    auto& button = W::button(p, name, "", {0, y}, {kRowWidth, kRowHeight}, [change] { change(1); });
    GameObject& row = button.gameObject();
    W::label(row, "name", name, {-170, 0}, {300, kRowHeight}, 24, true);
    auto& shown = W::label(row, "value", "", {200, 0}, {240, kRowHeight}, 24);
    shown.color = W::kAccent;
    Row r;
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
    auto& button = W::button(p, name, name, {0, y}, {kRowWidth, kRowHeight}, action);
    Row r;
    r.cells.emplace_back(button.gameObject().getComponent<engine::Image>());
    r.activate = [action](int) { action(); };
    rows_.push_back(std::move(r));
}

void SettingsScreen::buildMain() {
    GameObject& p = panel("Settings", 600);
    float y = 200;
    addSliderRow(p, y, "Music volume", &PlayerSettings::MusicVolume, &PlayerSettings::SetMusicVolume);
    addSliderRow(p, y -= kRowStep, "Effects volume", &PlayerSettings::EffectsVolume,
                 &PlayerSettings::SetEffectsVolume);
    engine::World* w = &world();
    addChoiceRow(
        p, y -= kRowStep, "Vibration", [] { return std::string(PlayerSettings::Vibration() ? "On" : "Off"); },
        [this, w](int) {
            PlayerSettings::SetVibration(*w, !PlayerSettings::Vibration());
            refreshAll();
        });
    addChoiceRow(
        p, y -= kRowStep, "Difficulty",
        [] { return std::string(difficultyName(PlayerSettings::difficulty())); },
        [this, w](int by) {
            int d = (static_cast<int>(PlayerSettings::difficulty()) + by + 3) % 3;
            PlayerSettings::SetDifficulty(*w, static_cast<Difficulty>(d));
            refreshAll();
        });
    addActionRow(p, y -= kRowStep, "Edit touch layout", [this] { show(Page::Layout); });
    addActionRow(p, y -= kRowStep, "Keys and buttons", [this] { show(Page::Keys); });
    addActionRow(p, y -= kRowStep, "Reset to defaults", [this, w] {
        PlayerSettings::ResetToDefaults(*w);
        KeyBindings::ResetToDefaults(*w);
        refreshAll();
        setStatus("Every setting is back to its default");
    });
    addActionRow(p, y -= kRowStep, "Back", [this] { back(); });
}

void SettingsScreen::buildKeys() {
    GameObject& p = panel("Keys and buttons", 640);
    float y = 232;
    W::label(p, "key", "key", {20, y}, {120, 30}, 18);
    W::label(p, "key2", "second key", {150, y}, {120, 30}, 18);
    W::label(p, "button", "controller", {280, y}, {120, 30}, 18);
    for (int i = 0; i < KeyBindings::kActions; ++i) {
        auto action = static_cast<GameAction>(i);
        y -= kKeyStep;
        GameObject& row =
            W::place(p, std::string(KeyBindings::ActionName(action)), {0, y}, {kRowWidth, kKeyHeight});
        W::label(row, "label", std::string(KeyBindings::ActionLabel(action)), {-200, 0}, {260, kKeyHeight},
                 22, true);
        Row r;
        std::vector<engine::Handle<engine::Text>> texts;
        const BindSlot slots[] = {BindSlot::Key, BindSlot::Key2, BindSlot::Button};
        for (int c = 0; c < 3; ++c) {
            BindSlot slot = slots[c];
            auto& cell =
                W::button(row, "slot" + std::to_string(c), "", {20.0f + 130.0f * static_cast<float>(c), 0},
                          {120, kKeyHeight}, [this, action, slot, c, i] {
                              focus_ = i;
                              column_ = c;
                              highlight();
                              listen(action, slot);
                          });
            r.cells.emplace_back(cell.gameObject().getComponent<engine::Image>());
            texts.emplace_back(cell.gameObject().find("label")->getComponent<engine::Text>());
        }
        r.activate = [this, action](int column) {
            const BindSlot s[] = {BindSlot::Key, BindSlot::Key2, BindSlot::Button};
            listen(action, s[column]);
        };
        r.refresh = [action, texts] {
            const BindSlot s[] = {BindSlot::Key, BindSlot::Key2, BindSlot::Button};
            for (size_t c = 0; c < texts.size(); ++c) {
                if (!texts[c])
                    continue;
                engine::Key k = KeyBindings::Bound(action, s[c]);
                std::string name = k == engine::Key::Unknown ? "-" : std::string(engine::keyName(k));
                if (name.rfind("Gamepad", 0) == 0)
                    name = name.substr(7);
                texts[c]->setText(name);
            }
        };
        rows_.push_back(std::move(r));
    }
    addActionRow(p, y -= kRowStep - 6, "Back", [this] { back(); });
    setStatus("Press a cell, then the key or button for it");
}

void SettingsScreen::buildLayout() {
    // The touch layout editor is a page of its own class; without it the page says so and goes back.
    GameObject& p = panel("Edit touch layout", 300);
    addActionRow(p, 0, "Back", [this] { back(); });
}

void SettingsScreen::listen(GameAction action, BindSlot slot) {
    listening_ = std::make_pair(action, slot);
    listenArmed_ = false;
    setStatus(std::string(slot == BindSlot::Button ? "Press a controller button for " : "Press a key for ") +
              std::string(KeyBindings::ActionLabel(action)) + " (Escape gives up)");
}

void SettingsScreen::takeBinding(const engine::Input& in) {
    if (!listenArmed_) {
        listenArmed_ = true; // the press that began the wait is not the binding
        return;
    }
    if (in.getKeyDown(Key::Escape)) {
        listening_.reset();
        setStatus("Nothing changed");
        return;
    }
    for (int k = static_cast<int>(Key::Unknown) + 1; k < static_cast<int>(Key::Count); ++k) {
        auto key = static_cast<Key>(k);
        if (!in.getKeyDown(key))
            continue;
        auto [action, slot] = *listening_;
        std::string why = KeyBindings::Bind(world(), action, slot, key);
        listening_.reset();
        setStatus(why.empty() ? std::string(engine::keyName(key)) + " now plays " +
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
    if (releasing_ && world().time().frameCount() > closedAt_)
        release();
    if (!isOpen())
        return;
    const engine::Input& in = world().input();
    if (listening_) {
        takeBinding(in);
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
    if (in.getKeyDown(Key::Down))
        focus_ = (focus_ + 1) % n;
    else if (in.getKeyDown(Key::Up))
        focus_ = (focus_ + n - 1) % n;
    Row& row = rows_[static_cast<size_t>(focus_)];
    int columns = static_cast<int>(row.cells.size());
    column_ = std::min(column_, columns - 1);
    int by = in.getKeyDown(Key::Right) ? 1 : in.getKeyDown(Key::Left) ? -1 : 0;
    if (by != 0) {
        if (columns > 1)
            column_ = (column_ + by + columns) % columns;
        else if (row.adjust)
            row.adjust(by);
    }
    if ((in.getKeyDown(Key::Return) || in.getKeyDown(Key::Space) || in.getKeyDown(Key::GamepadA)) &&
        row.activate)
        row.activate(column_);
    if (!isOpen())
        return;
    refreshAll();
    highlight();
}

void SettingsScreen::refreshAll() {
    for (auto& r : rows_)
        if (r.refresh)
            r.refresh();
}

void SettingsScreen::highlight() {
    for (size_t i = 0; i < rows_.size(); ++i)
        for (size_t c = 0; c < rows_[i].cells.size(); ++c)
            if (auto& cell = rows_[i].cells[c])
                cell->color =
                    static_cast<int>(i) == focus_ && static_cast<int>(c) == column_ ? W::kFocus : W::kRow;
}

} // namespace game
