#pragma once
// The loading screen: loads the scene GameSetting::nextLevelId names in the background while a bar
// climbs towards the load's progress, one percent a frame at most, an animated "Loading..." text
// runs and one random hint from the "xml/Tips" table shows. The new scene takes over when the bar
// reaches 100 %, so the screen shows for at least 100 frames.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class Loading : public engine::Component {
public:
    engine::Handle<engine::Slider> processBar;
    engine::Handle<engine::Text> loadingText;
    engine::Handle<engine::Text> text_tip;
    std::shared_ptr<engine::AsyncSceneLoad> async;
    uint32_t _nowprocess = 0;
    std::vector<std::string> tipList;
    uint32_t toProcess = 0;

    void start() override;
    void update() override;

    void InitTipList();
    engine::Routine loadScene();
    engine::Routine changeLoadText1();

    static void reflect(engine::TypeBuilder<Loading>& t) {
        t.field("processBar", &Loading::processBar);
        t.field("loadingText", &Loading::loadingText);
        t.field("text_tip", &Loading::text_tip);
    }

private:
    // A load that could not start or failed: say so and go back to the menu, never hang here.
    void recover(const std::string& why);

    bool recovering_ = false;
};

} // namespace game
