/*
 * Checks how clip libraries and graphs in resource files or inline JSON become clips and
 * controllers, and what is logged when they are faulty. The tests take three routes: loading a
 * resource by path, loading a whole scene and stepping it, or reading a graph through the fixture.
 * Faults are judged by their log messages, which must name the source and the place inside it.
 * Each fixture brings its own world and log, so the counts start from nothing.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"

using namespace engine;
using anim_test::AnimFixture;

namespace {

// Counts log entries rather than occurrences: an entry adds one only if every part is somewhere in
// it, in whatever order. Two parts spread over two entries count as nothing.
int errorsMentioning(const AnimFixture& f, std::initializer_list<std::string_view> parts) {
    int n = 0;
    for (auto& e : f.tw.errors()) {
        bool all = true;
        for (auto p : parts)
            all = all && e.find(p) != std::string::npos;
        n += all;
    }
    return n;
}

TEST(AnimReaderTest, ClipsBuiltOnAManifestTakeItsFramesRateAndHits) {
    AnimFixture f;
    auto swing = f.tw->resources().load<AnimationClip>("Anim/clips#swing");
    ASSERT_TRUE(swing);
    // Four frames lasting 0.4 s make 0.1 s a frame, so an event placed on frame 1 lands at 0.1 s
    // and one on frame 2 at 0.2 s.
    EXPECT_FLOAT_EQ(swing->length(), 0.4f);
    EXPECT_FALSE(swing->loop());
    ASSERT_EQ(swing->spriteTracks().size(), 1u);
    EXPECT_EQ(swing->spriteTracks()[0].keys.size(), 4u);
    ASSERT_EQ(swing->events().size(), 3u);
    EXPECT_EQ(swing->events()[0].method, "Effect"); // effect frame 1
    EXPECT_FLOAT_EQ(swing->events()[0].time, 0.1f);
    EXPECT_EQ(swing->events()[1].method, "Hit"); // hit frame 2
    EXPECT_FLOAT_EQ(swing->events()[1].time, 0.2f);
    EXPECT_EQ(swing->events()[2].method, "Say");
    EXPECT_FLOAT_EQ(swing->events()[2].time, 0.3f);

    // The manifest itself reads as a library of clips without events.
    auto idle = f.tw->resources().load<AnimationClip>("Anim/manifest#idle");
    ASSERT_TRUE(idle);
    EXPECT_TRUE(idle->loop());
    EXPECT_FLOAT_EQ(idle->length(), 0.5f);
    EXPECT_TRUE(f.tw.errors().empty());
}

TEST(AnimReaderTest, AGraphFromFilesPlaysThroughItsClips) {
    AnimFixture f;
    ASSERT_TRUE(f.tw->scenes().loadNow("animated"));
    GameObject* body = f.tw->find("Hero/body");
    ASSERT_TRUE(body);
    auto* a = body->getComponent<Animator>();
    ASSERT_TRUE(a && a->controller);
    // The first frame only enters the default state. Before it there is no played state to
    // compare.
    f.frames(1);
    EXPECT_EQ(a->currentStateName(), "idle");
    EXPECT_TRUE(a->isTag("calm"));
    a->setTrigger("attack");
    f.frames(1);
    EXPECT_EQ(a->currentStateName(), "swing");
    f.frames(30); // the swing is 0.4 s long and goes back to idle at its end
    EXPECT_EQ(a->currentStateName(), "idle");
    EXPECT_EQ(body->getComponent<anim_test::EventLog>()->methods(),
              (std::vector<std::string>{"Effect", "Hit", "Say"}));
}

TEST(AnimReaderTest, AMalformedGraphIsALoggedErrorNamingTheFile) {
    AnimFixture f;
    EXPECT_FALSE(f.tw->resources().load<AnimatorController>("Anim/broken"));
    EXPECT_EQ(errorsMentioning(f, {"broken.json:4:"}), 1);
    // A scene using it still loads and runs; that animator just has no graph.
    f.tw.clearLog();
    ASSERT_TRUE(f.tw->scenes().loadNow("animated"));
    auto* broken = f.tw->find("Broken")->getComponent<Animator>();
    EXPECT_FALSE(broken->controller);
    f.frames(5);
    EXPECT_EQ(broken->currentStateName(), "");
    EXPECT_EQ(f.tw->find("Hero/body")->getComponent<Animator>()->currentStateName(), "idle");
}

TEST(AnimReaderTest, FaultyItemsAreLoggedWithTheirPlaceAndLeftOut) {
    AnimFixture f;
    auto g = f.tw->resources().load<AnimatorController>("Anim/partly_bad");
    ASSERT_TRUE(g);
    // The numbers are positions in the file's own lists, so a dropped item doesn't shift the
    // places reported after it.
    for (const char* place :
         {"/parameters/1", "/states/1", "/transitions/1", "/transitions/2", "/transitions/3"})
        EXPECT_EQ(errorsMentioning(f, {"partly_bad.json", place}), 1) << place;
    EXPECT_EQ(g->parameters().size(), 1u);
    // The kept states close up: with item 1 left out, the later "walk" moves to index 1. The
    // surviving transition must therefore point into the shortened list, which the last check
    // follows through its target index.
    ASSERT_EQ(g->states().size(), 2u);
    EXPECT_EQ(g->states()[1].name, "walk");
    ASSERT_EQ(g->transitions().size(), 1u);
    EXPECT_EQ(g->state(g->transitions()[0].to).name, "walk");
}

TEST(AnimReaderTest, BadClipRequestsAreLoggedNotFatal) {
    struct Case {
        const char* path;
        const char* says;
    };
    for (Case c : {Case{"Anim/clips", "#name"}, Case{"Anim/clips#nothing", "no clip \"nothing\""},
                   Case{"Anim/missing#idle", "missing resource"}}) {
        SCOPED_TRACE(c.path);
        // A new world for each path keeps one case's error out of the next case's count.
        AnimFixture f;
        EXPECT_FALSE(f.tw->resources().load<AnimationClip>(c.path));
        EXPECT_EQ(errorsMentioning(f, {c.says}), 1);
    }
    // One graph holds three different faults, each in its own state, to show that none of them
    // costs the graph its other states.
    AnimFixture f;
    auto g = f.graph(R"({ "states": [ { "name": "s", "clip": { "length": 0.5, "events": [
        { "time": 0.7, "method": "Hit" } ] } }, { "name": "t", "clip": "Anim/clips#nothing" },
        { "name": "u", "clip": { "length": 1, "tracks": [ { "active": [[0, false]] } ] } } ] })");
    // The event asks for 0.7 s in a clip of 0.5 s, so it is moved back to 0.5 instead of being
    // dropped.
    EXPECT_FLOAT_EQ(g->state(0).clip->events()[0].time, 0.5f) << "kept, at the end";
    EXPECT_FALSE(g->state(1).clip) << "the state plays without its clip";
    EXPECT_EQ(errorsMentioning(f, {"inline-graph", "/states/1/clip"}), 1);
    // The track names no target, which means the animator's own object. The track is left out but
    // the clip stays, so it can still be dereferenced here.
    EXPECT_TRUE(g->state(2).clip->activeTracks().empty())
        << "a clip may not switch its animator's own object";
    EXPECT_EQ(errorsMentioning(f, {"inline-graph", "/states/2/clip/tracks/0"}), 1);
}

} // namespace
