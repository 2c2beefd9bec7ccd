#pragma once
// Makes PNG pictures loadable as textures, sprite sheets and sprites:
//   load<Texture>("Sprites/Hero/idle")              the picture's file and size (no pixels decoded)
//   load<Sprite>("Sprites/Hero/idle#idle_03")       a named frame of the sheet
//   load<Sprite>("Sprites/UI/pause")                a whole picture, or a sheet's first frame
//   loadAll<Sprite>("Sprites/Hero")                 every frame of every sheet, by file then frame name

namespace engine {

class Resources;

void registerSpriteLoaders(Resources& resources);

} // namespace engine
