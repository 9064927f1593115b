// The shipped hub's level flow as a player meets it: the course's pieces found where the
// behaviours look for them, and the end trigger's loading screen into Kite, which is then seen
// with its player on the floor. The built data set and Game on the real platform layer under Xvfb.

#include "programfixture.h"
#include "windowframe.h"

#include "support/displaydrivers.h"
#include "systems/graphics/camera.h"
#include "systems/input/input.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/components/checkpoint.h"
#include "vesperengines/components/imagefade.h"
#include "vesperengines/components/leveleventtrigger.h"
#include "vesperengines/components/levelscript.h"
#include "vesperengines/components/obstacle.h"
#include "vesperengines/components/resetzone.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/textrenderer.h"
#include "vesperengines/components/windzone.h"
#include "vesperengines/transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace programtest;
using Step = VesperEngine::Step;

// The hub's pieces that the level flow looks up, each with whether it was found.
std::vector<std::pair<std::string, bool>> HubPieces()
{
    // Each lookup guards the one before it, so a missing object gives an entry marked false rather
    // than a null dereference, and the test can name every missing piece in one run.
    std::vector<std::pair<std::string, bool>> pieces;
    GameObject* canvas = GameObject::Find("GameCanvas");
    GameObject* splash = canvas != nullptr ? canvas->FindInChildren("Splash", false) : nullptr;
    pieces.emplace_back("splash sprite", splash != nullptr && splash->GetComponent<SpriteRenderer2D>() != nullptr);
    GameObject* loading = GameObject::Find("LoadingFade");
    ImageFade* fade = loading != nullptr ? loading->GetComponent<ImageFade>() : nullptr;
    pieces.emplace_back("loading fade and its sprite", fade != nullptr && fade->sRend != nullptr);
    for (const char* name : {"Checkpoint1", "Checkpoint2"})
    {
        GameObject* object = GameObject::Find(name);
        Checkpoint* c = object != nullptr ? object->GetComponent<Checkpoint>() : nullptr;
        // Having the component is not enough: the references it works with must be set too, or the
        // checkpoint counts as not found.
        pieces.emplace_back(name, c != nullptr && c->referenceRotation != nullptr && c->audioSrc != nullptr &&
                                      c->mesh != nullptr && c->pillar1_Mesh != nullptr && c->pillar4_Mesh != nullptr);
    }
    for (const char* name : {"Area1", "Area2", "Area3", "Area4", "Low", "Mid", "High"})
        pieces.emplace_back(name, GameObject::Find(name) != nullptr);
    GameObject* pit = GameObject::Find("Pit");
    pieces.emplace_back("pit", pit != nullptr && pit->GetComponent<ResetZone>() != nullptr);
    GameObject* spikes = GameObject::Find("Spikes");
    pieces.emplace_back("spikes", spikes != nullptr && spikes->GetComponent<Obstacle>() != nullptr);
    GameObject* shaft = GameObject::Find("WindShaft");
    // The shaft must also point upwards: for a unit forward vector, y above 0.99 leaves a tilt of
    // at most about 8 degrees from the vertical.
    pieces.emplace_back("wind shaft", shaft != nullptr && shaft->GetComponent<Windzone>() != nullptr &&
                                          shaft->GetTransform()->GetForwardVector().y > 0.99f);
    LevelScript* script = LevelScript::GetCurrentLevelScript();
    GameObject* end = script != nullptr ? script->GetGameObject()->FindInChildren("EndTrigger", false) : nullptr;
    // The event name must match in full, the letters before the path included.
    pieces.emplace_back("end trigger", end != nullptr && end->GetComponent<LevelEventTrigger>() != nullptr &&
                                           end->GetComponent<LevelEventTrigger>()->eventName ==
                                               "CLdata/levels/Kite.vpl");
    return pieces;
}

class LevelFlowViewTest : public ShippedHubTest
{
};

