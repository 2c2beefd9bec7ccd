/*
 * Drives the loading screen from two sides. The loadScene routine starts the background load with
 * activation held back and waits for its end, while update() turns the load's progress into bar
 * steps and releases activation once the bar stands at 100. Both share async: when recover resets
 * it, update() does nothing more, and the screen goes back to the menu, or stays if the menu
 * itself was the scene that failed.
 */
#include "game/frontend/Loading.h"

#include "engine/core/World.h"
#include "game/data/GameSetting.h"
#include "game/data/XmlManager.h"

namespace game {

namespace {
// The background load reports at most this while the switch to the new scene is held.
constexpr float kHeldProgress = 0.9f;
} // namespace

void Loading::start() {
    InitTipList();
    _nowprocess = 0;
    startRoutine(loadScene());
    if (loadingText)
        startRoutine(changeLoadText1());
}

void Loading::InitTipList() {
    if (!text_tip)
        return;
    // A hint is decoration: a table that cannot be read leaves the screen without one, never stuck.
    auto rows =
        XmlManager::GetDecorationXml(world(), "Tips", "/Infos/Info", "the loading screen shows no hint");
    if (!rows)
        return;
    for (const pugi::xml_node& row : *rows)
        tipList.emplace_back(row.attribute("tip").as_string());
    if (tipList.empty()) {
        log().warn("the table xml/Tips has no rows: the loading screen shows no hint");
        return;
    }
    // The number is used directly as an index, so this relies on range leaving out its upper end.
    int i = world().random().range(0, static_cast<int>(tipList.size()));
    text_tip->setText(tipList[static_cast<size_t>(i)]);
}

engine::Routine Loading::loadScene() {
    async = world().scenes().loadAsync(GameSetting::nextLevelId);
    if (!async) {
        recover("scene " + std::to_string(GameSetting::nextLevelId) + " cannot be loaded");
        co_return;
    }
    async->allowSceneActivation = false;
    // The routine's own reference keeps the load alive for the waiting lambda even if async is
    // reset.
    std::shared_ptr<engine::AsyncSceneLoad> load = async;
    auto loaded = [load] { return load->isDone(); };
    co_await engine::WaitUntil{loaded};
    if (load->failed())
        recover("the load of scene " + std::to_string(GameSetting::nextLevelId) + " failed");
}

void Loading::update() {
    if (!async)
        return;
    float progress = async->progress();
    // Progress 0.5 gives a target of 50. From 0.9 on the target is 100, because a held load climbs
    // no further and the bar would otherwise stop short and never release the scene.
    if (progress < kHeldProgress)
        toProcess = static_cast<uint32_t>(progress * 100);
    else
        toProcess = 100;
    if (_nowprocess < toProcess)
        ++_nowprocess;
    if (processBar)
        processBar->setValue(static_cast<float>(_nowprocess) / 100.0f);
    if (_nowprocess == 100)
        async->allowSceneActivation = true;
}

engine::Routine Loading::changeLoadText1() {
    // One cycle of the dots: a second in all, the full "Loading..." longest.
    co_await engine::WaitSeconds{0.1f};
    loadingText->setText("Loading.");
    co_await engine::WaitSeconds{0.2f};
    loadingText->setText("Loading..");
    co_await engine::WaitSeconds{0.3f};
    loadingText->setText("Loading...");
    co_await engine::WaitSeconds{0.4f};
    // Each cycle ends by starting the next as a new routine, so the dots repeat.
    startRoutine(changeLoadText1());
}

void Loading::recover(const std::string& why) {
    if (recovering_)
        return;
    recovering_ = true;
    async.reset();
    if (GameSetting::nextLevelId == GameSetting::level_menu) {
        log().error("loading screen: ", why, "; staying here");
        return;
    }
    log().error("loading screen: ", why, "; back to the menu");
    world().scenes().load(GameSetting::level_menu);
}

} // namespace game
