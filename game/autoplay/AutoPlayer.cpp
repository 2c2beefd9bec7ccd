#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameSetting.h"

namespace game {

using engine::GameObject;
using engine::InputEvent;
using engine::Key;
using engine::World;

namespace {

// What the player looks at, by where it sits on the screen.
constexpr const char* kHeroHp = "Canvas/UI/BloodManager/HeroBlood/hp";
constexpr const char* kHeroMp = "Canvas/UI/BloodManager/HeroBlood/mp";
constexpr const char* kHeroHpText = "Canvas/UI/BloodManager/HeroBlood/hp_text";
constexpr const char* kBossHpText = "Canvas/UI/BloodManager/BossBlood/hp_text";
constexpr const char* kCombo = "Canvas/UI/Combo/count";
constexpr const char* kClock = "Canvas/UI/Countdown/bg/time";
constexpr const char* kWin = "Canvas/UI/Result/Win";
constexpr const char* kMenuStart = "Canvas/Buttons/start";
constexpr const char* kSelectionStart = "Canvas/start";
constexpr const char* kLose = "Canvas/UI/Result/Lose";
constexpr const char* kSkillMasks[] = {"Canvas/UI/ActionButtons/btn_skill1/mask",
                                       "Canvas/UI/ActionButtons/btn_skill2/mask",
                                       "Canvas/UI/ActionButtons/btn_skill3/mask"};
constexpr Key kSkillKeys[] = {Key::GamepadX, Key::GamepadY, Key::GamepadRightShoulder};

// A lane is a band of depth: within this much the fighters stand in each other's (the blows reach
// about as far; the walk-up player of the bout tests uses the same).
constexpr float kLane = 0.12f;
// Arm's length: the hero's first blow reaches a little over 1 unit.
constexpr float kReach = 1.0f;
// A boss closer than this, mid-blow and in the lane, is about to land one: time to dodge.
constexpr float kThreat = 1.6f;
// An attack press is held this many frames and then released as long (five presses a second, as
// fast as a thumb taps comfortably; the combo's window is far longer).
constexpr int kTapFrames = 6;
// The result panel is read after this many frames (its figures count up first), and left a second
// later, as a person would take it in.
constexpr int kReadFrames = 60;
constexpr int kLeaveFrames = 120;
// Hurt enough to walk to a supply: under this share of the HP bar.
constexpr float kHurt = 0.45f;

int leadingInt(const std::string& s) {
    return std::atoi(s.c_str());
}

// "mm:ss" as seconds; -1 when it is not a clock.
int clockSeconds(const std::string& s) {
    if (s.size() != 5 || s[2] != ':')
        return -1;
    return std::atoi(s.substr(0, 2).c_str()) * 60 + std::atoi(s.substr(3, 2).c_str());
}

} // namespace

GameObject* AutoPlayer::look(World& world, const char* path) {
    // Found once a scene: a handle reads null once its object (or its scene) is gone.
    engine::Handle<GameObject>& seen = seen_[path];
    if (!seen)
        if (GameObject* o = world.find(path))
            seen = engine::Handle<GameObject>(o);
    return seen.get();
}

const std::string& AutoPlayer::textOf(World& world, const char* path) {
    static const std::string none;
    GameObject* o = look(world, path);
    const engine::Text* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->getText() : none;
}

AutoPlayer::AutoPlayer(uint64_t seed, AfterBout after) : rng_(seed ^ 0x6175746f706c6179ull), after_(after) {}

float AutoPlayer::fill(World& world, const char* path) {
    GameObject* o = look(world, path);
    const engine::Image* image = o ? o->getComponent<engine::Image>() : nullptr;
    return image ? image->fillAmount() : 0.0f;
}

int AutoPlayer::number(World& world, const char* path) {
    return leadingInt(textOf(world, path));
}

void AutoPlayer::drive(World& world) {
    ++frame_;
    engine::Input& in = world.input();
    if (turnKeyHeld_) { // a key press lasts one frame
        world.input().handle({InputEvent::Type::KeyUp, Key::Right});
        turnKeyHeld_ = false;
    }
    if (pointerDown_) { // a tap lasts one frame
        InputEvent up{InputEvent::Type::PointerUp, Key::Unknown, 1, pointerAt_};
        in.handle(up);
        pointerDown_ = false;
    }
    if (stopped_)
        return;
    GameObject* win = look(world, kWin);
    GameObject* lose = look(world, kLose);
    if (win && win->activeInHierarchy()) {
        result(world, *win, true);
        return;
    }
    if (lose && lose->activeInHierarchy()) {
        result(world, *lose, false);
        return;
    }
    GameObject* hero = look(world, "Hero");
    GameObject* boss = look(world, "Boss");
    if (!hero || !boss) {
        frontEnd(world);
        return;
    }
    screenFrames_ = 0;
    if (resultFrames_ > 0 || level_ < 0) { // a new bout
        resultFrames_ = 0;
        reported_ = false;
        longestCombo_ = 0;
        heroBias_ = 0.15f * roll();
        nextSkillFrame_ = frame_ + 120;
        level_ = GameSetting::currentLevelId; // the level the player picked
        startClock_ = -1;
    }
    fight(world, *hero, *boss);
}

void AutoPlayer::fight(World& world, GameObject& hero, GameObject& boss) {
    if (startClock_ < 0)
        startClock_ = clockSeconds(textOf(world, kClock));
    longestCombo_ = std::max(longestCombo_, number(world, kCombo));
    engine::Vec3 h = hero.transform().position();
    engine::Vec3 b = boss.transform().position();
    float dx = b.x - h.x, dy = b.y - h.y;
    float hp = fill(world, kHeroHp), mp = fill(world, kHeroMp);
    std::vector<Key> keys;

    // The boss's move, as its animation shows it: a blow or a skill winding up close by is dodged,
    // once a move, when the dodge is not still recovering.
    std::string tag;
    if (GameObject* body = boss.find("body"))
        if (const auto* anim = body->getComponent<engine::Animator>())
            tag = anim->currentStateTag();
    if (tag != lastBossTag_) {
        lastBossTag_ = tag;
        dodgedThisMove_ = false;
    }
    if (dodgeCooldown_ > 0)
        --dodgeCooldown_;
    bool threatening =
        (tag == "atk" || tag.rfind("skill", 0) == 0) && std::fabs(dx) < kThreat && std::fabs(dy) < 3 * kLane;
    if (threatening && !dodgedThisMove_ && dodgeCooldown_ == 0 && roll() < 0.6f) {
        dodgedThisMove_ = true;
        dodgeCooldown_ = 45;
        hold(world, {dx > 0 ? Key::Left : Key::Right, Key::GamepadB}); // away from the blow
        return;
    }

    // Hurt, with a supply lying about: go and stand on it.
    if (hp < kHurt) {
        GameObject* nearest = nullptr;
        float best = 1e9f;
        // Supplies lie at the top of the scene or under their spawner (not its idle shelf).
        auto consider = [&](GameObject* o) {
            if (o->name() != "supply" || !o->activeInHierarchy())
                return;
            float d = std::fabs(o->transform().position().x - h.x);
            if (d < best) {
                best = d;
                nearest = o;
            }
        };
        for (const auto& root : world.scene().roots()) {
            consider(root.get());
            for (size_t i = 0; i < root->childCount(); ++i)
                consider(root->child(i));
        }
        if (nearest) {
            engine::Vec3 s = nearest->transform().position();
            if (s.y - h.y > 0.06f)
                keys.push_back(Key::Up);
            else if (s.y - h.y < -0.06f)
                keys.push_back(Key::Down);
            if (std::fabs(s.x - h.x) > 0.1f)
                keys.push_back(s.x > h.x ? Key::Right : Key::Left);
            if (!keys.empty()) {
                hold(world, keys);
                return;
            }
        }
    }

    // Into the boss's lane, then to arm's length on the near side.
    if (dy > kLane)
        keys.push_back(Key::Up);
    else if (dy < -kLane)
        keys.push_back(Key::Down);
    if (std::fabs(dx) > kReach - heroBias_)
        keys.push_back(dx > 0 ? Key::Right : Key::Left);
    bool inReach = keys.empty();
    if (inReach) {
        attackPhase_ = (attackPhase_ + 1) % (2 * kTapFrames);
        if (attackPhase_ < kTapFrames)
            keys.push_back(Key::GamepadA);
        // A skill when its button shows no cooldown and the MP bar has some to spend.
        if (frame_ >= nextSkillFrame_ && mp > 0.3f) {
            int pick = static_cast<int>(roll() * 3) % 3;
            for (int i = 0; i < 3; ++i) {
                int s = (pick + i) % 3;
                if (fill(world, kSkillMasks[s]) <= 0.0f) {
                    keys.push_back(kSkillKeys[s]);
                    nextSkillFrame_ = frame_ + 90 + static_cast<int>(roll() * 120);
                    break;
                }
            }
        }
    } else {
        attackPhase_ = 0;
    }
    hold(world, keys);
}

void AutoPlayer::frontEnd(World& world) {
    hold(world, {});
    // The menu's START, then the selection's: a second look at each screen first, as a person takes.
    // A START that leads nowhere (the front plate is locked) turns the disc one plate on before the
    // next try.
    // Frames are counted from the moment a screen's START shows, so how long the loading screen took
    // (a background load, paced by its worker) never changes when the player acts on the next screen.
    GameObject* menuStart = look(world, kMenuStart);
    GameObject* selectionStart = look(world, kSelectionStart);
    GameObject* screen = menuStart && menuStart->activeInHierarchy()             ? menuStart
                         : selectionStart && selectionStart->activeInHierarchy() ? selectionStart
                                                                                 : nullptr;
    if (screen != screenShown_.get()) {
        screenShown_ = engine::Handle<GameObject>(screen);
        screenFrames_ = 0;
    }
    ++screenFrames_;
    if (!screen || screenFrames_ % kLeaveFrames != 0)
        return;
    if (GameObject* start = menuStart; start == screen) {
        tap(world, *start);
        return;
    }
    if (GameObject* start = selectionStart; start == screen) {
        if (screenFrames_ / kLeaveFrames >= 2 && (screenFrames_ / kLeaveFrames) % 2 == 0) {
            world.input().handle({InputEvent::Type::KeyDown, Key::Right});
            turnKeyHeld_ = true;
            return;
        }
        tap(world, *start);
    }
}

void AutoPlayer::result(World& world, GameObject& panel, bool won) {
    hold(world, {});
    ++resultFrames_;
    if (resultFrames_ == kReadFrames && !reported_) {
        reported_ = true;
        ++bouts_;
        Bout bout;
        bout.level = level_;
        bout.won = won;
        bout.heroHP = number(world, kHeroHpText);
        bout.bossHP = number(world, kBossHpText);
        bout.longestCombo = longestCombo_;
        int left = clockSeconds(textOf(world, kClock));
        bout.seconds = startClock_ >= 0 && left >= 0 ? static_cast<float>(startClock_ - left) : 0;
        if (won) {
            if (GameObject* score = panel.find("score"))
                if (const auto* image = score->getComponent<engine::Image>())
                    if (image->sprite) {
                        const std::string& name = image->sprite->name();
                        bout.grade = name.empty() ? "" : name.substr(name.size() - 1);
                    }
        }
        if (onBout)
            onBout(bout);
        // Back on the selection after a win, the disc fronts the level the win unlocked: START.
    }
    if (resultFrames_ != kLeaveFrames)
        return;
    const char* button = nullptr;
    switch (after_) {
    case AfterBout::Restart:
        button = "Restart";
        break;
    case AfterBout::Continue:
        button = won ? "Continue" : "Restart";
        break;
    case AfterBout::Menu:
        button = "Menu";
        break;
    case AfterBout::Stop:
        stopped_ = true;
        return;
    }
    if (GameObject* b = panel.find(button))
        tap(world, *b);
}

void AutoPlayer::hold(World& world, const std::vector<Key>& keys) {
    engine::Input& in = world.input();
    for (Key k : held_)
        if (std::find(keys.begin(), keys.end(), k) == keys.end())
            in.handle({InputEvent::Type::KeyUp, k});
    for (Key k : keys)
        if (std::find(held_.begin(), held_.end(), k) == held_.end())
            in.handle({InputEvent::Type::KeyDown, k});
    held_ = keys;
}

void AutoPlayer::tap(World& world, GameObject& button) {
    pointerAt_ = engine::RectTransform::frameOf(button).screenRect().center();
    world.input().handle({InputEvent::Type::PointerDown, Key::Unknown, 1, pointerAt_});
    pointerDown_ = true;
}

} // namespace game
