#pragma once
// The boss status panel's portrait: one icon per boss in id order (2001 first), shown in the panel's
// child image "icon".

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Image.h"

namespace game {

class BossBloodHelper : public engine::Component {
public:
    // The fight's panel; reads null once its scene is gone.
    static inline engine::Handle<BossBloodHelper> share;

    std::vector<std::shared_ptr<const engine::Sprite>> bossIcons;
    engine::Handle<engine::Image> img_bossIcon;

    void awake() override;
    void onDestroy() override;

    // Shows boss `id`'s icon; an id outside 2001 .. 2006 shows the first boss's.
    void SetIcon(int id);

    static void reflect(engine::TypeBuilder<BossBloodHelper>& t) {
        t.field("bossIcons", &BossBloodHelper::bossIcons);
        t.method("SetIcon", &BossBloodHelper::SetIcon);
    }
};

} // namespace game
