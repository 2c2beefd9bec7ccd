#include "game/data/GameDataInstall.h"

#include "game/data/GameSetting.h"
#include "game/data/PendingTableWrites.h"

namespace game {

void installGameData(engine::World& world) {
    GameSetting::reset();
    // Before the first frame, so table writes that wait for another game's lock are retried.
    PendingTableWrites::of(world);
}

} // namespace game
