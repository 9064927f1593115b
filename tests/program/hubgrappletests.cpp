// The shipped hub's grapple course as the built Game starts it: every lantern finds the parts its
// behaviour looks up, and the player knows every lantern.

#include "programfixture.h"

#include "support/displaydrivers.h"
#include "systems/graphics/materials.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/pullnode.h"
#include "vesperengines/components/roperenderer.h"
#include "vesperengines/components/swingnode.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/gameobject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace programtest;
using Step = VesperEngine::Step;

// What one lantern of the running hub found.
struct LanternParts
{
    std::string name;
    bool glow = false;
    bool cage = false;
    bool emitters = false;
    bool lightAndSound = false;
    bool reticle = false;
    bool partners = false;
};

template<class Node>
LanternParts PartsOf(const std::string& name)
{
    LanternParts parts{name};
    GameObject* object = GameObject::Find(name);
    Node* node = object != nullptr ? object->GetComponent<Node>() : nullptr;
    if (node == nullptr)
        return parts;
    TexShader* set = node->lanternMesh != nullptr ? node->lanternMesh->GetTextureShader(0) : nullptr;
    parts.glow = set != nullptr && set->texVec.size() >= 2 && set->texVec[1].type == _EMISSIVE;
    parts.cage = node->cageMesh != nullptr;
    parts.emitters = node->passiveEmitter != nullptr && node->burstEmitter != nullptr;
    parts.lightAndSound = node->light != nullptr && node->audioSrc != nullptr;
    parts.reticle = node->uiSprite != nullptr && node->uiLeftSprite != nullptr && node->uiRightSprite != nullptr;
    parts.partners = node->cam != nullptr && node->player != nullptr;
    return parts;
}

TEST(HubGrappleTest, EveryLanternOfTheCourseHoldsWhatItsBehaviourLooksUp)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    WorkingFolder folder;
    InstallShippedGame();
    std::string why;
    std::unique_ptr<Platform> platform = AnsweringSdlPlatform(why);
    if (!platform)
        GTEST_SKIP() << why;

    std::vector<LanternParts> found;
    std::size_t swingNodes = 0, pullNodes = 0, leftPieces = 0;
    bool ropeShown = false;
    int frame = 0;
    VesperEngine::stepObserver = [&](Step step) {
        if (step == Step::RendererReady)
            KeepDisplayDriversLoaded();
        if (step != Step::FrameInputEarly)
            return;
        Time::GetTime().deltaTime = 1.0f / 60.0f;
        // Once, a few frames in: the quit takes a frame or two to end the loop.
        if (++frame != 5)
            return;
        if (GameObject* avenna = GameObject::Find("Avenna"))
        {
            if (auto* controller = avenna->GetComponent<ThirdPersonController>())
            {
                swingNodes = controller->swingNodes.size();
                pullNodes = controller->pullNodes.size();
                ropeShown = controller->ropeRenderer != nullptr &&
                            controller->ropeRenderer->GetGameObject()->GetComponent<MeshRenderer>() != nullptr;
            }
        }
        for (int i = 1; i <= 3; ++i)
            found.push_back(PartsOf<SwingNode>("SwingNode " + std::to_string(i)));
        for (int i = 1; i <= 2; ++i)
            found.push_back(PartsOf<PullNode>("PullNode " + std::to_string(i)));
        leftPieces = GameObject::FindAll("LeftUI").size();
        VesperEngine::RequestQuit();
    };
    {
        VesperEngine engine;
        EXPECT_EQ(VesperEngine::Start(*platform), 0);
    }
    VesperEngine::stepObserver = nullptr;
    ASSERT_EQ(found.size(), 5u) << "the hub did not run";

    EXPECT_EQ(swingNodes, 3u);
    EXPECT_EQ(pullNodes, 2u);
    EXPECT_EQ(leftPieces, 1u);
    EXPECT_TRUE(ropeShown);
    for (const LanternParts& parts : found)
    {
        SCOPED_TRACE(parts.name);
        EXPECT_TRUE(parts.glow);
        EXPECT_TRUE(parts.cage);
        EXPECT_TRUE(parts.emitters);
        EXPECT_TRUE(parts.lightAndSound);
        EXPECT_TRUE(parts.reticle);
        EXPECT_TRUE(parts.partners);
    }
    for (const auto& [id, entry] : Debug::logIDList)
        EXPECT_NE(entry.type, Debug::Error) << entry.text;
}
} // namespace
