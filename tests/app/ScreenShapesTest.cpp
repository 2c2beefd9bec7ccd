// The fight on every screen shape a phone or a desktop window has, read from the scene dump as a bug
// report would: the camera's view lies on the backdrop (no blank strip beyond it) and both fighters
// stand inside the view, at the start of the bout and with the hero held at each end of the arena;
// the HUD's pieces lie inside the safe area and clear of each other, and move with the host's insets.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/SceneDump.h"
#include "engine/core/World.h"
#include "engine/host/HostBridge.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "game/opponents/Boss.h"
#include "game/opponents/BossHelper.h"
#include "game/presentation/Map.h"
#include "game/setup/GameTypes.h"

namespace fs = std::filesystem;
using engine::Rect;
using engine::Value;

namespace {

struct Shape {
    int width;
    int height;
    const char* why;
};

// Each shape is one a player has: the 4:3 tablet, the desktop's 16:9 and 16:10, phones of 18:9 and
// 20:9, and the 21:9 ultra-wide (also the widest phone).
const Shape kShapes[] = {
    {1024, 768, "4:3 tablet: the narrowest view, the hero walked off its left edge"},
    {1280, 720, "16:9: the shape the art is drawn for"},
    {1280, 800, "16:10 desktop"},
    {2160, 1080, "18:9 phone"},
    {2400, 1080, "20:9 phone: a blank strip on the left from the first frame"},
    {2560, 1080, "21:9: the widest view"},
};
constexpr int kLevels = 6;

void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

Rect rectOf(const Value& v) {
    const auto& a = v.asArray();
    return {static_cast<float>(a[0].asDouble()), static_cast<float>(a[1].asDouble()),
            static_cast<float>(a[2].asDouble()), static_cast<float>(a[3].asDouble())};
}

const Value* object(const Value& dump, const std::string& path) {
    for (const Value& o : dump.find("objects")->asArray())
        if (o.find("path")->asString() == path)
            return &o;
    return nullptr;
}

// The union of the arena's backdrop tiles (the Map's children that draw a sprite).
Rect backdropOf(const Value& dump) {
    bool any = false;
    Rect all{};
    for (const Value& o : dump.find("objects")->asArray()) {
        const std::string& path = o.find("path")->asString();
        const Value* r = o.find("worldRect");
        if (path.rfind("Map/", 0) != 0 || !r)
            continue;
        Rect t = rectOf(*r);
        if (!any) {
            all = t;
            any = true;
            continue;
        }
        float x0 = std::min(all.xMin(), t.xMin()), y0 = std::min(all.yMin(), t.yMin());
        float x1 = std::max(all.xMax(), t.xMax()), y1 = std::max(all.yMax(), t.yMax());
        all = {x0, y0, x1 - x0, y1 - y0};
    }
    return all;
}

// The HUD's pieces a player reads or presses, each of which must have its own place on the screen.
const char* const kHudPieces[] = {
    "Canvas/UI/BloodManager/HeroBlood",
    "Canvas/UI/BloodManager/BossBlood",
    "Canvas/UI/Countdown",
    "Canvas/UI/Pause/PauseButton",
    "Canvas/UI/Combo",
    "Canvas/UI/SupplyTips/left",
    "Canvas/UI/SupplyTips/right",
    "Canvas/UI/ActionButtons/btn_attack",
    "Canvas/UI/ActionButtons/btn_dodge",
    "Canvas/UI/ActionButtons/btn_skill1",
    "Canvas/UI/ActionButtons/btn_skill2",
    "Canvas/UI/ActionButtons/btn_skill3",
};

// The fight of a level in a world whose screen has a shape, as the command line would open it.
class FightOnScreen {
public:
    void open(Shape shape, int level) {
        dir = fs::temp_directory_path() / ("bladeband-shapes-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        engine::WorldDef def;
        def.resourceRoot = fs::path(BLADEBAND_ASSETS_DIR) / "resources";
        def.seed = 3;
        def.screenSize = {static_cast<float>(shape.width), static_cast<float>(shape.height)};
        world = std::make_unique<engine::World>(def);
        world->log().setStderr(false);
        world->platform().setDataDir(dir);
        game::registerAllTypes(*world);
        ASSERT_TRUE(world->scenes().loadBuildList());
        ASSERT_TRUE(game::startLevel(*world, level));
        step(2);
        ASSERT_TRUE(game::Map::share && game::BossHelper::share && game::BossHelper::share->boss());
    }
    void close() {
        if (world)
            world->shutdown();
        fs::remove_all(dir);
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i)
            world->step(1.0f / 60.0f);
    }
    Rect screenRectOf(const Value& dump, const std::string& path) {
        const Value* o = object(dump, path);
        EXPECT_TRUE(o && o->find("screenRect")) << path;
        return o && o->find("screenRect") ? rectOf(*o->find("screenRect")) : Rect{};
    }

