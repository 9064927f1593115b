/*
 * Checks that an engine object registers itself in a static pointer while it lives, that the
 * static getters lead to that same object's parts, and that a second object cannot take its place.
 */
#include "systems/engines/vesperengine.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace
{
TEST(VesperEngineTest, ConstructionPublishesTheInstanceAndDestructionWithdrawsIt)
{
    ASSERT_EQ(VesperEngine::engineInstance, nullptr);
    {
        VesperEngine engine;
        EXPECT_EQ(VesperEngine::engineInstance, &engine);
        EXPECT_EQ(&VesperEngine::GetEngine(), &engine);
        EXPECT_EQ(&VesperEngine::GetInput(), &engine.getInput());
        EXPECT_EQ(&VesperEngine::GetMemoryTracker(), &engine.getMemoryTracker());
        EXPECT_EQ(&VesperEngine::RTTISys(), &engine.rttiSys());
        const VesperEngine& constEngine = engine;
        EXPECT_EQ(&constEngine.getMemoryTracker(), &engine.getMemoryTracker());
        EXPECT_EQ(engine.getMemoryTracker().totalBytes, 0);
    }
    EXPECT_EQ(VesperEngine::engineInstance, nullptr);
}

TEST(VesperEngineTest, SecondEngineObjectIsRefused)
{
    VesperEngine first;
    // The optional moves the construction into the try block. After the throw it holds no engine,
    // so no second destructor runs that could withdraw the first one's registration.
    std::optional<VesperEngine> second;
    try
    {
        second.emplace();
        FAIL() << "a second engine object was built";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Engine Object already exists!");
    }
    EXPECT_EQ(VesperEngine::engineInstance, &first);
    EXPECT_EQ(&VesperEngine::GetEngine(), &first);
}
} // namespace
