#pragma once
// The tags scene objects carry. Each holds its own name; contact and registry code compares them.

#include <string>

namespace game {

class Tags {
public:
    Tags() = default;

    static inline const std::string Hero = "Hero";
    static inline const std::string Enemy = "Enemy";
    static inline const std::string Ground = "Ground";
    static inline const std::string Boss = "Boss";
    static inline const std::string ShortCut = "ShortCut";
    static inline const std::string packItem = "packItem";
    static inline const std::string Casks = "Casks";
    static inline const std::string HeroEffect = "HeroEffect";
    static inline const std::string HeroDamagePos = "HeroDamagePos";
    static inline const std::string HeroLeg = "HeroLeg";
    static inline const std::string BossLeg = "BossLeg";
};

} // namespace game
