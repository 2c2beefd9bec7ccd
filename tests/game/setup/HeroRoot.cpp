/*
 * Lays out a temporary resource folder from one written hero table and links to existing folders,
 * and deletes it at the end.
 */
#include "tests/game/setup/HeroRoot.h"

#include <fstream>

#include "tests/game/setup/GameFixture.h"

namespace fs = std::filesystem;

namespace hero_testing {

HeroRoot::HeroRoot(const std::string& heroTable) : root_(testing_support::makeTempFolder("hero")) {
    fs::create_directories(root_ / "xml");
    std::ofstream(root_ / "xml" / "HeroInfo.xml") << heroTable;
    // The game's own art, sounds and templates; the test's scene.
    fs::path assets = fs::path(testing_support::assetsDir()) / "resources";
    for (const char* folder : {"Anim", "Sprites", "Sound", "Prefabs"})
        fs::create_directory_symlink(assets / folder, root_ / folder);
    fs::create_directory_symlink(fs::path(testing_support::testDataDir()) / "hero" / "Scenes",
                                 root_ / "Scenes");
}

HeroRoot::~HeroRoot() {
    // The error code keeps a failed removal from throwing out of the destructor. remove_all
    // deletes the links themselves and does not follow them into the game's assets.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

} // namespace hero_testing
