// The shipped hub's guide butterflies and opening dialogue as the built Game plays them: the
// swarm spawns on the floor round the player and flies to the first lantern, the flock and the
// hovering butterfly start, and walking into the dialogue zone plays its lines while the player
// may only walk, until holding Space skips to the end.

#include "programfixture.h"

#include "systems/graphics/graphicengine.h"
#include "systems/input/input.h"
#include "vesperengines/components/butterflyflock.h"
#include "vesperengines/components/butterflymovement.h"
#include "vesperengines/components/dialoguezone.h"
#include "vesperengines/components/guidemanager.h"
#include "vesperengines/components/text3drenderer.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
using namespace programtest;

class HubGuidesTest : public ShippedHubTest
{
};

// The frame callback only gathers values into these locals; the expectations judge them once
// PlayHub has returned. Some values are read once at frame 5, some latch or keep an extreme over
// many frames, and the last two are overwritten until the run ends.
TEST_F(HubGuidesTest, TheSwarmFliesToTheFirstLanternAndTheOpeningDialoguePlaysUntilSkipped)
{
    // Frames: the level starts; at 5 the player is put into the zone; Space is held from 40 for
    // 62 frames; a few more see the end.
    constexpr int placedAt = 5, skipFrom = 40, skipTo = 102, limit = 110;
    int frame = 0;
    std::size_t butterflies = 0, activeAtStart = 0, flockSize = 0, sceneLines = 0;
    // Each extreme starts far outside the expected range, so the first real value replaces it.
    // With no butterfly read, lowestStart and highestStart would still pass their checks, so the
    // count of 15 has to be checked as well.
    float lowestStart = 1e9f, highestStart = -1e9f, nearestToLantern = 1e9f;
    bool flying = false, playedWithWalkOnly = false, lineShown = false, fogMoved = false;
    // The start values are the failing ones: a run that never gets past the skip leaves false and
    // true here and fails both checks.
    bool endedAfterSkip = false, walkOnlyAfterEnd = true;
    Vec3D hoverStart;
    float hoverMoved = 0.0f;
    float fogAtStart = 0.0f;
    const bool played = PlayHub(limit, [&](int now) {
        frame = now;
        GameObject* avenna = GameObject::Find("Avenna");
        GameObject* guides = GameObject::Find("GuideManager");
        GameObject* zoneObject = GameObject::Find("OpeningDialogue");
        if (avenna == nullptr || guides == nullptr || zoneObject == nullptr)
            return;
        auto* manager = guides->GetComponent<GuideManager>();
        auto* zone = zoneObject->GetComponent<DialogueZone>();
        auto* controller = avenna->GetComponent<ThirdPersonController>();
        GameObject* hover = GameObject::Find("HoveringButterfly");
        // The start state is read before the player is moved, so the counts, heights, hover
        // position and fog are those from before she enters the zone.
        if (frame == placedAt)
        {
            butterflies = manager->guideTrail.size();
            flying = manager->flying;
            for (const GuideManager::Boid& boid : manager->guideTrail)
            {
                activeAtStart += boid.go->GetIsActive() ? 1 : 0;
                const float y = boid.go->GetTransform()->GetWorldPosition().y;
                lowestStart = std::min(lowestStart, y);
                highestStart = std::max(highestStart, y);
            }
            if (GameObject* flock = GameObject::Find("FlowerFlock"))
                flockSize = flock->GetComponent<ButterflyFlock>()->guideTrail.size();
            sceneLines = zone->dialogueItems.size();
            hoverStart = hover->GetTransform()->GetWorldPosition();
            fogAtStart = GraphicEngine::GetGraphicEngine()->fogDensity;
            // Into the zone, as from walking west from the start.
            avenna->GetTransform()->SetWorldPosition(Vec3D(-450.0f, 45.0f, 0.0f));
            return;
        }
        // Until frame 5 hoverStart holds no measured position, and a distance taken from it would
        // count as movement.
        if (frame < placedAt)
            return;
        // The largest distance seen is kept, since a circling butterfly can be back near its start
        // on the last frame.
        hoverMoved = std::max(hoverMoved, (hover->GetTransform()->GetWorldPosition() - hoverStart).magnitude());
        // One butterfly coming near enough on one frame settles this. Without the lantern the
        // value stays at 1e9 and the check fails.
        if (GameObject* lantern = GameObject::Find("SwingNode 1"))
            for (const GuideManager::Boid& boid : manager->guideTrail)
                nearestToLantern = std::min(
                    nearestToLantern,
                    (boid.go->GetTransform()->GetWorldPosition() - lantern->GetTransform()->GetWorldPosition()).magnitude());
        // Frames 11 to 39: a few frames after the move into the zone and before Space goes down,
        // so what is seen here is the dialogue playing unskipped.
        if (frame > placedAt + 5 && frame < skipFrom)
        {
            // Both must hold on the same frame; once seen together the flag stays set.
            playedWithWalkOnly = playedWithWalkOnly || (zone->playing && controller->walkOnly);
            // The text and the dissolve are tested on the same renderer, so a line that has its
            // text but is still fully dissolved at 1 does not count as shown.
            for (const auto& [item, renderer] : zone->activeLines)
                lineShown = lineShown || (renderer->text == "Welcome to Quillmere." && renderer->dissolve < 1.0f);
            fogMoved = fogMoved || GraphicEngine::GetGraphicEngine()->fogDensity != fogAtStart;
        }
        // Pressed on frame 40 alone, then Held on 41 to 101: one key press that lasts 62 frames.
        if (frame >= skipFrom && frame < skipTo)
            Input::SetKeyState(KeyCode::Space, frame == skipFrom ? KeyState::Pressed : KeyState::Held);
        if (frame == skipTo)
            Input::SetKeyState(KeyCode::Space, KeyState::Up);
        // From frame 105 on these are assigned anew each frame, not latched, so the last frame
        // decides: the dialogue must have ended and must stay ended.
        if (frame > skipTo + 2)
        {
            endedAfterSkip = !zone->playing && zone->lineCounter == 0 && zone->activeLines.empty();
            walkOnlyAfterEnd = controller->walkOnly;
        }
    });
    EXPECT_TRUE(played);
    ASSERT_EQ(frame, limit) << "the hub lacks its player, its guides or its dialogue zone";

    EXPECT_EQ(butterflies, 15u);
    EXPECT_EQ(activeAtStart, 15u) << "the floor is under every start point";
    EXPECT_TRUE(flying);
    EXPECT_GT(lowestStart, 0.0f) << "on the floor, not in it";
    EXPECT_LT(highestStart, 200.0f) << "on the floor, not high in the air";
    EXPECT_LT(nearestToLantern, 600.0f) << "the swarm reached the first lantern";
    EXPECT_EQ(flockSize, 6u);
    EXPECT_GT(hoverMoved, 1.0f) << "the hovering butterfly circles";
    EXPECT_EQ(sceneLines, 3u);
    EXPECT_TRUE(playedWithWalkOnly);
    EXPECT_TRUE(lineShown) << "the first line shows";
    EXPECT_TRUE(fogMoved) << "the fog eases toward the dialogue look";
    EXPECT_TRUE(endedAfterSkip);
    EXPECT_FALSE(walkOnlyAfterEnd);
    // An error entry from anywhere in the program fails the test, and its text is printed with the
    // failure.
    for (const auto& [id, entry] : Debug::logIDList)
        EXPECT_NE(entry.type, Debug::Error) << entry.text;
}
} // namespace
