#pragma once
// The fight's background: a row of equal tiles showing the chosen level's backdrop. It defines the
// arena's horizontal extent (mapStartPos .. mapEndPos), which fighters, the boss's walks and supplies
// keep to, and tints the whole background for a moment (a blackout while a heavy skill plays).

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Template.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Actor;
class CharacterHelper;

class Map : public engine::Component {
public:
    static inline engine::Handle<Map> share;

    std::shared_ptr<const engine::Template> mapTemplate;
    // The backdrops by backdropIndex, as sprite paths: only the level's own is loaded (in preload),
    // so the pictures a bout never shows are never decoded.
    std::vector<std::string> mapSprites;
    float mapRate = 8.53f;
    int mapCount = 2;
    // Tiles laid beyond each end of the arena for the view only (the fighters keep to the arena), so
    // the camera can show a fighter standing at an end whole. Tinted with the others.
    int apronCount = 0;
    engine::Vec2 mapStartPos{};
    engine::Vec2 mapEndPos{};
    std::vector<engine::Handle<engine::SpriteRenderer>> mapSpriteRendererList;
    bool isChange = false;

    void preload() override;
    void awake() override;
    void start() override;
    void onDestroy() override;

    void SetColor(engine::Color c, float duration);

    // The world x range the backdrop covers, aprons included.
    float backdropStartX() const {
        return -mapRate * 0.5f - mapRate * static_cast<float>(std::max(0, apronCount));
    }
    float backdropEndX() const {
        return mapRate * (static_cast<float>(mapCount) - 0.5f) +
               mapRate * static_cast<float>(std::max(0, apronCount));
    }
    void ResetColor();

    // The backdrop of a level: 0 for levels 0 and 1, 1 for 2 and 3, 2 from 4 on.
    static int backdropIndex(int level) { return level < 2 ? 0 : level < 4 ? 1 : 2; }

    static void reflect(engine::TypeBuilder<Map>& t) {
        t.field("mapTemplate", &Map::mapTemplate);
        t.field("mapSprites", &Map::mapSprites);
        t.field("mapRate", &Map::mapRate);
        t.field("mapCount", &Map::mapCount);
        t.field("apronCount", &Map::apronCount);
        t.field("mapStartPos", &Map::mapStartPos);
        t.field("mapEndPos", &Map::mapEndPos);
        t.field("isChange", &Map::isChange);
        t.method("ResetColor", &Map::ResetColor);
    }

private:
    void CreateMap();
    // Loads the current level's backdrop once (in the load's preloads, or at creation in a scene
    // built without them); null, with one error, when the level has none.
    void loadBackdrop();
    // Publishes the extent to the fighters' registry and takes the tints the fighters ask for there.
    void connectRegistry();
    void onArenaTint(engine::Color c, float duration) { SetColor(c, duration); }
    engine::Handle<CharacterHelper> registry_;
    std::shared_ptr<const engine::Sprite> backdrop_;
    bool backdropLoaded_ = false;
};

} // namespace game
