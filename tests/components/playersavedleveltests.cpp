// A level holding each of the player's components, every registered member set away from its
// default through the registry, written by the Serializer and read back: every member returns,
// the hidden run-time state included, and the links into the model, the profile and other files
// come back null for the plug-in's wake to find again.

#include "savedlevelfixture.h"

#include "support/scratchfolder.h"
#include "systems/core/reflection/arraydata.h"
#include "systems/core/reflection/classmemberdata.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/serializer.h"
#include "systems/engines/playerprofile.h"
#include "systems/graphics/model.h"
#include "vesperengines/components/avennaanimcontroller.h"
#include "vesperengines/components/avennaheadbandsimulator.h"
#include "vesperengines/components/cameraeffects.h"
#include "vesperengines/components/constplayeroffset.h"
#include "vesperengines/components/firstpersoncontroller.h"
#include "vesperengines/components/playercamera.h"
#include "vesperengines/components/resetzone.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/components/wallrunnable.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using namespace componenttest;

// The class adds nothing to its base; it gives these tests a suite name of their own.
class PlayerSavedLevelTest : public SavedLevelTest
{
};

// The order matters: members are perturbed, links are set, texts are taken, the level is saved and
// deleted, and only then is the file read. Taking the texts later would read components that no
// longer exist.
TEST_F(PlayerSavedLevelTest, EveryRegisteredMemberReturnsAndOutsideLinksComeBackNull)
{
    Level* saved = Level::CreateDefault("Player");
    GameObject* avenna = NewObject("Avenna");
    GameObject* node = NewObject("SwingNode");
    saved->GetRootGameObjectList().push_back(avenna);
    saved->GetRootGameObjectList().push_back(node);

    int seed = 0;
    // Six components sit on one object and the three markers on the other, so both objects must
    // come back with the right set.
    auto* controller = Perturbed<ThirdPersonController>(avenna, seed);
    auto* animation = Perturbed<AvennaAnimController>(avenna, seed);
    auto* headband = Perturbed<AvennaHeadbandSimulator>(avenna, seed);
    auto* camera = Perturbed<PlayerCamera>(avenna, seed);
    auto* effects = Perturbed<CameraEffects>(avenna, seed);
    auto* offset = Perturbed<ConstPlayerOffset>(avenna, seed);
    node->AddComponent<ResetZone>();
    node->AddComponent<WallRunnable>();
    node->AddComponent<FirstPersonController>();

    // Links: within the file, into a model, to the profile.
    controller->swingNodes = {node};
    // The links are set after Perturbed has run over the members, so these values are the ones
    // that get saved.
    controller->nodeSearchData.node = node;
    camera->player = controller;
    camera->speedlineLife = {0.5f, 1.5f};
    camera->guideData.objReference = node;
    // The root is a local variable outside the level, so the file has nothing that a pointer to it
    // could be resolved to on reading.
    NodeHierarchy modelRoot;
    headband->headbandRoot = &modelRoot;
    headband->headband2Root = &modelRoot;
    // One element is set so that the matrix put into the map on the next line is recognisable and
    // the map is not empty when saved.
    modelRoot.m_extraTransform.m[3] = 7.0f;
    headband->storeOriginalTransforms(modelRoot);
    PlayerProfile profile;
    camera->profile = &profile;
    // Not registered, so it stays behind.
    controller->vibController.duration = 3.0f;

    const auto before = std::make_tuple(Texts(*controller), Texts(*animation), Texts(*headband), Texts(*camera),
                                        Texts(*effects), Texts(*offset));
    // The path is relative, so the folder is made below the current directory before the save
    // tries to open a file in it.
    std::filesystem::create_directories("data/levels");
    ASSERT_TRUE(Serializer::saveLevelToFile(saved, "data/levels/Player.vpl"));
    // The saved level goes before the file is read, so nothing found below can come from the old
    // objects.
    delete saved;

    Level* read = Serializer::createLevelFromFile("data/levels/Player.vpl");
    ASSERT_NE(read, nullptr);
    GameObject* readAvenna = nullptr;
    GameObject* readNode = nullptr;
    // The conditional picks which of the two variables is assigned. Whatever is not called Avenna
    // lands in readNode, which is enough because the test added just one other object.
    for (GameObject* object : read->GetRootGameObjectList())
        (object->GetName() == "Avenna" ? readAvenna : readNode) = object;
    ASSERT_TRUE(readAvenna && readNode);
    auto* readController = readAvenna->GetComponent<ThirdPersonController>();
    auto* readCamera = readAvenna->GetComponent<PlayerCamera>();
    auto* readHeadband = readAvenna->GetComponent<AvennaHeadbandSimulator>();
    // The components are dereferenced from here on, so a missing one has to end the test first.
    ASSERT_TRUE(readController && readCamera && readHeadband);
    ASSERT_TRUE(readAvenna->GetComponent<AvennaAnimController>() && readAvenna->GetComponent<CameraEffects>() &&
                readAvenna->GetComponent<ConstPlayerOffset>());

    // The elements are in the same order as in before, since the comparisons below pair them by
    // position only.
    const auto after = std::make_tuple(
        Texts(*readController), Texts(*readAvenna->GetComponent<AvennaAnimController>()), Texts(*readHeadband),
        Texts(*readCamera), Texts(*readAvenna->GetComponent<CameraEffects>()),
        Texts(*readAvenna->GetComponent<ConstPlayerOffset>()));
    // Pointers are compared on their own below: their texts are addresses.
    auto withoutPointers = [this](std::map<std::string, std::string> texts, const std::type_info& type) {
        // The map is passed by value, so erasing here leaves the texts in before and after intact.
        for (const ClassMemberVarData* variable : ClassOf(type).variables)
            if (variable->type->kind == Pointer)
                texts.erase(variable->name);
        // The variables loop sees only the class's direct members. Pointers inside nested records
        // appear under dotted names and are removed by hand; erasing a name that is absent does
        // nothing, so the same three lines serve all six classes.
        texts.erase("guideData.objReference");
        texts.erase("guideOverrideData.objReference");
        texts.erase("nodeSearchData.node");
        return texts;
    };
    EXPECT_EQ(withoutPointers(std::get<0>(after), typeid(ThirdPersonController)),
              withoutPointers(std::get<0>(before), typeid(ThirdPersonController)));
    EXPECT_EQ(withoutPointers(std::get<1>(after), typeid(AvennaAnimController)),
              withoutPointers(std::get<1>(before), typeid(AvennaAnimController)));
    EXPECT_EQ(withoutPointers(std::get<2>(after), typeid(AvennaHeadbandSimulator)),
              withoutPointers(std::get<2>(before), typeid(AvennaHeadbandSimulator)));
    EXPECT_EQ(withoutPointers(std::get<3>(after), typeid(PlayerCamera)),
              withoutPointers(std::get<3>(before), typeid(PlayerCamera)));
    // The sizes are compared before the filtering, so an entry lost or gained on reading shows
    // even if it would be filtered out.
    EXPECT_EQ(std::get<4>(after).size(), std::get<4>(before).size());
    EXPECT_EQ(withoutPointers(std::get<4>(after), typeid(CameraEffects)),
              withoutPointers(std::get<4>(before), typeid(CameraEffects)));
    EXPECT_EQ(withoutPointers(std::get<5>(after), typeid(ConstPlayerOffset)),
              withoutPointers(std::get<5>(before), typeid(ConstPlayerOffset)));
    // Two empty maps would also compare equal, so this makes sure the controller's comparison had
    // many members to work on.
    EXPECT_GT(std::get<0>(before).size(), 120u);

    // Containers and links within the file come back; links outside it read back null.
    EXPECT_EQ(readController->swingNodes, (std::vector<GameObject*>{readNode}));
    // The expected address is that of the node just read, so the link must have been resolved to
    // the new level's object.
    EXPECT_EQ(readController->nodeSearchData.node, readNode);
    EXPECT_EQ(readCamera->player, readController);
    EXPECT_EQ(readCamera->guideData.objReference, readNode);
    EXPECT_EQ(readCamera->speedlineLife, (std::list<float>{0.5f, 1.5f}));
    // A map's descriptor never changes its count, so a fresh simulator reads back none of the
    // saved matrices; the plug-in's wake stores them again from the model.
    EXPECT_TRUE(readHeadband->originalTransforms.empty());
    EXPECT_EQ(readHeadband->headbandRoot, nullptr);
    EXPECT_EQ(readHeadband->headband2Root, nullptr);
    EXPECT_EQ(readCamera->profile, nullptr);
    // Nothing in this test gave the controller a checkpoint in the level, so there is no object
    // for this link to find.
    EXPECT_EQ(readController->oldCheckpoint, nullptr);
    // The 3 set before saving is gone and the default of 0 is back, because the reader knows only
    // registered members.
    EXPECT_EQ(readController->vibController.duration, 0.0f);
    EXPECT_TRUE(readNode->GetComponent<ResetZone>() && readNode->GetComponent<WallRunnable>() &&
                readNode->GetComponent<FirstPersonController>());
    delete read;
}

