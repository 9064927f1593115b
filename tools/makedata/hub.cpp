// The hub, the first playable level: its course, props, grapple course, guides and opening dialogue.

#include "guideparts.h"
#include "helpers.h"
#include "writers.h"

#include "systems/graphics/font.h"
#include "systems/graphics/pointlight.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/avennaheadbandsimulator.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/butterflyflock.h"
#include "vesperengines/components/butterflymovement.h"
#include "vesperengines/components/dialoguezone.h"
#include "vesperengines/components/emissivetrigger.h"
#include "vesperengines/components/fade.h"
#include "vesperengines/components/fallingobject.h"
#include "vesperengines/components/leveleventtrigger.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/obstacle.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/particlerangemodifier.h"
#include "vesperengines/components/pullnode.h"
#include "vesperengines/components/shaderpair.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/swingnode.h"
#include "vesperengines/components/text3drenderer.h"
#include "vesperengines/components/textrenderer.h"
#include "vesperengines/components/trailrenderer.h"
#include "vesperengines/components/windzone.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace makedata
{
namespace
{
// The top of the hub's high ledge, where the grapple course and the hub end.
constexpr float highLedgeTop = 700.0f;
// The east edge of the grapple platform beyond the gap; the platform, its checkpoint, the pull
// lanterns, the high ledge and the end stand west of it.
constexpr float platformEdge = -3700.0f;

// The hub's course: on the floor beyond x = 0 the music's area and intensity volumes, two
// checkpoints, spikes and a wind shaft that lifts the player; a checkpoint on the way west to
// the lanterns and one on the grapple platform; the pit's reset volume close below everything,
// the fade-in, and on the high ledge at the grapple course's end the trigger that opens Kite.
void AddLevelFlow(Level& level, GameObject& script, GameObject& canvas)
{
    GameObject* music = AddObject(level.root, "MusicZones", Vec3D(0.0f, 0.0f, 0.0f));
    const Vec3D zone(200.0f, 200.0f, 200.0f);
    AddGhostVolume(*music, "Area1", Vec3D(700.0f, 100.0f, -300.0f), zone);
    AddGhostVolume(*music, "Low", Vec3D(700.0f, 100.0f, 300.0f), zone);
    AddGhostVolume(*music, "Area2", Vec3D(1100.0f, 100.0f, -300.0f), zone);
    AddGhostVolume(*music, "Mid", Vec3D(1100.0f, 100.0f, 300.0f), zone);
    AddGhostVolume(*music, "Area3", Vec3D(1500.0f, 100.0f, -300.0f), zone);
    AddGhostVolume(*music, "High", Vec3D(1500.0f, 100.0f, 300.0f), zone);
    AddGhostVolume(*music, "Area4", Vec3D(1800.0f, 100.0f, 0.0f), zone);

    GameObject* course = AddObject(level.root, "Course", Vec3D(0.0f, 0.0f, 0.0f));
    AddCheckpoint(*course, "Checkpoint1", Vec3D(900.0f, 10.0f, 0.0f));
    AddCheckpoint(*course, "Checkpoint2", Vec3D(1500.0f, 10.0f, 900.0f));
    // Facing west, the way the course goes on.
    AddCheckpoint(*course, "Checkpoint3", Vec3D(-1500.0f, 10.0f, 0.0f), 90.0f);
    AddCheckpoint(*course, "Checkpoint4", Vec3D(platformEdge - 200.0f, 10.0f, 0.0f), 90.0f);

    GameObject* spikes = AddModelObject(*course, "Spikes", Vec3D(1200.0f, 15.0f, 600.0f), "data/primitives/Cube.qx",
                                        Vec3D(2.0f, 0.3f, 2.0f));
    auto* spikeBox = spikes->AddComponent<BoxCollider>();
    spikeBox->size = Vec3D(100.0f, 100.0f, 100.0f);
    spikeBox->isGhost = true;
    spikes->AddComponent<Obstacle>();

    // Its forward points up, so the push lifts; the suction holds the player near its axis.
    GameObject* shaft = AddGhostVolume(*course, "WindShaft", Vec3D(1800.0f, 250.0f, 900.0f), Vec3D(500.0f, 500.0f, 500.0f));
    shaft->GetTransform()->SetLocalRotation(Vec3D(-90.0f, 0.0f, 0.0f));
    if (shaft->GetTransform()->GetForwardVector().y < 0.0f)
        shaft->GetTransform()->SetLocalRotation(Vec3D(90.0f, 0.0f, 0.0f));
    // Its push and suction are forces on the player's body, weighed like her own.
    Windzone wind;
    wind.pushStrength = PlayerForce(20000.0f);
    wind.pushTargetMaxVelocity = 900.0f;
    wind.suctionForce = PlayerForce(10.0f);
    wind.applySuction = true;
    shaft->AddComponent(wind);

    AddPit(level.root, "Pit", Vec3D(0.0f, pitDepth, 0.0f), Vec3D(16000.0f, 100.0f, 16000.0f));

    // Stored clear: the fade makes it opaque when the level starts, and an opaque sprite here would
    // cover the whole level in the editor's Scene and Game views, where no fade runs.
    GameObject* fadeIn = AddScreenSprite(canvas, "FadeIn", 0.0f);
    Fade opening;
    opening.onAwake = true;
    opening.fadeIn = true;
    // Short: the hub is seen almost at once.
    opening.fadeTime = 0.15f;
    fadeIn->AddComponent(opening);

    AddLevelTrigger(script, "EndTrigger", std::string("CL") + kiteLevel,
                    Vec3D(platformEdge - 1370.0f, highLedgeTop + 100.0f, 0.0f), Vec3D(320.0f, 200.0f, 600.0f));
    AddBlock(*course, "EndMarker", Vec3D(platformEdge - 1535.0f, highLedgeTop + 150.0f, 0.0f),
             Vec3D(20.0f, 300.0f, 300.0f));
}

// Twelve trails stream up the wind shaft, and a leaf emitter at its foot that the zone sizes to it.
void AddWindShaftTrails(GameObject& shaft)
{
    TrailRenderer trails;
    // Offsets from the shaft's centre that the zone moves; the zone starts them.
    trails.trailObjs.resize(12);
    shaft.AddComponent(trails);
    auto* zone = shaft.GetComponent<Windzone>();
    zone->spawnRangeMin = -0.5f;
    zone->spawnRangeMax = -0.4f;
    zone->killRangeMin = 0.4f;
    zone->killRangeMax = 0.5f;
    zone->respawnDelay = 0.05f;
    zone->maxSizeRangeMin = 4.0f;
    zone->maxSizeRangeMax = 8.0f;
    zone->maxLifetimeRangeMin = 0.15f;
    zone->maxLifetimeRangeMax = 0.35f;
    zone->speedFactor = 0.5f;
    zone->windVariationFactorUp = zone->windVariationFactorRight = 0.15f;
    zone->useColorRange = true;
    zone->startColorMin = Color(0.45f, 0.55f, 0.7f, 1.0f);
    zone->startColorMax = Color(0.7f, 0.8f, 0.95f, 1.0f);

    const Vec3D foot = shaft.GetTransform()->GetWorldPosition() - Vec3D(0.0f, 250.0f, 0.0f);
    GameObject* leaves = AddObjectAtWorld(shaft, "Leaves", foot);
    leaves->GetTransform()->SetWorldRotation(Vec3D(0.0f, 0.0f, 0.0f));
    leaves->GetTransform()->SetWorldScale(Vec3D(1.0f, 1.0f, 1.0f));
    ParticleEmitter emitter;
    emitter.ParticleShape = P_PLANE;
    emitter.particleStartColor[0] = Color(0.45f, 0.65f, 0.2f, 1.0f);
    emitter.particleStartColor[1] = Color(0.6f, 0.5f, 0.2f, 1.0f);
    emitter.particleEndColor[0] = emitter.particleEndColor[1] = Color(0.5f, 0.45f, 0.25f, 0.0f);
    emitter.StartSize = emitter.EndSize = Vec4D(6.0f, 6.0f, 6.0f, 6.0f);
    emitter.MaxParticle = 60;
    emitter.EmissionRate = 30;
    leaves->AddComponent(emitter);
}

// Four platforms in a row off the floor's far edge, over nothing but the pit, that give way.
void AddFallingPlatforms(GameObject& parent)
{
    GameObject* row = AddObject(parent, "FallingPlatforms", Vec3D(0.0f, 0.0f, 0.0f));
    for (int k = 0; k < 4; ++k)
    {
        GameObject* platform = AddBlock(*row, "FallingPlatform " + std::to_string(k + 1),
                                        Vec3D(2150.0f + 250.0f * k, -10.0f, 300.0f), Vec3D(200.0f, 20.0f, 200.0f));
        FallingObject falling;
        falling.timeToFall = 0.6f;
        falling.fallSpeed = 400.0f;
        falling.timeToDisappear = 2.0f;
        platform->AddComponent(falling);
    }
}

// A rune stone whose second material lights up and pulses once the player walks past it.
void AddRuneStone(GameObject& parent)
{
    const Vec3D centre(1300.0f, 60.0f, -600.0f);
    GameObject* rune = AddObject(parent, "RuneStone", centre);
    rune->GetTransform()->SetLocalScale(Vec3D(0.6f, 1.2f, 0.6f));
    AddGlowingCube(*rune);
    rune->AddComponent<BoxCollider>()->size = Vec3D(100.0f, 100.0f, 100.0f);
    EmissiveTrigger glow;
    glow.emissiveTexIndex = 1;
    rune->AddComponent(glow);

    GameObject* box = AddObjectAtWorld(*rune, "TriggerBox", centre + Vec3D(0.0f, 40.0f, 0.0f));
    box->GetTransform()->SetWorldScale(Vec3D(400.0f, 200.0f, 400.0f));
    box->AddComponent<BoxCollider>()->isGhost = true;
    LevelEventTrigger trigger;
    trigger.eventName = "RuneStone";
    box->AddComponent(trigger);
}

// Mist at the wind shaft's foot that thins as the player rises.
void AddShaftMist(GameObject& parent, const Vec3D& foot)
{
    GameObject* mist = AddObject(parent, "ShaftMist", foot);
    ParticleEmitter emitter;
    emitter.ParticleShape = P_PLANE;
    emitter.PlaneWidth = emitter.PlaneHeight = 500.0f;
    emitter.StartSpeed = emitter.EndSpeed = Vec2D(15.0f, 30.0f);
    emitter.LifeTimeRange = Vec2D(3.0f, 5.0f);
    emitter.StartSize = emitter.EndSize = Vec4D(60.0f, 60.0f, 60.0f, 60.0f);
    emitter.particleStartColor[0] = emitter.particleStartColor[1] = Color(0.85f, 0.9f, 1.0f, 0.5f);
    emitter.particleEndColor[0] = emitter.particleEndColor[1] = Color(0.85f, 0.9f, 1.0f, 0.0f);
    emitter.MaxParticle = 40;
    emitter.EmissionRate = 8;
    mist->AddComponent(emitter);
    ParticleRangeModifier thinning;
    thinning.keyToUse = PR_YVAL;
    thinning.minY = 60.0f;
    thinning.maxY = 700.0f;
    thinning.affectAlphaModifier = true;
    thinning.minAlpha = 1.0f;
    thinning.maxAlpha = 0.15f;
    mist->AddComponent(thinning);
}

// The first object named name below parent, depth first; null when none is.
GameObject* FindBelow(GameObject& parent, const std::string& name)
{
    for (GameObject* child : parent.GetChildrens())
    {
        if (child->GetName() == name)
            return child;
        if (GameObject* found = FindBelow(*child, name))
            return found;
    }
    return nullptr;
}

// The headband's two tails, nodes 5 and 15 of the Avenna model, bent by a light breeze and her motion.
void AddHeadband(GameObject& avenna)
{
    GameObject* model = FindBelow(avenna, "CharacterModel");
    if (model == nullptr)
        return;
    AvennaHeadbandSimulator headband;
    headband.rootNodeIndex = 5;
    headband.rootNodeIndex2 = 15;
    headband.windDirection = Vec3D(0.0f, 0.0f, 150.0f);
    model->AddComponent(headband);
}

// The hub's props beside the level flow's course.
void AddWorldProps(Level& level, GameObject& avenna)
{
    GameObject* props = AddObject(level.root, "WorldProps", Vec3D(0.0f, 0.0f, 0.0f));
    if (GameObject* shaft = FindBelow(level.root, "WindShaft"))
        AddWindShaftTrails(*shaft);
    AddFallingPlatforms(*props);
    AddRuneStone(*props);
    AddShaftMist(*props, Vec3D(1800.0f, 20.0f, 900.0f));
    AddHeadband(avenna);
}

// One lantern of class Node at position: the glass with its two materials, the cage, the passive
// emitter, and on the node's own object the burst emitter, a warm light and the hook's source.
template<class Node>
void AddLantern(GameObject& parent, const std::string& name, const Vec3D& position)
{
    // The textures outlive the level: the renderers hold them until the file is written.
    static Texture glassImage, glowImage;
    glassImage.SetFilePath("data/model/Lantern/LanternGlass.png");
    glowImage.SetFilePath("data/model/Lantern/LanternGlow.png");

    GameObject* node = AddObject(parent, name, position);
    GameObject* glass =
        AddModelObject(*node, "LanternLight", Vec3D(), "data/model/Lantern/Lantern.qx", Vec3D(1.0f, 1.0f, 1.0f));
    RegisteredMember<std::vector<ShaderPair>>(*glass->GetComponent<MeshRenderer>(), "mMaterials")
        .push_back(GlowingMaterials(&glassImage, &glowImage, 2.0f));
    AddModelObject(*node, "LanternCage", Vec3D(), "data/model/LanternCage/LanternCage.qx", Vec3D(1.0f, 1.0f, 1.0f));
    AddObject(*node, "PassiveEmitter", Vec3D())->AddComponent<ParticleEmitter>();
    node->AddComponent<ParticleEmitter>();
    auto* light = new PointLight();
    light->lightRad = 300.0f;
    light->m_color = Color(1.0f, 0.8f, 0.45f, 1.0f);
    light->m_intensity = 0.4f;
    AddLight(*node, Point, light);
    // The hook's impact and the reel, once each.
    AudioSource hook;
    hook.loop = false;
    hook.channelGroup = effectsGroup;
    node->AddComponent(hook);
    node->AddComponent<Node>();
}

// Beyond the floor's west edge (x = -2000): a gap of 1700 with three swing lanterns over it, a
// platform beyond, and pull lanterns up to a high ledge at its far end; the reticle's centre
// piece on the game canvas and the player's rope model. The course is crossed as how to play
// tells it: hold the button on a lantern, let go at the swing's forward end, press again on the
// next. The first lantern hangs low, 175 beyond the edge: within its reach and in view ahead
// of her lie the last 250 units of floor on its line, and its rope holds her clear of the edge
// as she swings out. The others stand 700 apart, where the flight from a release at the
// previous one's forward end passes 300 to 400 short of them, and the platform begins 125
// beyond the last, whose swing clears its edge and whose release lands her on it.
void AddGrappleCourse(Level& level, GameObject& canvas, GameObject& avenna)
{
    GameObject* course = AddObject(level.root, "GrappleCourse", Vec3D(0.0f, 0.0f, 0.0f));
    const Vec3D lanterns[] = {Vec3D(-2175.0f, 320.0f, 0.0f), Vec3D(-2875.0f, 380.0f, 0.0f),
                              Vec3D(platformEdge + 125.0f, 380.0f, 0.0f)};
    for (std::size_t i = 0; i < std::size(lanterns); ++i)
        AddLantern<SwingNode>(*course, "SwingNode " + std::to_string(i + 1), lanterns[i]);
    AddBlock(*course, "GrapplePlatform", Vec3D(platformEdge - 775.0f, -50.0f, 0.0f), Vec3D(1550.0f, 100.0f, 1200.0f));
    AddBlock(*course, "HighLedge", Vec3D(platformEdge - 1350.0f, highLedgeTop / 2.0f, 0.0f),
             Vec3D(400.0f, highLedgeTop, 1200.0f));
    // In reach from the platform 350 before it, and far enough on that a landing from the last
    // swing comes down before it; its launch, looking up as far as the camera turns, passes
    // within the second's reach, and the second hangs the player high enough over the ledge's
    // edge for her launch to carry her onto it.
    AddLantern<PullNode>(*course, "PullNode 1", Vec3D(platformEdge - 750.0f, 400.0f, 0.0f));
    AddLantern<PullNode>(*course, "PullNode 2", Vec3D(platformEdge - 1050.0f, 850.0f, 0.0f));

    GameObject* reticle = AddCanvasObject(canvas, "UI", Vec3D(0.0f, 0.0f, 0.0f));
    SpriteRenderer2D sprite;
    sprite.spritePath = "data/images/UI/ui_reticle.png";
    sprite.color = Color(1.0f, 1.0f, 1.0f, 0.0f);
    reticle->AddComponent(sprite);

    for (GameObject* child : avenna.GetChildrens())
        if (child->GetName() == "Rope")
        {
            MeshRenderer shown;
            shown.GetModelName() = "data/model/Rope/Rope.qx";
            child->AddComponent(shown);
        }
}

// The guide swarm that flies the course's lanterns, a flock round a flower and a butterfly
// hovering over the lawn north-west of the start.
void AddButterflies(Level& level)
{
    AddGuideSwarm(level);

    GameObject* flower =
        AddModelObject(level.root, "Flower", Vec3D(-500.0f, 20.0f, 650.0f), "data/primitives/Sphere.qx", Vec3D(0.2f, 0.2f, 0.2f));
    ButterflyFlock flock;
    flock.target = flower;
    flock.num = 6;
    // Slow enough for a flower of this size; the wings keep the program's reference speed.
    flock.speedRange = Vec2D(300.0f, 2000.0f);
    AddObject(level.root, "FlowerFlock", Vec3D(-500.0f, 20.0f, 650.0f))->AddComponent(flock);

    GameObject* hover = AddObject(level.root, "HoveringButterfly", Vec3D(-250.0f, 120.0f, 750.0f));
    ButterflyMovement movement;
    movement.radius = 40.0f;
    movement.speed = 90.0f;
    hover->AddComponent(movement);
    const std::string modelPath = "data/" + std::string(butterflyFolder) + "/Butterfly.qx";
    auto* shown = AddModelObject(*hover, "Butterfly", Vec3D(), modelPath.c_str(), Vec3D(1.0f, 1.0f, 1.0f))
                      ->GetComponent<MeshRenderer>();
    // Dressed as the swarm's butterflies, without their glow.
    RegisteredMember<bool>(*shown, "showBackFaces") = true;
    // The hovering butterfly beats its wings at the pace its flock sets at the start.
    BeatButterflyWings(*shown, 0.2f);
    RegisteredMember<std::vector<ShaderPair>>(*shown, "mMaterials").push_back(ButterflyMaterials(0.0f));
}

// The opening dialogue a few steps west of the start, on the way to the lanterns: its lines in
// 3D text over the zone, high enough to stand clear above her figure and small enough to fit the
// view whole as the camera, held by the gates behind her, follows her in, two voices, a skip
// prompt on the game canvas and four gates that hold the player in the zone while it plays.
void AddOpeningDialogue(Level& level, GameObject& canvas, GameObject& avenna, const fs::path& dataFolder)
{
    // The font outlives the level: the renderers hold it until the file is written.
    static Font lineFont;
    // Saved by its key, the file the game loads it from.
    lineFont.fontName = titleFont;
    // Without a pattern to dissolve by, a line would neither fade nor go once it is over.
    static Texture dissolvePattern;
    dissolvePattern.SetFilePath("data/dialogue/LineDissolve.png");

    const Vec3D centre(-450.0f, 100.0f, 0.0f);
    GameObject* zoneObject = AddGhostVolume(level.root, "OpeningDialogue", centre, Vec3D(300.0f, 200.0f, 400.0f));
    DialogueZone zone;
    zone.sceneFile = "data/dialogue/intro.txt";
    zone.triggeringObj = &avenna;
    zone.noOfLoops = 1;
    zone.playOnTrigger = true;
    zone.dissolveLevelOverTime = false;
    zone.shouldInterpFog = true;
    // Clearer than the hub's own mist near her, so the lines a few hundred units off are not
    // washed out, and misty as far off as before.
    zone.fogFadeTarget = 0.0015f;
    zone.fogClampFadeTarget = 0.5f;
    zone.fogFadeOutTime = 2.0f;
    zone.canSkip = true;

    // Where the views of both ways into the zone meet, low enough to stay in them while the
    // gates hold the camera close behind her: coming from the start it stays at the east gate,
    // 300 east of the lines, which stand 12 to 15 degrees above its eye, well inside the 22
    // degrees the view shows above it; coming off the ledge north-east of the zone, it stays at
    // the north gate, 350 from them, a little to the left of her.
    GameObject* lines = AddObject(level.root, "DialogueLines", Vec3D(-560.0f, 175.0f, 0.0f));
    // Facing east and somewhat north, between those two places of the camera.
    lines->GetTransform()->SetLocalRotation(Vec3D(0.0f, 70.0f, 0.0f));
    // A text's rows start at its object and run on from it: each line's renderer (the zone takes
    // them in turn, one a line) stands half its line's width before the middle, and half its
    // rows after the first above it, so every line is centred where she looks.
    constexpr float lineHeight = 15.0f;
    const std::vector<SceneLine>& scene = IntroLines();
    for (std::size_t i = 0; i < scene.size(); ++i)
    {
        const float width =
            TextWidth(dataFolder / fs::path(titleFont).lexically_relative("data"), scene[i].text, lineHeight) *
            scene[i].scale;
        const float rows = static_cast<float>(std::count(scene[i].text.begin(), scene[i].text.end(), '\n'));
        GameObject* line = AddObject(*lines, "Line " + std::to_string(i + 1),
                                     Vec3D(-width / 2.0f, rows * lineHeight * scene[i].scale / 2.0f, 0.0f));
        Text3DRenderer text;
        text.font = &lineFont;
        text.fontSize = lineHeight;
        // Pale gold, without glow: the sun lights the letters well above the pale misty sky and
        // the walls behind them, and not so far above that the bloom round them fills the gaps
        // between them. The hub's baked light shows the ambient colour as it is.
        text.diffuse = Color(0.88f, 0.8f, 0.58f, 1.0f);
        text.ambient = Color(0.24f, 0.2f, 0.12f, 1.0f);
        text.emissive = 0.0f;
        text.dissolve = 1.0f;
        text.dissolveTexture = &dissolvePattern;
        zone.textRenderers.push_back(static_cast<Text3DRenderer*>(line->AddComponent(text)));
    }
    // Each line's clip is spoken once.
    AudioSource voice;
    voice.loop = false;
    voice.channelGroup = voiceGroup;
    for (int i = 0; i < 2; ++i)
        zone.audioSrcs.push_back(static_cast<AudioSource*>(
            AddObject(*zoneObject, "Voice " + std::to_string(i + 1), Vec3D(0.0f, 0.0f, 0.0f))->AddComponent(voice)));

    const struct
    {
        Vec3D at;
        Vec3D size;
    } gates[] = {
        // Her capsule (radius 20) touches the zone 20 before she is in it: the gates close beyond
        // that, or they would close on her and throw her out of the zone they are to hold her in.
        {Vec3D(-665.0f, 100.0f, 0.0f), Vec3D(20.0f, 200.0f, 530.0f)},
        {Vec3D(-235.0f, 100.0f, 0.0f), Vec3D(20.0f, 200.0f, 530.0f)},
        {Vec3D(-450.0f, 100.0f, 255.0f), Vec3D(450.0f, 200.0f, 20.0f)},
        {Vec3D(-450.0f, 100.0f, -255.0f), Vec3D(450.0f, 200.0f, 20.0f)},
    };
    GameObject* gateHolder = AddObject(level.root, "DialogueGates", Vec3D(0.0f, 0.0f, 0.0f));
    for (const auto& gate : gates)
    {
        GameObject* object = AddObject(*gateHolder, "Gate", gate.at);
        object->GetTransform()->SetLocalScale(gate.size);
        auto* collider = object->AddComponent<BoxCollider>();
        collider->SetIsEnabled(false);
        zone.playerGateColliders.push_back(collider);
    }

    // As large as the menus' lines and low on the screen, below the player's figure.
    GameObject* prompt = AddText(canvas, "SkipPrompt", Vec3D(0.0f, -430.0f, 0.0f), "Hold Space to skip", 56.0f);
    auto* promptText = prompt->GetComponent<TextRenderer>();
    promptText->color = Color(1.0f, 1.0f, 1.0f, 0.0f);
    zone.skipText = promptText;
    zoneObject->AddComponent(zone);
}
} // namespace

// The hub: a lit floor with steps up to a ledge and a wall behind it, the player at the foot of
// the steps, the level's audio on the first level's events, the level script's object and the
// game canvas.
bool WriteHubLevel(const fs::path& dataFolder)
{
    Level* level = Level::CreateDefault("hub");
    GameObject* ground = AddFloor(level->root, Vec3D(0.0f, 0.0f, 0.0f), 2000.0f);
    for (int step = 0; step < 3; ++step)
        AddBlock(*ground, "Step " + std::to_string(step + 1),
                 Vec3D(300.0f, 20.0f + 40.0f * step, 500.0f + 120.0f * step), Vec3D(300.0f, 40.0f + 40.0f * step, 120.0f));
    AddBlock(*ground, "Ledge", Vec3D(300.0f, 80.0f, 1100.0f), Vec3D(600.0f, 160.0f, 600.0f));
    AddBlock(*ground, "Wall", Vec3D(0.0f, 200.0f, 1500.0f), Vec3D(1600.0f, 400.0f, 60.0f));

    // A wall behind the start, nearer than the camera's arm reaches: the arm pulls in before it,
    // still far enough behind her to see her whole.
    AddBlock(*ground, "BackWall", Vec3D(0.0f, 200.0f, -400.0f), Vec3D(1600.0f, 400.0f, 60.0f));

    // Facing the steps: the camera takes the player's turn at start and sits behind her.
    const PlayableParts parts = AddPlayableParts(*level, Vec3D(0.0f, 45.0f, 0.0f), ACLVL_ONE);
    AddLevelFlow(*level, *parts.script, *parts.canvas);
    AddGrappleCourse(*level, *parts.canvas, *parts.avenna);
    AddWorldProps(*level, *parts.avenna);
    AddButterflies(*level);
    AddOpeningDialogue(*level, *parts.canvas, *parts.avenna, dataFolder);

    // A sun whose shadows fall toward the camera, a warm lamp and a little fill, at dusk under a
    // deep blue sky; the default camera's own light is gone with the player's parts above.
    AddPauseMenuAndDusk(*level, *parts.canvas, Color(0.08f, 0.10f, 0.18f, 1.0f));
    return SaveMadeLevel(level, dataFolder, hubLevel);
}
} // namespace makedata