TEST_F(LevelFlowViewTest, TheHubsEndShowsNowLoadingAndOpensKiteWithItsPlayerInView)
{
    // These locals outlive the engine: the observer fills them by reference during the run and the
    // checks read them once the engine is gone. They hold copied results and no pointers into a
    // level.
    std::vector<std::pair<std::string, bool>> pieces;
    std::size_t loadingGlyphs = 0;
    bool hubErrorFree = true;
    std::vector<Frame> frames;
    ScreenBox figure;
    // frame counts every input step, loading included, while hubFrames and kiteFrames count only
    // frames rendered with that level loaded.
    int hubFrames = 0, kiteFrames = 0, frame = 0;
    VesperEngine::stepObserver = [&](Step step) {
        if (step == Step::RendererReady)
            KeepDisplayDriversLoaded();
        if (step == Step::FrameInputEarly)
        {
            // A fixed step makes game time follow the frame count, not the speed of the machine.
            Time::GetTime().deltaTime = 1.0f / 60.0f;
            // Ends a run that never gets to Kite: the quit comes on frame 401, about 6.7 s of game
            // time, and the check on the number of pictures then fails instead of the test
            // hanging.
            if (++frame > 400)
                VesperEngine::RequestQuit();
            HoldFocus();
            // This stands ahead of the load check below because the label shows while a level
            // loads. Nothing resets the count, so the last one seen remains after the label has
            // gone.
            for (GameObject* object : GameObject::FindAll("Empty GameObject"))
                if (auto* text = object->GetComponent<TextRenderer>())
                    loadingGlyphs = text->glyphs.size();
        }
        Level* level = GameEngine::gameEngine != nullptr ? GameEngine::gameEngine->currentLevel : nullptr;
        // The observer also runs at steps where there is no engine or level yet, and frames drawn
        // during a load must not count towards either level's twelve.
        if (step != Step::FrameRender || level == nullptr || GameEngine::loadState != 1)
            return;
        // The count moves on only in the hub and equals 12 once, so the pieces are gathered and
        // the player moved a single time.
        if (level->root.GetName() == "hub" && ++hubFrames == 12)
        {
            pieces = HubPieces();
            // Taken before the move, so an error logged later in Kite is not blamed on the hub.
            for (const auto& [id, entry] : Debug::logIDList)
                hubErrorFree = hubErrorFree && entry.type != Debug::Error;
            // Into the end trigger, at rest.
            LevelScript* script = LevelScript::GetCurrentLevelScript();
            GameObject* end = script != nullptr ? script->GetGameObject()->FindInChildren("EndTrigger", false) : nullptr;
            GameObject* avenna = GameObject::Find("Avenna");
            if (end != nullptr)
                avenna->GetTransform()->SetWorldPosition(end->GetTransform()->GetWorldPosition());
            avenna->GetComponent<Rigidbody3D>()->velocity = Vec3D(0.0f, 0.0f, 0.0f);
        }
        // Pictures come from Kite's 12th and 13th frames. The size check prevents a third if
        // another frame renders after the quit request.
        if (level->root.GetName() != "Kite" || ++kiteFrames < 12 || frames.size() == 2)
            return;
        // Read before the model is hidden, so the first picture has the figure and the second, a
        // frame later, does not.
        frames.push_back(ReadWindow());
        GameObject* model = GameObject::Find("CharacterModel");
        if (frames.size() == 1 && model != nullptr)
        {
            const Vec3D feet = model->GetTransform()->GetWorldPosition();
            // With her feet at the origin the box runs from (-25, 0, -25) to (25, 102, 25),
            // projected with the camera matrix left by the frame just read.
            figure = ProjectBox(feet - Vec3D(25.0f, 0.0f, 25.0f), feet + Vec3D(25.0f, 102.0f, 25.0f),
                                Camera::sharedViewProj, frames[0].width, frames[0].height);
            model->SetActive(false);
        }
        if (frames.size() == 2)
            VesperEngine::RequestQuit();
    };
    {
        VesperEngine engine;
        EXPECT_EQ(VesperEngine::Start(*platform), 0);
    }
    // The observer is static and its lambda refers to this test's locals, so it must not outlast
    // them.
    VesperEngine::stepObserver = nullptr;

    // Without this an empty list would pass the loop over the pieces unnoticed.
    ASSERT_FALSE(pieces.empty()) << "the hub did not run";
    EXPECT_TRUE(hubErrorFree);
    EXPECT_FALSE(LogHas(Debug::Message, "lacks")) << "a checkpoint misses a piece";
    for (const auto& [piece, found] : pieces)
        EXPECT_TRUE(found) << piece;
    // One glyph per character, the space and the dots included: 14.
    EXPECT_EQ(loadingGlyphs, std::string("Now Loading...").size()) << "the loading label in the loading font";
    // Fatal, because both pictures are indexed below.
    ASSERT_EQ(frames.size(), 2u) << "Kite was not reached";
    for (const auto& [id, entry] : Debug::logIDList)
        EXPECT_NE(entry.type, Debug::Error) << entry.text;

    const Frame& shown = frames[0];
    const Frame& hidden = frames[1];
    // At 1280 by 720, for example, up to 46080 of the 921600 pixels may be clipped.
    std::size_t clipped = 0;
    const std::size_t pixels = static_cast<std::size_t>(shown.width) * shown.height;
    for (std::size_t i = 0; i < pixels; ++i)
        clipped += shown.ClippedWhite(i) ? 1 : 0;
    EXPECT_LE(static_cast<double>(clipped) / static_cast<double>(pixels), 0.05) << "share of pixels clipped white";
    // A pixel counts only if it changed and lies in the figure's box, so her shadow or other
    // movement elsewhere in the view adds nothing.
    int onFigure = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            if (shown.Differs(hidden, x, y) && figure.Holds(x, y))
                ++onFigure;
    EXPECT_GT(onFigure, 400) << "Kite's player stands in view";
}
} // namespace
