// The SDL libraries opened when first needed (engine/backend/sdl/SdlLibrary.h): a library that is
// missing says why and hands out no functions, so the forwarders take their failure paths; one that
// is there is opened once however many threads ask at the same moment.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/backend/sdl/SdlLibrary.h"

namespace {

TEST(SdlLibraryTest, AMissingLibraryNamesEveryFileTriedAndGivesNoFunction) {
    engine::SdlLibrary missing("SDL_nothing", {"libSDL2_nothing-2.0.so.0", "libSDL2_nothing.so"});
    EXPECT_FALSE(missing.settled());
    EXPECT_FALSE(missing.open());
    EXPECT_TRUE(missing.settled());
    EXPECT_NE(missing.error().find("libSDL2_nothing-2.0.so.0"), std::string::npos) << missing.error();
    EXPECT_NE(missing.error().find("libSDL2_nothing.so"), std::string::npos) << missing.error();
    EXPECT_EQ(missing.function("SDL_Init"), nullptr);
    EXPECT_FALSE(missing.open()) << "tried once, not again on every call";
}

TEST(SdlLibraryTest, ThreadsAskingAtOnceShareOneOpenAndTheSameFunctions) {
    engine::SdlLibrary& mixer = engine::SdlLibrary::mixer();
    std::vector<void*> found(8, nullptr);
    {
        std::vector<std::jthread> askers;
        for (size_t i = 0; i < found.size(); ++i)
            askers.emplace_back([&, i] { found[i] = mixer.function("Mix_Linked_Version"); });
    }
    ASSERT_TRUE(mixer.settled());
    ASSERT_TRUE(mixer.open()) << mixer.error();
    for (void* f : found)
        EXPECT_EQ(f, found[0]);
    EXPECT_NE(found[0], nullptr);
    EXPECT_EQ(mixer.function("Mix_NoSuchFunction"), nullptr);
    EXPECT_TRUE(mixer.error().empty()) << "a missing function is not a missing library";
}

} // namespace
