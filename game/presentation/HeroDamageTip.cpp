#include "game/presentation/HeroDamageTip.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/presentation/Tips.h"

namespace game {

void HeroDamageTip::awake() {
    share = this;
    publish();
    blood = getComponent<engine::Image>();
    if (!blood) {
        log().warn("HeroDamageTip on ", gameObject().path(), " has no image to flash");
        return;
    }
    engine::TweenSystem::of(world()).fade(*blood, 0, kStartFade);
}

void HeroDamageTip::onDestroy() {
    if (share == this)
        share.reset();
    withdraw();
}

void HeroDamageTip::Show() {
    if (!blood)
        return;
    auto& tweens = engine::TweenSystem::of(world());
    engine::Sequence flash = tweens.sequence();
    flash.append(tweens.fade(*blood, ToFade, duration));
    flash.appendInterval(kHold);
    flash.append(tweens.fade(*blood, 0, duration));
}

void HeroDamageTip::DrawTip(const std::string& tipName, const std::string& content, engine::Vec2 pos,
                            TipTween tween) {
    Tips::Draw(world(), tipName, content, pos, tween);
}

} // namespace game
