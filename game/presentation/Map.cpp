#include "game/presentation/Map.h"

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/data/GameSetting.h"
#include "game/fighters/CharacterHelper.h"

namespace game {

void Map::preload() {
    // Before the load decodes its pictures: the other levels' backdrops stay on disk.
    loadBackdrop();
}

void Map::loadBackdrop() {
    if (backdropLoaded_)
        return;
    backdropLoaded_ = true;
    size_t backdrop = static_cast<size_t>(backdropIndex(GameSetting::currentLevelId));
    if (backdrop < mapSprites.size() && !mapSprites[backdrop].empty())
        backdrop_ = world().resources().load<engine::Sprite>(mapSprites[backdrop]);
    if (!backdrop_)
        log().error("Map on ", gameObject().path(), " has no backdrop ", backdrop, " for level ",
                    GameSetting::currentLevelId);
}

void Map::awake() {
    share = this;
    mapStartPos = {0.5f - mapRate * 0.5f, 0};
    mapEndPos = {mapRate * 0.5f + mapRate * static_cast<float>(mapCount - 1), 0};
    CreateMap();
    connectRegistry();
}

void Map::start() {
    // The registry may come after the arena in the scene: by the first start hook every object exists.
    connectRegistry();
}

void Map::connectRegistry() {
    if (registry_ || !CharacterHelper::share)
        return;
    registry_ = CharacterHelper::share;
    registry_->SetArenaLimits(mapStartPos.x, mapEndPos.x);
    registry_->OnArenaTint.add(this, &Map::onArenaTint);
}

void Map::CreateMap() {
    if (mapCount <= 0)
        return;
    if (!mapTemplate) {
        log().error("Map on ", gameObject().path(), " has no tile template");
        return;
    }
    loadBackdrop();
    const std::shared_ptr<const engine::Sprite>& sprite = backdrop_;
    // The arena's tiles first (the list's first mapCount entries), then the aprons beyond its ends.
    std::vector<int> places;
    for (int i = 0; i < mapCount; ++i)
        places.push_back(i);
    for (int a = 1; a <= apronCount; ++a) {
        places.push_back(-a);
        places.push_back(mapCount - 1 + a);
    }
    for (int i : places) {
        engine::GameObject* tile = mapTemplate->instantiate(world(), {static_cast<float>(i) * mapRate, 0, 0},
                                                            engine::Quat::identity());
        if (!tile)
            continue;
        tile->setParent(&gameObject(), true);
        auto* renderer = tile->getComponent<engine::SpriteRenderer>();
        if (!renderer) {
            log().error("the map tile template has no sprite renderer");
            continue;
        }
        if (sprite)
            renderer->setSprite(sprite);
        mapSpriteRendererList.emplace_back(renderer);
    }
}

void Map::SetColor(engine::Color c, float duration) {
    if (isChange)
        return;
    for (auto& r : mapSpriteRendererList)
        if (r)
            r->setColor(c);
    isChange = true;
    invoke("ResetColor", duration);
}

void Map::ResetColor() {
    for (auto& r : mapSpriteRendererList)
        if (r)
            r->setColor(engine::Color::white());
    isChange = false;
}

void Map::onDestroy() {
    if (CharacterHelper* registry = registry_.get())
        registry->OnArenaTint.remove(this, &Map::onArenaTint);
    // The shared handle would outlive the world that issued it: let go with the scene.
    if (share == this)
        share.reset();
}

} // namespace game
