/*
 * Shows one boss picture beside the disc, with the level id used directly as the index into the
 * preview list or the silhouette list.
 */
#include "game/frontend/SelectBossManager.h"

#include "engine/core/World.h"

namespace game {

void SelectBossManager::awake() {
    share = this;
}

void SelectBossManager::ChangeBoss(int levelId) {
    showOnly(bossList, levelId, "preview");
}

void SelectBossManager::ChangeBossLock(int levelId) {
    showOnly(bossMaskList, levelId, "silhouette");
}

void SelectBossManager::showOnly(std::vector<engine::Handle<engine::GameObject>>& list, int levelId,
                                 const char* what) {
    // Both lists are hidden whichever is asked for, so no silhouette stays up beside a preview
    // when the choice moves from a locked level to an open one.
    for (auto& boss : bossList)
        if (boss)
            boss->setActive(false);
    for (auto& mask : bossMaskList)
        if (mask)
            mask->setActive(false);
    if (levelId < 0 || static_cast<size_t>(levelId) >= list.size() || !list[static_cast<size_t>(levelId)]) {
        log().warn("SelectBossManager on ", gameObject().path(), " has no ", what, " for level ", levelId,
                   ": none shows");
        return;
    }
    list[static_cast<size_t>(levelId)]->setActive(true);
}

} // namespace game
