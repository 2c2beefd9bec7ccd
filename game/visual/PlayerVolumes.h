#pragma once
// Keeps the audio system's music and effects volumes at the player's (PlayerSettings, 0-100 %):
// every sound of a source in the Music group is multiplied by the music volume, every other by the
// effects volume. The switches stay what they were (a source is muted while its switch is off); the
// volumes only scale what is heard. Added to the world by installVisual; it looks once a frame.

#include "engine/core/System.h"

namespace engine {
class World;
} // namespace engine

namespace game {

class PlayerVolumes : public engine::System {
public:
    explicit PlayerVolumes(engine::World& world) : world_(world) {}

    void earlyUpdate() override { apply(); }
    // Hands the volumes to the audio system now (also when nothing changed).
    void apply();

private:
    engine::World& world_;
};

} // namespace game
