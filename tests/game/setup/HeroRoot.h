#pragma once
// The resource root a hero test plays over, made before its world and removed after it: the game's
// own art, sounds and templates (linked), the test's hero table and the hero test scenes. HeroFixture
// holds it as its first base, so the folder outlives the world built on it.

#include <filesystem>
#include <string>

namespace hero_testing {

class HeroRoot {
protected:
    explicit HeroRoot(const std::string& heroTable);
    ~HeroRoot();
    HeroRoot(const HeroRoot&) = delete;
    HeroRoot& operator=(const HeroRoot&) = delete;

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

} // namespace hero_testing
