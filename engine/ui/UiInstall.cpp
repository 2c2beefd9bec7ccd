/*
 * Makes the UI component types known to a world under their names and ensures that its UI system
 * exists.
 */
#include "engine/ui/UiInstall.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusMenu.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaPanel.h"
#include "engine/ui/ShownLater.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void installUi(World& world) {
    TypeRegistry& types = world.types();
    types.add<Canvas>("Canvas");
    types.add<RectTransform>("RectTransform");
    types.add<Image>("Image");
    types.add<ImageAnimation>("ImageAnimation");
    types.add<Text>("Text");
    types.add<Button>("Button");
    types.add<FocusMenu>("FocusMenu");
    types.add<Slider>("Slider");
    types.add<SafeAreaPanel>("SafeAreaPanel");
    types.add<ShownLater>("ShownLater");
    // Called for its effect: the first call for a world creates the system and hooks canvas
    // drawing into the render system, while later calls find the existing one.
    UiSystem::of(world);
}

} // namespace engine
