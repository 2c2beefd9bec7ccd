/*
 * Builds a complete HUD scene from JSON text and plays it with two pointers, so it covers the way
 * from data to working components. The scene is parsed, built by the SceneLoader and activated in
 * a test world that has rendering, UI and joystick installed. The test then looks the objects up
 * by path, checks the values read from the data, and sends pointer events through the world's
 * input. A click travels from the button through its onClick list to the slider, while the other
 * pointer holds the joystick.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/joystick/JoystickInstall.h"
#include "engine/joystick/VirtualJoystick.h"
#include "engine/render/RenderInstall.h"
#include "engine/resources/Json.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInstall.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The example of docs/ui.md, with the game's own art.
const char* kScene = R"({
  "name": "hud",
  "objects": [
    { "name": "Canvas",
      "components": [ { "type": "Canvas", "sortingOrder": 10 } ],
      "children": [
        { "name": "Joystick",
          "components": [ { "type": "VirtualJoystick", "dynamic": false, "fixedPosition": [180, 180],
                            "zoneRadius": 65, "thumbSize": 30,
                            "background": "Canvas/Joystick/background", "thumb": "Canvas/Joystick/thumb" } ],
          "children": [
            { "name": "background", "components": [ { "type": "Image", "color": [1, 1, 1, 0.5] } ] },
            { "name": "thumb", "components": [ { "type": "Image" } ] } ] },
        { "name": "btn_skill1",
          "components": [
            { "type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
              "anchoredPosition": [-40, 40], "sizeDelta": [120, 120] },
            { "type": "Image", "sprite": "Sprites/UI/btn_attack" },
            { "type": "Button", "onClick": [ { "target": "Canvas/volume", "component": "Slider",
                                                "method": "SetValue", "arg": 0.5 } ] } ],
          "children": [
            { "name": "mask",
              "components": [ { "type": "Image", "imageType": "Filled", "fillMethod": "Radial360",
                                "fillOrigin": "Top", "fillAmount": 0.25, "color": "#00000080",
                                "raycastTarget": false } ] },
            { "name": "num",
              "components": [ { "type": "Text", "text": "5", "fontSize": 40, "alignment": "MiddleCenter",
                                "outlineColor": [0, 0, 0, 1], "outlineWidth": 2 } ] } ] },
        { "name": "volume",
          "components": [
            { "type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
              "anchoredPosition": [0, -20], "sizeDelta": [400, 30] },
            { "type": "Image", "color": "#333333" },
            { "type": "Slider", "value": 0.2, "fillRect": "Canvas/volume/fill" } ],
          "children": [
            { "name": "fill",
              "components": [ { "type": "RectTransform", "sizeDelta": [0, 0] },
                              { "type": "Image", "color": "#E0C040", "raycastTarget": false } ] } ] }
      ] }
  ]
})";

// The paths in the data and in the find calls both start at the root object, so renaming an object
// in the scene text means changing every path that runs through it.
TEST(UiSceneDataTest, TheDocumentedExampleLoadsAndWorks) {
    testing_support::TestWorld tw(testing_support::assetsDir() + "/resources");
    World& world = tw.world();
    installRender(world);
    installUi(world);
    installJoystick(world);
    SceneLoader loader(world);
    world.activateScene(loader.buildScene(parseJson(kScene, "hud"), "hud", "hud", -1));
    // Problems met while loading are collected by the test world, so the first one is printed if
    // the list is not empty.
    EXPECT_TRUE(tw.errors().empty()) << (tw.errors().empty() ? "" : tw.errors().front());

    auto* button = world.find("Canvas/btn_skill1")->getComponent<Button>();
    auto* slider = world.find("Canvas/volume")->getComponent<Slider>();
    auto* mask = world.find("Canvas/btn_skill1/mask")->getComponent<Image>();
    auto* stick = world.find("Canvas/Joystick")->getComponent<VirtualJoystick>();
    // The lookups give raw pointers that are used from here on; stopping now turns a missing
    // component into a test failure instead of a null access.
    ASSERT_TRUE(button && slider && mask && stick);
    // A non-null sprite shows that the art was found under the resources folder given to the test
    // world, so this test depends on the asset files too.
    EXPECT_NE(world.find("Canvas/btn_skill1")->getComponent<Image>()->sprite, nullptr);
    EXPECT_EQ(mask->imageType, ImageType::Filled);
    EXPECT_FLOAT_EQ(mask->fillAmount(), 0.25f);
    // This is the starting value from the data. It must differ from the click argument 0.5, or the
    // check after the tap would prove nothing.
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
    EXPECT_FALSE(stick->isDynamic());

    // A tap on the button (lower right) runs its click list; a thumb on the joystick works meanwhile.
    auto at = [&](InputEvent::Type type, int id, Vec2 p) {
        // The event is filled by position: type, key, pointer id, screen position. Reordering the
        // fields of InputEvent would break this line.
        world.input().handle({type, Key::Unknown, id, p});
    };
    // Events go in between beginFrame and frame, so that the edges they set are still there when
    // the components update.
    world.beginFrame();
    // The button is anchored to the lower right corner with offset (-40, 40) and size 120. On a
    // canvas 1280 wide it covers x 1120 to 1240 and y 40 to 160, so this point is its centre.
    at(InputEvent::Type::PointerDown, 1, {1180, 100});
    // 40 units above the fixed centre (180, 180) and so inside the zone radius of 65.
    at(InputEvent::Type::PointerDown, 2, {180, 220});
    world.frame(1.0f / 60);
    EXPECT_TRUE(stick->touched());
    world.beginFrame();
    // The click needs the release as well as the press, so the slider is checked only after this
    // second frame.
    at(InputEvent::Type::PointerUp, 1, {1180, 100});
    world.frame(1.0f / 60);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    // Pointer 2 has not moved since its press: 40 / 65 is about 0.62.
    EXPECT_GT(stick->axis().y, 0.5f);
}

} // namespace
