#include "game/opponents/BossBloodHelper.h"

namespace game {

void BossBloodHelper::awake() {
    share = this;
    if (engine::GameObject* icon = gameObject().find("icon"))
        img_bossIcon = icon->getComponent<engine::Image>();
    if (!img_bossIcon)
        log().warn("the boss panel ", gameObject().path(), " has no image \"icon\"");
}

void BossBloodHelper::onDestroy() {
    // The handle would outlive the world that issued it: let go with the scene.
    if (share == this)
        share.reset();
}

void BossBloodHelper::SetIcon(int id) {
    int k = id - 2001;
    if (k < 0 || k > 5)
        k = 0;
    if (static_cast<size_t>(k) >= bossIcons.size()) {
        log().warn("the boss panel has ", bossIcons.size(), " icons, none for boss ", id);
        return;
    }
    if (img_bossIcon)
        img_bossIcon->setSprite(bossIcons[static_cast<size_t>(k)]);
}

} // namespace game
