#include "tests/game/setup/HeroFixture.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/fighters/CharacterHelper.h"
#include "game/fighters/Hero.h"
#include "game/fighters/HeroAttack.h"
#include "game/fighters/HeroData.h"
#include "game/fighters/HeroSound.h"

namespace hero_testing {

// HeroRoot is the first base, so its folder and table exist when root() is handed to GameFixture.
HeroFixture::HeroFixture(const std::string& heroTable) : HeroRoot(heroTable), GameFixture(root().string()) {
    // The stand-ins the test scenes name, beside the game's own types.
    tw->types().add<RecordingSpawner>("RecordingSpawner");
    tw->types().add<TestPad>("TestPad");
}

void HeroFixture::load(bool withPool, bool withPad, bool clean) {
    ASSERT_TRUE(tw->scenes().loadNow("hero_fight"));
    engine::World& w = tw.world();
    // The stand-ins join before the first frame, so the hero's start hooks find them.
    if (withPool)
        spawner = &w.createObject("Pool").addComponent<RecordingSpawner>();
    if (withPad)
        pad = &w.createObject("Pad").addComponent<TestPad>();
    // A scene without a joystick leaves the shared helper as it was.
    if (engine::GameObject* stick = w.find("Canvas/UI/Joystick"))
        game::CharacterHelper::share->joystick = stick->getComponent<engine::VirtualJoystick>();
    if (clean) {
        ASSERT_TRUE(tw.errors().empty()) << tw.errors().front();
    }
}

void HeroFixture::frame(std::vector<engine::InputEvent> input) {
    engine::World& w = tw.world();
    w.beginFrame();
    for (auto& e : input)
        w.input().handle(e);
    // The events are handed over before this call so that the frame's updates can see them.
    w.frame(1.0f / 60.0f);
}

void HeroFixture::tap(engine::Key k) {
    frame({key(engine::InputEvent::Type::KeyDown, k)});
    frame({key(engine::InputEvent::Type::KeyUp, k)});
}

// The state is checked before each frame, so a hero already there costs no frame. The check after
// the loop covers the last one: with a limit of 1, one frame runs and its outcome still counts.
bool HeroFixture::runUntilState(const std::string& state, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (currentState() == state)
            return true;
        frame();
    }
    return currentState() == state;
}

game::Hero& HeroFixture::hero() {
    auto* h = tw->find("Hero")->getComponent<game::Hero>();
    EXPECT_TRUE(h);
    return *h;
}
game::HeroData& HeroFixture::data() {
    return *tw->find("Hero")->getComponent<game::HeroData>();
}
game::HeroAttack& HeroFixture::attack() {
    return *tw->find("Hero/body")->getComponent<game::HeroAttack>();
}
game::HeroSound& HeroFixture::sound() {
    return *tw->find("Hero")->getComponent<game::HeroSound>();
}
game::Actor& HeroFixture::target() {
    return *tw->find("Target")->getComponent<game::Actor>();
}
std::string HeroFixture::currentState() {
    engine::Animator* a = hero().animator();
    return a ? a->currentStateName() : "";
}
std::string HeroFixture::text(const std::string& path) {
    engine::GameObject* o = tw->find(path);
    auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
}
float HeroFixture::fill(const std::string& path) {
    engine::GameObject* o = tw->find(path);
    auto* i = o ? o->getComponent<engine::Image>() : nullptr;
    // A fill of -1 lies outside the range 0 to 1, so a missing bar cannot pass for an empty one.
    return i ? i->fillAmount() : -1;
}

} // namespace hero_testing
