/*
 * Notes its position and rotation at the start and writes them back each tick, with z at 0.
 */
#include "game/frontend/SelectVS.h"

namespace game {

void SelectVS::start() {
    orignalRotaion = transform().rotation();
    engine::Vec3 p = transform().position();
    orignalPos = {p.x, p.y};
}

void SelectVS::update() {
    transform().setPosition({orignalPos.x, orignalPos.y, 0});
    transform().setRotation(orignalRotaion);
}

} // namespace game
