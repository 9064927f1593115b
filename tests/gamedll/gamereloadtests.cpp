#include "gamefixture.h"

#include "systems/core/reflection/linkpositions.h"
#include "vesperengines/events/announcer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace gametest;

// The engine link table the loaded Game kept from its initialize.
EngineLinkTable* GameLinkTable(void* module)
{
    auto* kept = static_cast<EngineLinkTable**>(dlsym(module, "engineLinkTable"));
    return kept ? *kept : nullptr;
}

std::string Repeated(const std::string& line, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += line;
    return text;
}

class GameReloadTest : public GameTest
{
};

TEST_F(GameReloadTest, EachReloadBindsAFreshModuleAndSubscriptionsByNameReachTheNewCode)
{
    Install();
    Load(true);
    Announcer announcer;
    ASSERT_TRUE(Block().dll_addObserverFn(&announcer, nullptr));

    for (int reload = 1; reload <= 2; ++reload)
    {
        SCOPED_TRACE(reload);
        Reload();

        ASSERT_NE(engine->getDLLPtrs(), nullptr);
        EXPECT_FALSE(fs::exists(VesperEngine::reloadMarkerFile));
        // The old module is gone: one copy of Game is mapped, the new one.
        EXPECT_EQ(gameteststeps::MappedCopies(VesperEngine::pluginCopyFile), 1);
        EXPECT_NE(Module(), nullptr);
        EXPECT_EQ(GameLinkTable(Module()), engine->rttiSys().linkTable);
        EXPECT_EQ(Block().names.size(), dllSlotCount);

        // The subscription made before the reloads is found by its name in the new block.
        testing::internal::CaptureStdout();
        Block().dll_doDispatch(&announcer);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), " testEvt called.\n");
    }

    VesperEngineTestAccess::ShutDownDLL(*engine);
    EXPECT_FALSE(fs::exists(VesperEngine::pluginCopyFile));
    EXPECT_EQ(gameteststeps::MappedCopies(VesperEngine::pluginCopyFile), 0);
}

TEST_F(GameReloadTest, BothStepListsRunOncePerReloadAndNoOldCallbackSurvives)
{
    RunALevel();
    GameObject* object = GameObject::InstantiateEmpty("a");
    ASSERT_NE(object, nullptr);
    const std::string afterReload = gameteststeps::afterReloadLine;
    const std::string beforeUnload = std::string(gameteststeps::beforeUnloadLine) + "1\n";
    const std::string callback = gameteststeps::callbackLine;

    // Bound while a level runs: the subscribe step makes its subscription.
    Install(VESPER_GAME_TESTSTEPS_DLL);
    testing::internal::CaptureStdout();
    Load(true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), afterReload);

    for (int reload = 1; reload <= 2; ++reload)
    {
        SCOPED_TRACE(reload);
        testing::internal::CaptureStdout();
        object->dispatchEvent(Event(EventType::testEvent));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), callback);

        // The old Game's step runs while its module is still mapped, the new Game's after it is bound.
        testing::internal::CaptureStdout();
        Reload(VESPER_GAME_TESTSTEPS_DLL);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), beforeUnload + afterReload);
    }

    // One callback, made by the code now loaded: the old module's were dropped with it.
    testing::internal::CaptureStdout();
    object->dispatchEvent(Event(EventType::testEvent));
    object->dispatchEvent(Event(EventType::testEvent));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), Repeated(callback, 2));

    // Shut-down runs the before-unload steps as well, and leaves nothing of Game subscribed.
    testing::internal::CaptureStdout();
    VesperEngineTestAccess::ShutDownDLL(*engine);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), beforeUnload);
    testing::internal::CaptureStdout();
    object->dispatchEvent(Event(EventType::testEvent));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(GameReloadTest, WithoutARunningLevelNoSubscribeStepRuns)
{
    Install(VESPER_GAME_TESTSTEPS_DLL);
    testing::internal::CaptureStdout();
    Load(true);
    Reload(VESPER_GAME_TESTSTEPS_DLL);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NE(engine->getDLLPtrs(), nullptr);
}
} // namespace
