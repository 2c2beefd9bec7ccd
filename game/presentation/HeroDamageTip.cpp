/*
 * Serves two requests from the fight: flash the overlay, or show a floating tip. Show only queues
 * tweens on the image. DrawTip looks up the template by name, takes an instance from a pool,
 * resets what its last use left behind and hands it to Tips for placing; without a template it
 * falls back to Tips::Draw.
 */
#include "game/presentation/HeroDamageTip.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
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
    // Only the current holder clears the handle, so a newer overlay that has already taken it over
    // stays reachable.
    if (share == this)
        share.reset();
    withdraw();
}

void HeroDamageTip::Show() {
    if (!blood)
        return;
    auto& tweens = engine::TweenSystem::of(world());
    // With the default values one flash lasts 0.2 + 0.1 + 0.2 = 0.5 s.
    engine::Sequence flash = tweens.sequence();
    flash.append(tweens.fade(*blood, ToFade, duration));
    flash.appendInterval(kHold);
    flash.append(tweens.fade(*blood, 0, duration));
}

HeroDamageTip::TipKind* HeroDamageTip::tipKind(const std::string& tipName) {
    for (auto& k : kinds_)
        if (k.name == tipName)
            return &k;
    auto prefab = world().resources().load<engine::Template>("Prefabs/Fonts/" + tipName);
    if (!prefab)
        return nullptr; // Tips::Draw says so, each time
    kinds_.push_back({tipName, std::move(prefab), std::nullopt});
    // Points into the vector, so it holds only until the next new kind is added; use it at once
    // and do not store it.
    return &kinds_.back();
}

engine::ObjectPool* HeroDamageTip::pool() {
    if (!pool_)
        pool_ = &gameObject().addComponent<engine::ObjectPool>();
    return pool_.get();
}

void HeroDamageTip::DrawTip(const std::string& tipName, const std::string& content, engine::Vec2 pos,
                            TipTween tween) {
    TipKind* kind = tipKind(tipName);
    engine::ObjectPool* tips = kind ? pool() : nullptr;
    if (!tips) {
        Tips::Draw(world(), tipName, content, pos, tween);
        return;
    }
    if (!tips->isRegistered(*kind->prefab)) {
        engine::PoolOptions options; // as many as are on the screen at once, made as needed
        options.keepDestroyed = true;
        tips->add(kind->prefab, options);
    }
    engine::GameObject* tip = tips->spawn(kind->prefab);
    if (!tip)
        return;
    // A tip handed back has faded out and may still be named in a tween: it starts as a new one.
    engine::TweenSystem::of(world()).killTweensOf(*tip);
    // The first tip of a kind records the template's text colour; later ones get it back, since a
    // reused tip would otherwise start with its faded colour.
    if (auto* text = tip->getComponent<engine::Text>()) {
        if (kind->color)
            text->color = *kind->color;
        else
            kind->color = text->color;
    }
    if (!Tips::Place(world(), *tip, content, pos, tween))
        world().destroy(tip);
}

} // namespace game
