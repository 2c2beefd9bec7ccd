/*
 * Keeps one list of dropped supplies, which the drop limit, the queries and the arrows all read.
 * Spawn adds a handle for each supply it creates, and RemoveSupplies takes it out when the supply
 * is picked up. A handle can outlive its object, so the readers here pass over empty or destroyed
 * ones. The arrows are worked out anew from the list in each update.
 */
#include "game/match/SupplyHelper.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/ShownLater.h"
#include "game/data/GameSetting.h"
#include "game/fighters/ObjectSpawner.h"
#include "game/match/PadClearance.h"
#include "game/presentation/MainCamera.h"
#include "game/presentation/Map.h"

namespace game {

void SupplyHelper::awake() {
    share = this;
    SupplySource::share = this;
}

void SupplyHelper::start() {
    if (!suppliesTemplate) {
        log().warn("SupplyHelper on ", gameObject().path(), " has no supply template; no supply will drop");
        return;
    }
    if (ObjectSpawner* spawner = ObjectSpawner::share.get())
        spawner->Init(suppliesTemplate);
}

void SupplyHelper::Spawn(int count) {
    if (count <= 0)
        return;
    if (!suppliesTemplate) {
        log().warn("SupplyHelper: no supply template to drop");
        return;
    }
    if (!Map::share) {
        log().warn("SupplyHelper: no arena (Map) to drop a supply into");
        return;
    }
    for (int i = 0; i < count; ++i) {
        // Counted again on each pass, because the supply just added counts too: with one lying,
        // Spawn(3) drops one and stops on the second pass.
        if (lyingCount() >= kMaxLying) {
            log().info("SupplyHelper: ", kMaxLying, " supplies already lie in the arena; no drop");
            return;
        }
        float lo = Map::share->mapStartPos.x;
        float hi = Map::share->mapEndPos.x;
        dropRange(lo, hi);
        float x = world().random().range(lo, hi);
        // On the band's far edge: the near edge runs along the bottom of the screen, where the
        // thumbs and the pad are.
        engine::Vec3 at{x, GameSetting::UpPosY, 0};
        ObjectSpawner* spawner = ObjectSpawner::share.get();
        engine::GameObject* supply =
            spawner ? spawner->SpawnOne(suppliesTemplate, at)
                    : suppliesTemplate->instantiate(world(), at, engine::Quat::identity());
        if (supply)
            suppliesList.emplace_back(supply);
    }
}

void SupplyHelper::dropRange(float& lo, float& hi) const {
    // In view, between its left edge and the pad's first button, inside the arena: the drop is
    // seen where it lands. A view that leaves no such room (a camera outside the arena) keeps the
    // whole arena.
    float viewLeft = 0;
    float padLeft = 0;
    float a = lo;
    float b = hi;
    if (PadClearance::ViewLeftX(world(), viewLeft))
        a = std::max(a, viewLeft + kDropMargin);
    if (PadClearance::PadLeftX(world(), padLeft))
        b = std::min(b, padLeft - kDropMargin);
    // Both bounds change together or not at all. With an arena from -10 to 10, the view's edge at
    // -4 and the pad at 3, drops fall between -3.5 and 2.5; with the view's edge at 12, a becomes
    // 12.5, beyond b, and lo and hi stay -10 and 10.
    if (a <= b) {
        lo = a;
        hi = b;
    }
}

void SupplyHelper::PrepareSupplies() {
    engine::ShownLater::prepareFor(gameObject());
}

int SupplyHelper::lyingCount() const {
    int n = 0;
    for (const auto& s : suppliesList)
        if (s && !s->isDestroyed())
            ++n;
    return n;
}

engine::GameObject* SupplyHelper::GetFirstSupplies() {
    for (auto& s : suppliesList)
        if (s && !s->isDestroyed())
            return s.get();
    return nullptr;
}

bool SupplyHelper::SuppliesNull() {
    return GetFirstSupplies() == nullptr;
}

// Supplies calls this before it destroys its object, while the pointer still matches the handle;
// handles already empty are swept out as well.
void SupplyHelper::RemoveSupplies(engine::GameObject* su) {
    std::erase_if(suppliesList,
                  [su](const engine::Handle<engine::GameObject>& h) { return !h || h.get() == su; });
}

void SupplyHelper::update() {
    if (GameSetting::debugKeys && world().input().getKeyDown(engine::Key::Num2))
        Spawn(1); // a test key
    pointAtSupplies();
}

void SupplyHelper::pointAtSupplies() {
    if (suppliesList.empty() || !MainCamera::share) {
        showTips(false, false);
        return;
    }
    // Any supply in view hides both arrows; otherwise the last one in the list decides.
    bool any = false;
    for (auto& s : suppliesList) {
        if (!s || s->isDestroyed())
            continue;
        any = true;
        if (MainCamera::share->isCameraShot(s->transform())) {
            showTips(false, false);
            return;
        }
        bool right = s->transform().position().x > MainCamera::share->currentPos().x;
        showTips(!right, right);
    }
    // A list holding only dead handles passes the empty check above, so the arrows are hidden
    // here.
    if (!any)
        showTips(false, false);
}

void SupplyHelper::showTips(bool left, bool right) {
    const bool show[2] = {left, right};
    // Runs each frame, so setActive is called only on a change; the bounds allow a tip_go with
    // fewer or more than two entries.
    for (size_t i = 0; i < tip_go.size() && i < 2; ++i)
        if (tip_go[i] && tip_go[i]->activeSelf() != show[i])
            tip_go[i]->setActive(show[i]);
}

// Each shared handle is cleared only while it still points here, so another helper that has since
// taken it over in awake keeps it.
void SupplyHelper::onDestroy() {
    if (share == this)
        share.reset();
    if (SupplySource::share == this)
        SupplySource::share.reset();
}

} // namespace game
