#pragma once
// Health supplies of the fight: drops them at random spots on the far edge of the ground band, in
// view and left of the on-screen pad so the player sees each land (asked by the countdown every 30
// seconds, or by the test key 2), at most two lying at once; keeps the list of those still lying in
// the arena, and shows an arrow at the screen's edge pointing at a supply while none is in view.
//
//   { "type": "SupplyHelper", "suppliesTemplate": "Prefabs/Match/supply",
//     "tip_go": ["Canvas/UI/SupplyTips/left", "Canvas/UI/SupplyTips/right"] }
//
// The supplies come from the fight's object pool front when there is one, otherwise straight from the
// template. Either way each supply removes itself when it is picked up.

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Template.h"
#include "game/opponents/SupplySource.h"

namespace game {

class SupplyHelper : public SupplySource {
public:
    // The shared instance; null once the scene is gone. SupplySource::share, which a running-away boss
    // reads, is the same instance.
    static inline engine::Handle<SupplyHelper> share;

    // Supplies lying at once: a drop beyond this is skipped, so they never pile up; two still
    // leave one for a boss running for it and one for the player.
    static constexpr int kMaxLying = 2;
    // World units kept clear between a drop and the view's left edge or the pad (a supply's
    // picture is about 0.4 wide: all of it shows).
    static constexpr float kDropMargin = 0.5f;

    std::shared_ptr<const engine::Template> suppliesTemplate;
    std::vector<engine::Handle<engine::GameObject>> suppliesList;
    // The off-screen arrows: element 0 points left, element 1 right.
    std::vector<engine::Handle<engine::GameObject>> tip_go;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Drops `count` supplies (none for 0 or less), up to kMaxLying in the arena.
    void Spawn(int count);
    // A drop is due soon: the supply's pictures, held back from the fight's load by a ShownLater on
    // this object, go to the renderer's workers.
    void PrepareSupplies();
    const std::vector<engine::Handle<engine::GameObject>>& GetSuppliesList() const { return suppliesList; }
    engine::GameObject* GetFirstSupplies() override;
    bool SuppliesNull() override;
    void RemoveSupplies(engine::GameObject* su);

    static void reflect(engine::TypeBuilder<SupplyHelper>& t) {
        t.field("suppliesTemplate", &SupplyHelper::suppliesTemplate);
        t.field("tip_go", &SupplyHelper::tip_go);
        t.method("Spawn", &SupplyHelper::Spawn);
    }

private:
    // Narrows the arena's range [lo, hi] to where a drop is seen.
    void dropRange(float& lo, float& hi) const;
    int lyingCount() const;
    void showTips(bool left, bool right);
    void pointAtSupplies();
};

} // namespace game