    fs::path dir;
    std::unique_ptr<engine::World> world;
};

class ScreenShapesTest : public ::testing::TestWithParam<std::tuple<Shape, int>>, protected FightOnScreen {
protected:
    void SetUp() override { open(std::get<0>(GetParam()), std::get<1>(GetParam())); }
    void TearDown() override { close(); }
    // Holds the hero at x (and the boss a step inside the arena from it) for `seconds`, as a hero
    // pinned at an end by a chasing boss; the camera eases after it meanwhile.
    void holdAt(float x, float inward, float seconds) {
        engine::Transform& hero = world->find("Hero")->transform();
        engine::Transform& boss = game::BossHelper::share->boss()->transform();
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            hero.setPosition({x, hero.position().y, 0});
            boss.setPosition({x + inward, boss.position().y, 0});
            world->step(1.0f / 60.0f);
        }
    }
    // What the dump shows of this moment, checked as a player would look at it.
    void expectFramed(const std::string& when) {
        std::string moment = when + " in " + std::get<0>(GetParam()).why;
        Value dump = app::dumpScene(*world, 0);
        const Value* cam = object(dump, "MainCamera");
        ASSERT_TRUE(cam && cam->find("view")) << moment;
        Rect view = rectOf(*cam->find("view"));
        Rect back = backdropOf(dump);
        // A thousandth of a unit is a sixth of a pixel of the art.
        constexpr float eps = 1e-3f;
        EXPECT_GE(view.xMin(), back.xMin() - eps) << moment << ": blank beyond the backdrop's left end";
        EXPECT_LE(view.xMax(), back.xMax() + eps) << moment << ": blank beyond the backdrop's right end";
        EXPECT_GE(view.yMin(), back.yMin() - eps) << moment << ": blank below the backdrop";
        EXPECT_LE(view.yMax(), back.yMax() + eps) << moment << ": blank above the backdrop";
        std::string boss = game::BossHelper::share->boss()->gameObject().path();
        for (const std::string& who : {std::string("Hero"), boss}) {
            const Value* f = object(dump, who);
            ASSERT_TRUE(f) << who;
            float x = static_cast<float>(f->find("position")->asArray()[0].asDouble());
            EXPECT_TRUE(view.xMin() - eps <= x && x <= view.xMax() + eps)
                << moment << ": " << who << " at x " << x << " outside the view " << view.xMin() << ".."
                << view.xMax();
        }
    }
};

TEST_P(ScreenShapesTest, TheViewStaysOnTheBackdropAndKeepsBothFighters) {
    expectFramed("the start of the bout");
    // The camera trails the hero at 6 % of the gap a tick; three seconds close any gap the arena has.
    holdAt(game::Map::share->mapStartPos.x, 1.5f, 3.0f);
    expectFramed("the hero at the left end");
    holdAt(game::Map::share->mapEndPos.x, -1.5f, 3.0f);
    expectFramed("the hero at the right end");
}

std::string shapeName(const testing::TestParamInfo<std::tuple<Shape, int>>& info) {
    auto [shape, level] = info.param;
    return std::to_string(shape.width) + "x" + std::to_string(shape.height) + "_level" +
           std::to_string(level);
}

INSTANTIATE_TEST_SUITE_P(EveryShapeAndLevel, ScreenShapesTest,
                         testing::Combine(testing::ValuesIn(kShapes), testing::Range(0, kLevels)), shapeName);

class HudShapesTest : public ::testing::TestWithParam<Shape>, protected FightOnScreen {
protected:
    void SetUp() override { open(GetParam(), 0); }
    void TearDown() override { close(); }
};

