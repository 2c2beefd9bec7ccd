#pragma once
// The fight's boss spawner: on creation it reads the current level's row of "xml/BossInfo" into the
// record and creates the level's boss from its template, handing it the record. The registry, the
// object "Hero" and the boss status panel must come before it in the scene, since the boss looks
// them up while it is created.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Template.h"
#include "game/opponents/BossData.h"

namespace game {

class Boss;

class BossHelper : public engine::Component {
public:
    // The fight's spawner; reads null once its scene is gone.
    static inline engine::Handle<BossHelper> share;

    std::shared_ptr<BossData> bossDate = std::make_shared<BossData>();
    // One boss template per level, index = level.
    std::vector<std::shared_ptr<const engine::Template>> bossTemplates;

    void awake() override;
    // The level's boss is made in awake: its template is built ahead, so its sheet decodes during
    // the loading screen.
    void preload() override;
    void onDestroy() override;

    // Reads the current level's row and creates its boss.
    void LoadXml();

    // The boss created last; null before it or once it is gone.
    Boss* boss() const { return boss_.get(); }

    static void reflect(engine::TypeBuilder<BossHelper>& t) {
        t.field("bossTemplates", &BossHelper::bossTemplates);
    }

private:
    engine::Handle<Boss> boss_;
};

} // namespace game
