#pragma once
// The boss preview beside the selection disc: one animated preview per level, and one silhouette per
// level for a locked one. Exactly one of them shows after each call.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/FieldCodec.h"

namespace game {

class SelectBossManager : public engine::Component {
public:
    static inline engine::Handle<SelectBossManager> share;

    std::vector<engine::Handle<engine::GameObject>> bossList;
    std::vector<engine::Handle<engine::GameObject>> bossMaskList;

    void awake() override;

    // The animated preview of `levelId`.
    void ChangeBoss(int levelId);
    // The silhouette of `levelId`.
    void ChangeBossLock(int levelId);

    static void reflect(engine::TypeBuilder<SelectBossManager>& t) {
        t.field("bossList", &SelectBossManager::bossList);
        t.field("bossMaskList", &SelectBossManager::bossMaskList);
        t.method("ChangeBoss", &SelectBossManager::ChangeBoss);
        t.method("ChangeBossLock", &SelectBossManager::ChangeBossLock);
    }

private:
    void showOnly(std::vector<engine::Handle<engine::GameObject>>& list, int levelId, const char* what);
};

} // namespace game
