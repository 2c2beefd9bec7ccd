#include "game/data/GameDataInstall.h"

#include "game/data/GameSetting.h"

namespace game {

void installGameData(engine::World& /*world*/) {
    GameSetting::reset();
}

} // namespace game