// Each marker is serialized twice, once with its own descriptor and once as a plain Behaviour, and
// the two results must name the same attributes.
TEST_F(PlayerSavedLevelTest, TheMarkersWriteNothingBeyondWhatABehaviourWrites)
{
    const ClassData& behaviour = ClassOf(typeid(Behaviour));
    for (const std::type_info* type : {&typeid(ResetZone), &typeid(WallRunnable), &typeid(FirstPersonController)})
    {
        const ClassData& cls = ClassOf(*type);
        // The object is known only as a void pointer, so it has to be made and destroyed through
        // its descriptor, which knows the real type.
        void* marker = cls.create();
        DataObject asItself;
        DataObject asBehaviour;
        ASSERT_TRUE(Serializer::serializeClass(marker, asItself, cls, nullptr));
        // Behaviour's descriptor expects the address of the Behaviour part, which need not equal
        // the marker's own address, so the pointer goes through ToBase first.
        ASSERT_TRUE(Serializer::serializeClass(cls.ToBase(marker, behaviour), asBehaviour, behaviour, nullptr));
        std::set<std::string> own;
        std::set<std::string> base;
        // Only the names are collected; a difference in values alone would not fail this test. The
        // sets also make the order of writing irrelevant.
        for (const auto& [name, value] : asItself.getAttributes())
            own.insert(name);
        for (const auto& [name, value] : asBehaviour.getAttributes())
            base.insert(name);
        EXPECT_EQ(own, base) << cls.name;
        // Children are compared by count, which is enough to catch a marker that writes a nested
        // record of its own.
        EXPECT_EQ(asItself.getChildren().size(), asBehaviour.getChildren().size()) << cls.name;
        cls.destroy(marker);
    }
}
} // namespace