TEST_P(HudShapesTest, EveryPieceHasItsOwnPlaceInsideTheSafeArea) {
    Value dump = app::dumpScene(*world, 0);
    Rect safe = world->platform().safeArea().rectFor(world->screenSize());
    std::vector<Rect> rects;
    for (const char* piece : kHudPieces) {
        Rect r = screenRectOf(dump, piece);
        constexpr float eps = 0.5f; // half a pixel
        EXPECT_TRUE(r.xMin() >= safe.xMin() - eps && r.yMin() >= safe.yMin() - eps &&
                    r.xMax() <= safe.xMax() + eps && r.yMax() <= safe.yMax() + eps)
            << piece << " reaches past the safe area in " << GetParam().why;
        rects.push_back(r);
    }
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].overlaps(rects[j]))
                << kHudPieces[i] << " overlaps " << kHudPieces[j] << " in " << GetParam().why;
    // The pad stays in the thumb's reach: the attack button within a fifth of the screen's width and
    // a third of its height from the lower right corner of the safe area.
    Rect attack = screenRectOf(dump, "Canvas/UI/ActionButtons/btn_attack");
    EXPECT_LE(safe.xMax() - attack.xMin(), world->screenSize().x / 5) << GetParam().why;
    EXPECT_LE(attack.yMax() - safe.yMin(), world->screenSize().y / 3) << GetParam().why;
    // The hurt flash and the result panels' dims cover the whole screen, margins included, once shown.
    world->find("Canvas/UI/Result/Win")->setActive(true);
    world->find("Canvas/UI/Result/Lose")->setActive(true);
    dump = app::dumpScene(*world, 0);
    Rect screen{0, 0, world->screenSize().x, world->screenSize().y};
    for (const char* cover :
         {"Canvas/UI/HeroDamageTip", "Canvas/UI/Result/Win/Dim", "Canvas/UI/Result/Lose/Dim"}) {
        Rect r = screenRectOf(dump, cover);
        EXPECT_TRUE(r.xMin() <= 0.5f && r.yMin() <= 0.5f && r.xMax() >= screen.width - 0.5f &&
                    r.yMax() >= screen.height - 0.5f)
            << cover << " leaves part of the screen uncovered in " << GetParam().why;
    }
}

std::string shapeOnlyName(const testing::TestParamInfo<Shape>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

INSTANTIATE_TEST_SUITE_P(EveryShape, HudShapesTest, testing::ValuesIn(kShapes), shapeOnlyName);

class SafeInsetsTest : public ::testing::Test, protected FightOnScreen {
protected:
    void SetUp() override { open({2400, 1080, "20:9 phone"}, 0); }
    void TearDown() override { close(); }
    Value dump() { return app::dumpScene(*world, 0); }
};

TEST_F(SafeInsetsTest, TheHostsInsetsMoveTheHudAndMalformedOnesLeaveIt) {
    const std::string heroBars = "Canvas/UI/BloodManager/HeroBlood";
    const std::string pad = "Canvas/UI/ActionButtons/btn_attack";
    Rect barsBefore = screenRectOf(dump(), heroBars);
    Rect padBefore = screenRectOf(dump(), pad);
    // A cut-out on the left of a phone held landscape, the gesture bar along the bottom.
    engine::HostBridge::of(*world).post({"SafeArea", "OnSafeInsets", "150,0,40,60"});
    step(1);
    Rect barsAfter = screenRectOf(dump(), heroBars);
    Rect padAfter = screenRectOf(dump(), pad);
    EXPECT_GE(barsAfter.xMin(), 150) << "the hero's bars step out from under the cut-out";
    EXPECT_GT(barsAfter.xMin(), barsBefore.xMin());
    EXPECT_LE(padAfter.xMax(), 2400 - 40);
    EXPECT_GE(padAfter.yMin(), 60) << "the pad stands above the gesture bar";
    EXPECT_NE(padAfter, padBefore);

    std::vector<std::string> warnings;
    world->log().addSink([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Warning)
            warnings.push_back(line);
    });
    engine::HostBridge::of(*world).post({"SafeArea", "OnSafeInsets", "150;0;40;60"});
    step(1);
    EXPECT_EQ(warnings.size(), 1u) << "one warning for the malformed insets";
    EXPECT_EQ(screenRectOf(dump(), heroBars), barsAfter) << "malformed insets leave the HUD where it was";
    EXPECT_EQ(screenRectOf(dump(), pad), padAfter);
}

} // namespace
