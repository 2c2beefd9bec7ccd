#include "game/opponents/BossHelper.h"

#include <cstdint>
#include <string>

#include "engine/core/World.h"
#include "game/data/GameSetting.h"
#include "game/data/XmlManager.h"
#include "game/opponents/Boss.h"

namespace game {

void BossHelper::awake() {
    share = this;
    LoadXml();
}

void BossHelper::preload() {
    const int n = GameSetting::currentLevelId;
    if (n >= 0 && static_cast<size_t>(n) < bossTemplates.size() && bossTemplates[static_cast<size_t>(n)])
        bossTemplates[static_cast<size_t>(n)]->preload(world());
}

void BossHelper::onDestroy() {
    // The handle would outlive the world that issued it: let go with the scene.
    if (share == this)
        share.reset();
}

void BossHelper::LoadXml() {
    const int n = GameSetting::currentLevelId;
    // Widened first: a level near the int's end has no row, and must not overflow finding that out.
    const std::string id = std::to_string(static_cast<int64_t>(n) + 2001);
    // The shipped table, read fresh; a bad number throws and no boss is made.
    XmlNodeList rows = XmlManager::GetPackagedXml(world(), "BossInfo", "/Infos/Info");
    // Every row is scanned: a later row with the same id wins.
    for (const pugi::xml_node& row : rows)
        if (std::string_view(row.attribute("id").value()) == id)
            bossDate->Read(row);

    if (n < 0 || static_cast<size_t>(n) >= bossTemplates.size() || !bossTemplates[static_cast<size_t>(n)]) {
        log().warn("level ", n, " has no boss template (bossTemplates holds ", bossTemplates.size(),
                   "): the fight has no boss");
        return;
    }
    engine::GameObject* created = bossTemplates[static_cast<size_t>(n)]->instantiate(world());
    Boss* boss = created ? created->getComponent<Boss>() : nullptr;
    if (!boss) {
        log().warn("the boss template of level ", n, " has no Boss component");
        return;
    }
    boss_ = boss;
    boss->SetBossData(bossDate);
}

} // namespace game
