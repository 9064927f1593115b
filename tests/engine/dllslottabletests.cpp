/*
 * Checks the table of plug-in slots in its three forms: the records read at run time, the traits
 * indexed at compile time, and the block of function pointers itself. Small helpers turn names,
 * ranges or conditions into sets of slot numbers, so that a test compares whole sets and a surplus
 * slot fails as surely as a lacking one. ForEachSlot carries the slot number as a template
 * argument, which the traits need. The first tests pin numbers, names and groups, the next ones
 * bodies, results and stub kinds, and the last ones compare the block with its index view and run
 * the fill. Each test builds its own data, so their order does not matter.
 */
#include "systems/engines/dllslotfill.h"
#include "systems/engines/dllslots.h"

#include "support/recordingblock.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace
{
using recording::RecordingBlock;

// Walks the table from the front and returns the first match, or null when the name is unknown.
// The pointer leads into the table itself, so nobody frees it.
const DLLSlotRecord* FindSlot(std::string_view name)
{
    for (const DLLSlotRecord& record : dllSlotRecords)
        if (record.name == name)
            return &record;
    return nullptr;
}

// The slot numbers of names, each of which must be in the table.
std::set<std::size_t> Numbers(const std::vector<std::string>& names)
{
    std::set<std::size_t> numbers;
    for (const std::string& name : names)
    {
        // An unknown name is reported but does not stop the loop, so one run shows all that are
        // lacking. The set is then short, and the caller's comparison fails as well.
        const DLLSlotRecord* record = FindSlot(name);
        if (record == nullptr)
            ADD_FAILURE() << name << " is not in the slot table";
        else
            numbers.insert(record->number);
    }
    return numbers;
}

// Takes a plain function pointer, so only a lambda without captures fits. That is why the stub
// test below has its own loop in kind, which compares with a parameter.
std::set<std::size_t> SlotsWhere(bool (*keep)(const DLLSlotRecord&))
{
    std::set<std::size_t> numbers;
    for (const DLLSlotRecord& record : dllSlotRecords)
        if (keep(record))
            numbers.insert(record.number);
    return numbers;
}

// Both ends are included: Range(12, 30) holds 19 numbers. A first above last gives an empty set.
std::set<std::size_t> Range(std::size_t first, std::size_t last)
{
    std::set<std::size_t> numbers;
    for (std::size_t k = first; k <= last; ++k)
        numbers.insert(k);
    return numbers;
}

// Left without a definition, so asking for the result of something that is not a function type
// does not compile.
template<typename Function>
struct SlotResult;

// Splits a function type by pattern: bool(PlayerCamera*) gives bool as Type.
template<typename Result, typename... Parameters>
struct SlotResult<Result(Parameters...)>
{
    using Type = Result;
};

// Calls visit.template operator()<k>() for every slot number k.
template<typename Visit>
void ForEachSlot(Visit&& visit)
{
    // The index sequence supplies the numbers 0 to dllSlotCount - 1 as template arguments, and the
    // fold over the comma calls visit for them in rising order. An ordinary loop variable could
    // not be used in DLLSlotTraits<k>.
    [&]<std::size_t... k>(std::index_sequence<k...>) { (visit.template operator()<k>(), ...); }(
        std::make_index_sequence<dllSlotCount>());
}

// [SECTION] Numbers, names and groups

TEST(DLLSlotTableTest, EverySlotHasItsNumberAndOneNameMadeOfItsGroupAndMethod)
{
    // insert reports false in its second part when the name is already there, which is how a
    // duplicate shows.
    std::set<std::string_view> names;
    for (std::size_t k = 0; k < dllSlotRecords.size(); ++k)
    {
        const DLLSlotRecord& record = dllSlotRecords[k];
        SCOPED_TRACE(record.name);
        EXPECT_EQ(record.number, k);
        EXPECT_TRUE(names.insert(record.name).second);
        const std::string group(record.group);
        const std::string method(record.method);
        // A free function leaves its group out of both names: dll_ActivateFade stands for
        // ActivateFade. A method carries it in both: dll_Windzone_Start stands for
        // Windzone::Start.
        if (record.form == DLLSlotForm::Function)
        {
            EXPECT_EQ(record.name, "dll_" + method);
            EXPECT_EQ(record.functionName, method);
        }
        else
        {
            EXPECT_EQ(record.name, "dll_" + group + "_" + method);
            EXPECT_EQ(record.functionName, group + "::" + method);
        }
    }
    EXPECT_EQ(names.size(), 569u);
    // Holds only if the block is the name map followed by 569 pointers with no padding or further
    // member. A slot added to the block alone would change the size and fail here.
    EXPECT_EQ(sizeof(DLLPtrs), sizeof(DLLNameMap) + 569 * sizeof(DLLSlot));
}

TEST(DLLSlotTableTest, GroupsBeginWhereTheBlockOrderPutsThem)
{
    // Each pair is a group's first slot and its name, so a group's length is the distance to the
    // next pair: FreeAudio runs from 12 to 30, 19 slots. The last group, Windzone, runs from 555
    // to 568.
    const std::vector<std::pair<std::size_t, std::string_view>> firsts = {
        {0, "AudioController"},      {12, "FreeAudio"},          {31, "Behaviour"},
        {51, "ButterflyFlock"},      {70, "ButterflyMovement"},  {81, "ButterflySpawn"},
        {102, "ButtonTest"},         {125, "CameraEffects"},     {149, "ChaseFlyerAI"},
        {156, "ChaseLevel"},         {159, "Checkpoint"},        {179, "CinematicSequencer"},
        {184, "ConstPlayerOffset"},  {192, "CreditsController"}, {193, "AvennaAnimController"},
        {204, "AvennaHeadbandSimulator"}, {207, "DialogueLine"}, {215, "DialogueZone"},
        {229, "FreeTest"},           {234, "EmissiveTrigger"},   {246, "Fade"},
        {266, "FreeFade"},           {267, "FallingObject"},     {280, "FirstPersonController"},
        {281, "GuideManager"},       {306, "ImageFade"},         {326, "Level3Cinematics"},
        {329, "LevelEventAnnouncer"}, {330, "LevelEventTrigger"}, {335, "LevelScript"},
        {345, "MainMenu"},           {376, "MenuScripts"},       {383, "MotionRecorder"},
        {384, "Obstacle"},           {398, "ParticleRangeModifier"}, {406, "PauseMenu"},
        {434, "PlayerCamera"},       {467, "PullNode"},          {472, "Settings"},
        {491, "SwingNode"},          {496, "TestBehaviour"},     {516, "ThirdPersonController"},
        {555, "Windzone"},
    };
    // Notes a record only when its group differs from the one before. A group split into two runs
    // would therefore appear twice and break the comparison.
    std::vector<std::pair<std::size_t, std::string_view>> found;
    for (const DLLSlotRecord& record : dllSlotRecords)
        if (found.empty() || found.back().second != record.group)
            found.emplace_back(record.number, record.group);
    EXPECT_EQ(found, firsts);

    // The free functions' runs and the one static method are the slots without a component.
    for (const DLLSlotRecord& record : dllSlotRecords)
    {
        // Three groups begin this way, FreeAudio, FreeTest and FreeFade, with 19, 5 and 1 slots,
        // so 25 slots must have the form Function.
        const bool free = record.group.starts_with("Free");
        EXPECT_EQ(record.form == DLLSlotForm::Function, free) << record.name;
        EXPECT_EQ(record.form == DLLSlotForm::Static, record.name == "dll_AudioController_SetAudioInstancedPaused")
            << record.name;
    }
}

// The constants are tied to literal numbers, so a slot inserted anywhere before one of them shows
// up here. 554 is the last slot before Windzone begins, and 568 is the last of all 569.
TEST(DLLSlotTableTest, NumberConstantsMeetTheGroupEdges)
{
    EXPECT_EQ(dllslot::PlayerCamera_SetCameraMode, 434u);
    EXPECT_EQ(dllslot::PlayerCamera_UpdateCamera, 458u);
    EXPECT_EQ(dllslot::ConstPlayerOffset_OnEnabled, 185u);
    EXPECT_EQ(dllslot::ConstPlayerOffset_Start, 186u);
    EXPECT_EQ(dllslot::ThirdPersonController_OnDestroy, 554u);
    EXPECT_EQ(dllslot::ActivateFade, 266u);
    EXPECT_EQ(dllslot::Windzone_WaitForEndOfFrame, 568u);
    EXPECT_STREQ(DLLSlotTraits<dllslot::PlayerCamera_PlaySpeedlinesBurst>::name, "dll_PlayerCamera_PlaySpeedlinesBurst");
    EXPECT_STREQ(DLLSlotTraits<dllslot::AvennaAnimController_SetAnimationTrack>::functionName,
                 "AvennaAnimController::SetAnimationTrack");
}

// [SECTION] Bodies, results and stubs

TEST(DLLSlotTableTest, BodiesStandWhereThePluginHasThem)
{
    // The two counts add up to 569, the whole table, and the counts per group below add up to the
    // same 220.
    EXPECT_EQ(SlotsWhere([](const DLLSlotRecord& r) { return r.body != DLLSlotBody::Empty; }).size(), 220u);
    EXPECT_EQ(SlotsWhere([](const DLLSlotRecord& r) { return r.body == DLLSlotBody::Empty; }).size(), 349u);

    // Bodies per group, in block order.
    const std::map<std::string_view, int> bodies = {
        {"AudioController", 4},        {"FreeAudio", 19},         {"Behaviour", 1},
        {"ButterflyFlock", 2},         {"ButterflyMovement", 2},  {"ButterflySpawn", 0},
        {"ButtonTest", 20},            {"CameraEffects", 4},      {"ChaseFlyerAI", 3},
        {"ChaseLevel", 2},             {"Checkpoint", 4},         {"CinematicSequencer", 5},
        {"ConstPlayerOffset", 2},      {"CreditsController", 1},  {"AvennaAnimController", 4},
        {"AvennaHeadbandSimulator", 3}, {"DialogueLine", 0},      {"DialogueZone", 7},
        {"FreeTest", 5},               {"EmissiveTrigger", 4},    {"Fade", 2},
        {"FreeFade", 1},               {"FallingObject", 2},      {"FirstPersonController", 1},
        {"GuideManager", 8},           {"ImageFade", 2},          {"Level3Cinematics", 2},
        {"LevelEventAnnouncer", 0},    {"LevelEventTrigger", 4},  {"LevelScript", 5},
        {"MainMenu", 12},              {"MenuScripts", 1},        {"MotionRecorder", 1},
        {"Obstacle", 0},               {"ParticleRangeModifier", 2}, {"PauseMenu", 12},
        {"PlayerCamera", 27},          {"PullNode", 4},           {"Settings", 0},
        {"SwingNode", 4},              {"TestBehaviour", 5},      {"ThirdPersonController", 31},
        {"Windzone", 2},
    };
    // The index operator creates an entry for a group even when it adds 0, so a group without
    // bodies, such as Settings, is compared too and not just left out.
    std::map<std::string_view, int> counted;
    for (const DLLSlotRecord& record : dllSlotRecords)
        counted[record.group] += record.body != DLLSlotBody::Empty ? 1 : 0;
    EXPECT_EQ(counted, bodies);

    for (const char* name : {"dll_Behaviour_Update", "dll_PlayerCamera_DetermineGuideData", "dll_Windzone_Start",
                             "dll_Windzone_Update", "dll_ThirdPersonController_ChangeState", "dll_addObserverFn"})
    {
        // Ends the test on an unknown name, because the next line dereferences the result.
        ASSERT_NE(FindSlot(name), nullptr) << name;
        EXPECT_NE(FindSlot(name)->body, DLLSlotBody::Empty) << name;
    }
}

TEST(DLLSlotTableTest, OnlyTheGuideDataAndTheSubscriptionSelfTestReturnAValue)
{
    std::set<std::size_t> returning;
    // The result type is known only at compile time, so the slots are visited through ForEachSlot
    // and not through the records.
    ForEachSlot([&]<std::size_t k>() {
        if (!std::is_void_v<typename SlotResult<typename DLLSlotTraits<k>::Function>::Type>)
            returning.insert(k);
    });
    EXPECT_EQ(returning, (std::set<std::size_t>{dllslot::addObserverFn, dllslot::PlayerCamera_DetermineGuideData}));
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument in two.
    EXPECT_TRUE((std::is_same_v<DLLSlotTraits<dllslot::PlayerCamera_DetermineGuideData>::Function, bool(PlayerCamera*)>));
    // The enum is taken by reference, which matches the stub kind EnumByAddress that the next test
    // expects for this slot.
    EXPECT_TRUE((std::is_same_v<DLLSlotTraits<dllslot::PullNode_ChangeState>::Function, void(PullNode*, NodeState&)>));
    EXPECT_TRUE((std::is_same_v<DLLSlotTraits<dllslot::AudioController_SetAudioInstancedPaused>::Function, void(bool)>));
    EXPECT_TRUE((std::is_same_v<DLLSlotTraits<dllslot::ActivateFade>::Function, void(int, std::string)>));
}

TEST(DLLSlotTableTest, StubKindsAreTheProgramsOwn)
{
    // No program code calls these.
    std::set<std::size_t> stubless = Range(12, 30);
    // Slots 31 to 34 and 48 belong to Behaviour. The other three are groups of a single slot:
    // FreeFade, FirstPersonController and LevelEventAnnouncer.
    for (std::size_t k : {31, 32, 33, 34, 48, 266, 280, 329})
        stubless.insert(k);
    stubless.merge(Range(129, 134));
    stubless.merge(Range(229, 233));
    // Many of these close their group, such as 178 for Checkpoint and 191 for ConstPlayerOffset,
    // so they move when a group grows.
    for (std::size_t k : {121, 144, 178, 191, 228, 245, 265, 325, 344, 364, 382, 397, 405, 425, 466, 515, 568})
        stubless.insert(k);
    // The lists hold 19, 8, 6, 5 and 17 numbers, 55 together. A number listed twice would vanish
    // in the set, and this count would show it.
    EXPECT_EQ(stubless.size(), 55u);
    EXPECT_EQ(SlotsWhere([](const DLLSlotRecord& r) { return r.stub == DLLStubKind::None; }), stubless);

    // The comparisons made with this are exact in both directions: a slot of the wanted kind that
    // is not listed fails just like a listed slot of another kind.
    const auto kind = [](DLLStubKind wanted) {
        std::set<std::size_t> numbers;
        for (const DLLSlotRecord& record : dllSlotRecords)
            if (record.stub == wanted)
                numbers.insert(record.number);
        return numbers;
    };
    EXPECT_EQ(kind(DLLStubKind::EventCopyGuarded),
              Numbers({"dll_ThirdPersonController_HandleLevelEvent", "dll_GuideManager_HandleLevelEvent",
                       "dll_ChaseFlyerAI_HandleLevelEvent"}));
    EXPECT_EQ(kind(DLLStubKind::EventCopy),
              Numbers({"dll_EmissiveTrigger_ReceiveCollisionEvent", "dll_Level3Cinematics_HandleEvent",
                       "dll_LevelScript_HandleLevelEvent", "dll_ChaseLevel_HandleEvent"}));
    EXPECT_EQ(kind(DLLStubKind::ArgumentCopy),
              Numbers({"dll_PlayerCamera_SetGuideTarget", "dll_PlayerCamera_SetGuideOverride",
                       "dll_PlayerCamera_CalculateXYRotation", "dll_PlayerCamera_PlaySpeedlinesBurst"}));
    EXPECT_EQ(kind(DLLStubKind::ArgumentCopyGuarded),
              Numbers({"dll_ButtonTest_loadLevel", "dll_MainMenu_loadLevel", "dll_MainMenu_playSound",
                       "dll_MainMenu_lerp", "dll_PauseMenu_playSound"}));
    EXPECT_EQ(kind(DLLStubKind::EnumByAddress), Numbers({"dll_PullNode_ChangeState", "dll_SwingNode_ChangeState"}));
    EXPECT_EQ(kind(DLLStubKind::ProgramWork),
              Numbers({"dll_LevelScript_Awake", "dll_LevelScript_OnDestroy", "dll_ImageFade_Awake",
                       "dll_MotionRecorder_Update", "dll_MainMenu_Awake", "dll_MenuScripts_Start",
                       "dll_Settings_Start"}));

    // The two loops collect 31 names: the OnEnabled slots of 20 groups and 11 further methods.
    std::vector<std::string> tail;
    for (const char* group : {"ButterflyFlock", "ButterflySpawn", "ButtonTest", "Checkpoint", "ConstPlayerOffset",
                              "DialogueLine", "DialogueZone", "EmissiveTrigger", "Fade", "FallingObject",
                              "GuideManager", "LevelScript", "MainMenu", "Obstacle", "ParticleRangeModifier",
                              "PauseMenu", "PlayerCamera", "Settings", "TestBehaviour", "Windzone"})
        tail.push_back(std::string("dll_") + group + "_OnEnabled");
    for (const char* name : {"dll_DialogueLine_Play", "dll_DialogueLine_Reset", "dll_DialogueLine_Stop",
                             "dll_DialogueZone_BeginDialogue", "dll_DialogueZone_PauseDialogue",
                             "dll_DialogueZone_EndDialogue", "dll_LevelScript_TransitionToLevel",
                             "dll_ChaseLevel_Awake", "dll_ChaseLevel_Start", "dll_Level3Cinematics_Awake",
                             "dll_Level3Cinematics_Start"})
        tail.push_back(name);
    // The camera's own methods but the four that copy their arguments.
    std::set<std::size_t> tails = Numbers(tail);
    // Using k as an index relies on each record standing at its own number, which the first test
    // checks. The run 434 to 458 has 25 slots, and without the four ArgumentCopy ones 21 remain.
    for (std::size_t k = dllslot::PlayerCamera_SetCameraMode; k <= dllslot::PlayerCamera_UpdateCamera; ++k)
        if (dllSlotRecords[k].stub != DLLStubKind::ArgumentCopy)
            tails.insert(k);
    // Behaviour's default collision hooks, OnApplicationClose, OnDestroy and the wait.
    tails.merge(Range(35, 47));
    // Slot 48 is passed over because it is among the stubless ones above. With that, all of
    // Behaviour's slots, 31 to 50, are accounted for.
    tails.insert(49);
    tails.insert(50);
    // 31 names, 21 camera methods, 13 hooks and these 2 make 67, so an overlap between the sources
    // would show as a smaller count.
    EXPECT_EQ(tails.size(), 67u);
    EXPECT_EQ(kind(DLLStubKind::TailJump), tails);
}

// [SECTION] The block, its index view and the plug-in's fill

TEST(DLLSlotTableTest, MembersNamesAndTheIndexViewAgreeOnEveryPosition)
{
    // The block comes with its slots already filled, and slot k is expected to hold
    // RecorderWord(k).
    RecordingBlock recording;
    DLLPtrs& block = recording.block;
    ForEachSlot([&]<std::size_t k>() {
        const auto typed = block.*DLLSlotTraits<k>::member;
        EXPECT_EQ(reinterpret_cast<DLLSlot>(typed), DLLSlotWord(block, k)) << k;
        EXPECT_EQ(DLLSlotWord(block, k), RecordingBlock::RecorderWord(k)) << k;
        // Equal contents alone would not prove that both views mean the same place, so the
        // addresses are compared too. The casts to const void* are needed because the member's
        // type changes with k.
        EXPECT_EQ(static_cast<const void*>(&(block.*DLLSlotTraits<k>::member)),
                  static_cast<const void*>(DLLSlotAddress(block, k)))
            << k;
    });

    // The size is checked first, so the loop over the records also rules out surplus names. at
    // throws for a name that is lacking, which fails the test instead of adding an entry.
    ASSERT_EQ(block.names.size(), 569u);
    for (const DLLSlotRecord& record : dllSlotRecords)
        EXPECT_EQ(block.names.at(std::string(record.name)), DLLSlotAddress(block, record.number)) << record.name;
    // The map walks in name order, not slot order.
    EXPECT_EQ(block.names.begin()->first, "dll_ActivateFade");
    // Literal numbers check the map independently of the records: 455 lies within the camera's run
    // from 434, and 517 is the second slot of ThirdPersonController.
    EXPECT_EQ(block.names.at("dll_PlayerCamera_PlaySpeedlinesBurst"), DLLSlotAddress(block, 455));
    EXPECT_EQ(block.names.at("dll_ThirdPersonController_ChangeState"), DLLSlotAddress(block, 517));
}

TEST(DLLSlotTableTest, ThePluginsFillGivesEverySlotAnEmptyFunctionOfItsOwnType)
{
    // The braces value-initialise the block, so no slot starts out indeterminate and one that the
    // fill passed over could not match by chance.
    DLLPtrs table{};
    // The bodies are Game's (its tests check them); before them every slot is empty.
    FillDLLSlotsEmpty(table);
    ForEachSlot([&]<std::size_t k>() {
        using Function = typename DLLSlotTraits<k>::Function;
        // Compares with the empty function for precisely this slot's type, so a function of
        // another signature put in by a cast would fail.
        EXPECT_EQ(table.*DLLSlotTraits<k>::member, &EmptySlot<Function>::Call) << k;
    });
    // Slots of one type share their empty function; slots of different types do not.
    EXPECT_EQ(DLLSlotWord(table, dllslot::Fade_Start), DLLSlotWord(table, dllslot::Fade_Update));
    EXPECT_NE(DLLSlotWord(table, dllslot::Fade_Start), DLLSlotWord(table, dllslot::Fade_OnCollisionEnter3D));

    // A real call through a filled slot: the empty function gets the address and leaves the 41
    // alone.
    int value = 41;
    table.dll_test(&value);
    EXPECT_EQ(value, 41);
    // The two slots that return a value give false when empty. Null arguments will do, since the
    // empty function does not use them.
    EXPECT_FALSE(table.dll_PlayerCamera_DetermineGuideData(nullptr));
    EXPECT_FALSE(table.dll_addObserverFn(nullptr, nullptr));
}
} // namespace
