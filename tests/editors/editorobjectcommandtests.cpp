// The object commands: the create family, the delete with its restore, and the selection, each
// run as the editor frame runs tasks and undone and redone through the task system.
#include "editortaskfixture.h"

#include "support/scratchfolder.h"
#include "support/soundfiles.h"
#include "systems/audio/audiosource.h"
#include "systems/editors/editorsystems/editordefaultsystem/editordefaultsystem.h"
#include "systems/engines/assetengine.h"
#include "systems/graphics/camera.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/textrenderer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace editortest;

namespace
{
using Strings = std::vector<std::string>;

// A level "Start" whose root holds A (with A1), B (with B1 and B2) and C, each with a transform.
class ObjectCommandTest : public EditorTaskTest
{
protected:
    // The base fixture is set up first, and the level is built on top of it, so every test starts
    // from the tree Start(A(A1),B(B1,B2),C).
    void SetUp() override
    {
        EditorTaskTest::SetUp();
        level = AddLevel("Start");
        a = Spawn("A");
        Spawn("A1", a);
        b = Spawn("B");
        Spawn("B1", b);
        Spawn("B2", b);
        c = Spawn("C");
        // Cleared last, after the spawns, so a test that finds the mark set knows that its own
        // command set it.
        level->isModified = false;
    }

    // The assets are dropped after the base teardown, so a sound loaded by one test is not still
    // loaded for the next.
    void TearDown() override
    {
        EditorTaskTest::TearDown();
        AssetEngine::UnloadAll();
    }

    // The tree below the level's root as "name(child,child)" lists.
    static std::string Tree(const GameObject* object)
    {
        // A leaf gives its bare name and a parent adds its children in list order, each built by
        // the same call: A holding A1 gives "A(A1)". Comparing the text therefore checks the
        // sibling order as well as who is present.
        std::string text = object->GetName();
        if (object->GetChildrens().empty())
            return text;
        text += "(";
        bool first = true;
        for (const GameObject* child : object->GetChildrens())
        {
            text += (first ? "" : ",") + Tree(child);
            first = false;
        }
        return text + ")";
    }
    std::string Tree() const { return Tree(&level->root); }

    // This is the editor's own list, so assigning to it changes the selection at once, with no
    // task and no undo step.
    std::list<GameObject*>& Selection() { return editor->GetSelection(); }
    // Names are compared where objects may have been rebuilt, since a restored object has a new
    // address but the same name.
    Strings Selected() { return Names(Selection()); }

    // The index counts from 0 and must be below the number of children, because the iterator is
    // dereferenced without a check.
    static GameObject* Child(GameObject* parent, std::size_t index)
    {
        auto it = parent->GetChildrens().begin();
        std::advance(it, index);
        return *it;
    }

    // The frame after the call runs whatever the undo has queued, so the tree can be checked as
    // soon as this returns.
    static void Undo()
    {
        EditorTaskSystem::Undo();
        RunFrame();
    }
    static void Redo()
    {
        EditorTaskSystem::Redo();
        RunFrame();
    }

    // As a member it exists before SetUp and lasts until after TearDown.
    ScratchFolder folder;
    Level* level = nullptr;
    // These three point at the objects made in SetUp. Once a delete has run they dangle, even
    // after its undo, so a test has to fetch the restored object again with Child.
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* c = nullptr;
};
} // namespace

// [SECTION] Create

TEST_F(ObjectCommandTest, ACreateMakesTheLastChildAndTheSelectionAndUndoAndRedoKeepItsPlace)
{
    // Set to A by hand so that the undo has a former selection to bring back, distinct from both
    // the new object and an empty list.
    Selection() = {a};
    EditorDefaultSystem::CreateEmptyGameObject(b);
    // Nothing changes before the frame runs its tasks.
    EXPECT_EQ(Tree(), "Start(A(A1),B(B1,B2),C)");
    RunFrame();
    EXPECT_EQ(Tree(), "Start(A(A1),B(B1,B2,Empty GameObject),C)");
    // B1 and B2 hold places 0 and 1, so the object appended by the command is at 2.
    GameObject* made = Child(b, 2);
    EXPECT_NE(made->GetTransform(), nullptr);
    EXPECT_EQ(made->GetCurrentLevel(), level);
    EXPECT_EQ(Selection(), std::list<GameObject*>{made});
    EXPECT_TRUE(level->isModified);
    ASSERT_EQ(EditorTaskSystem::undoGroups.size(), 1u);
    EXPECT_EQ(EditorTaskSystem::undoGroups.back().front().name, "Create Empty GameObject");
    // The id is copied out because the undo removes the object, after which the pointer can no
    // longer be read.
    const unsigned long long firstId = made->getID();

    // Cleared again so that the check below shows the undo itself marking the level.
    level->isModified = false;
    Undo();
    EXPECT_EQ(Tree(), "Start(A(A1),B(B1,B2),C)");
    EXPECT_EQ(Selection(), std::list<GameObject*>{a});
    EXPECT_TRUE(level->isModified);

    Redo();
    EXPECT_EQ(Tree(), "Start(A(A1),B(B1,B2,Empty GameObject),C)");
    // The redo builds another object in the same place instead of reviving the first one. The
    // pointer has to be fetched again, and the id is expected to differ.
    made = Child(b, 2);
    EXPECT_NE(made->getID(), firstId);
    EXPECT_EQ(Selection(), std::list<GameObject*>{made});
}

// Here the parent is the root itself. The new object lands at index 3, behind A, B and C, and must
// still know which level it belongs to.
TEST_F(ObjectCommandTest, TheCreateMenuMakesObjectsUnderTheLevelsRoot)
{
    EditorDefaultSystem::CreateCameraGameObject(&level->root);
    RunFrame();
    EXPECT_EQ(Tree(), "Start(A(A1),B(B1,B2),C,Camera)");
    EXPECT_EQ(Child(&level->root, 3)->GetCurrentLevel(), level);
    EXPECT_TRUE(level->isModified);
    Undo();
    EXPECT_EQ(Tree(), "Start(A(A1),B(B1,B2),C)");
}

// The command is queued while its parent exists, but runs when the parent has been freed. It must
// then create nothing, neither elsewhere in the tree nor in the selection.
TEST_F(ObjectCommandTest, ACreateUnderAParentGoneByTheRunMakesNothing)
{
    EditorDefaultSystem::CreateEmptyGameObject(c);
    // A task of the same frame removes the parent first.
    EditorTaskSystem::undoGroups.clear();
    // The create is already waiting in the queue, so the removal goes to the front in order to run
    // before it.
    EditorTaskSystem::pendingTasks.push_front({"Remove C", [this] {
                                                   // C leaves the root's list before it is freed;
                                                   // otherwise the list would keep a pointer to a dead
                                                   // object.
                                                   level->GetRootGameObjectList().remove(c);
                                                   delete c;
                                               }});
    RunFrame();
    EXPECT_EQ(Tree(), "Start(A(A1),B(B1,B2))");
    EXPECT_TRUE(Selection().empty());
}

TEST_F(ObjectCommandTest, EachCreateKindNamesItsObjectAndSetsItsComponent)
{
    // The clip has to exist before its case runs, since that case expects the audio source to
    // report the loaded clip's key.
    ASSERT_TRUE(TestSounds::WriteTone("data/sounds/chime.wav", 0.1));
    using Check = std::function<void(GameObject&)>;
    // One run of a create command: the label expected in the undo history, the call itself, the
    // name the object must get, and the checks for its component.
    struct Case
    {
        const char* task;
        std::function<void(GameObject*)> command;
        const char* name;
        // An ASSERT inside such a check leaves only the lambda, so the loop still goes on to the
        // history and selection checks.
        Check check;
    };
    // The expected names show the naming rule. A path gives the file name without folders or
    // extension, so "data/textures/ui/panel.png" becomes "panel", while an empty path gives the
    // name of the kind, such as "Sprite". The empty object has exactly one component, its
    // transform.
    const std::vector<Case> cases = {
        {"Create Empty GameObject", [](GameObject* p) { EditorDefaultSystem::CreateEmptyGameObject(p); },
         "Empty GameObject", [](GameObject& o) { EXPECT_EQ(o.GetAllComponents().size(), 1u); }},
        {"Create Model GameObject", [](GameObject* p) { EditorDefaultSystem::CreateModelGameObject(p, ""); }, "Model",
         [](GameObject& o) {
             ASSERT_NE(o.GetComponent<MeshRenderer>(), nullptr);
             EXPECT_EQ(o.GetComponent<MeshRenderer>()->GetModel(), nullptr);
             EXPECT_EQ(o.GetComponent<MeshRenderer>()->GetModelName(), "");
         }},
        {"Create Model GameObject",
         [](GameObject* p) { EditorDefaultSystem::CreateModelGameObject(p, "data/primitives/Plane.qx"); }, "Plane",
         [](GameObject& o) {
             ASSERT_NE(o.GetComponent<MeshRenderer>(), nullptr);
             // Without a renderer the model is not found; its name is kept for the next save.
             EXPECT_EQ(o.GetComponent<MeshRenderer>()->GetModelName(), "data/primitives/Plane.qx");
         }},
        {"Create Sprite GameObject", [](GameObject* p) { EditorDefaultSystem::CreateSpriteGameObject(p, ""); },
         "Sprite", [](GameObject& o) {
             ASSERT_NE(o.GetComponent<SpriteRenderer2D>(), nullptr);
             EXPECT_EQ(o.GetComponent<SpriteRenderer2D>()->spritePath, "");
         }},
        {"Create Sprite GameObject",
         [](GameObject* p) { EditorDefaultSystem::CreateSpriteGameObject(p, "data/textures/ui/panel.png"); }, "panel",
         [](GameObject& o) {
             ASSERT_NE(o.GetComponent<SpriteRenderer2D>(), nullptr);
             EXPECT_EQ(o.GetComponent<SpriteRenderer2D>()->spritePath, "data/textures/ui/panel.png");
         }},
        {"Create Audio GameObject", [](GameObject* p) { EditorDefaultSystem::CreateAudioGameObject(p, ""); }, "Audio",
         [](GameObject& o) {
             // With an empty path the source reports this fixed text, not an empty string.
             ASSERT_NE(o.GetComponent<AudioSource>(), nullptr);
             EXPECT_EQ(o.GetComponent<AudioSource>()->getClip(), "NO SOUND CLIP!");
         }},
        {"Create Audio GameObject",
         [](GameObject* p) { EditorDefaultSystem::CreateAudioGameObject(p, "data/sounds/chime.wav"); }, "chime",
         [](GameObject& o) {
             ASSERT_NE(o.GetComponent<AudioSource>(), nullptr);
             // The asset engine keys its clips by the path in capitals.
             EXPECT_EQ(o.GetComponent<AudioSource>()->getClip(), "DATA/SOUNDS/CHIME.WAV");
         }},
        {"Create Font GameObject", [](GameObject* p) { EditorDefaultSystem::CreateFontGameObject(p, ""); }, "Font",
         [](GameObject& o) {
             ASSERT_NE(o.GetComponent<TextRenderer>(), nullptr);
             EXPECT_EQ(o.GetComponent<TextRenderer>()->GetFontPath(), "");
         }},
        {"Create Font GameObject",
         [](GameObject* p) { EditorDefaultSystem::CreateFontGameObject(p, "data/fonts/DejaVuSans.ttf"); }, "DejaVuSans",
         [](GameObject& o) {
             ASSERT_NE(o.GetComponent<TextRenderer>(), nullptr);
             EXPECT_EQ(o.GetComponent<TextRenderer>()->GetFontPath(), "data/fonts/DejaVuSans.ttf");
         }},
        {"Create Camera GameObject", [](GameObject* p) { EditorDefaultSystem::CreateCameraGameObject(p); }, "Camera",
         [](GameObject& o) { EXPECT_NE(o.GetComponent<Camera>(), nullptr); }},
        {"Create Light GameObject", [](GameObject* p) { EditorDefaultSystem::CreateLightGameObject(p); }, "Light",
         [](GameObject& o) { EXPECT_NE(o.GetComponent<LightComponent>(), nullptr); }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // The cases are not undone, so A keeps gaining children: the first case takes it from 1 to
        // 2 and the eleventh from 11 to 12. The count is therefore compared with the one just
        // before the command.
        const std::size_t before = a->GetChildrens().size();
        test.command(a);
        RunFrame();
        ASSERT_EQ(a->GetChildrens().size(), before + 1);
        // A create appends, so the newest object is the last child. The ASSERT above makes sure
        // that there is one.
        GameObject* made = a->GetChildrens().back();
        EXPECT_EQ(made->GetName(), test.name);
        EXPECT_NE(made->GetTransform(), nullptr);
        test.check(*made);
        EXPECT_EQ(EditorTaskSystem::undoGroups.back().front().name, test.task);
        EXPECT_EQ(Selection(), std::list<GameObject*>{made});
    }
}

// [SECTION] Delete

TEST_F(ObjectCommandTest, DeletedSiblingsComeBackInTheirPlacesWithTheirChildrenAndTheSelection)
{
    // The selection order, C before A, is the reverse of the tree order, so the undo has to
    // restore the list as it was and cannot rebuild it by walking the tree.
    Selection() = {c, a};
    EditorDefaultSystem::DeleteGameObjects({a, c});
    RunFrame();
    EXPECT_EQ(Tree(), "Start(B(B1,B2))");
    EXPECT_TRUE(level->isModified);
    // Freed objects never stay selected.
    EXPECT_TRUE(Selection().empty());

    // Cleared by hand to show that undoing a delete does not set the mark, whereas undoing a
    // create does.
    level->isModified = false;
    Undo();
    EXPECT_EQ(Tree(), "Start(A(A1),B(B1,B2),C)");
    EXPECT_FALSE(level->isModified);
    EXPECT_EQ(Selected(), (Strings{"C", "A"}));
    // A is first under the root again, but as a new object. Both it and its child must point to
    // the level, so the link is checked at two depths.
    GameObject* restored = Child(&level->root, 0);
    EXPECT_EQ(restored->GetCurrentLevel(), level);
    EXPECT_EQ(Child(restored, 0)->GetCurrentLevel(), level);

    // The second round makes the redo delete the rebuilt objects, which it can only do if it does
    // not rely on the addresses from the first delete.
    Redo();
    EXPECT_EQ(Tree(), "Start(B(B1,B2))");
    Undo();
    EXPECT_EQ(Tree(), "Start(A(A1),B(B1,B2),C)");
}

// Each list goes through delete, undo, redo and undo, and both the remaining tree and the restored
// one must match every time.
TEST_F(ObjectCommandTest, ADeleteTakesExactlyTheListedObjectsInAnyOrderWithOrWithoutTheirDescendants)
{
    struct Case
    {
        const char* title;
        Strings listed;
        const char* afterDelete;
    };
    // In the third case B takes B1 and B2 with it, so naming B1 as well, even twice, changes
    // nothing more. A1 goes on its own and leaves A without children, which gives "Start(A,C)".
    // The root may be listed, but only the other objects are removed.
    const std::vector<Case> cases = {
        {"not in hierarchy order", {"C", "B1", "A"}, "Start(B(B2))"},
        {"an object with its descendant", {"B2", "B"}, "Start(A(A1),C)"},
        {"a descendant, its ancestor and a sibling, one twice", {"B1", "A1", "B", "B1"}, "Start(A,C)"},
        {"the level's root stays", {"Start", "C"}, "Start(A(A1),B(B1,B2))"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.title);
        ResetTasks();
        std::list<GameObject*> listed;
        for (const std::string& name : test.listed)
        {
            // A depth-first search that returns the first object of that name, or null. It is held
            // in a std::function because it calls itself. The lookup is done anew for each case,
            // since the undo of the case before has rebuilt objects.
            std::function<GameObject*(GameObject*)> find = [&](GameObject* object) -> GameObject* {
                if (object->GetName() == name)
                    return object;
                for (GameObject* child : object->GetChildrens())
                    if (GameObject* found = find(child))
                        return found;
                return nullptr;
            };
            // Checked right after the push, so a misspelt name ends the test before a null reaches
            // the command.
            listed.push_back(find(&level->root));
            ASSERT_NE(listed.back(), nullptr) << name;
        }
        EditorDefaultSystem::DeleteGameObjects(listed);
        RunFrame();
        EXPECT_EQ(Tree(), test.afterDelete);
        Undo();
        EXPECT_EQ(Tree(), "Start(A(A1),B(B1,B2),C)");
        Redo();
        EXPECT_EQ(Tree(), test.afterDelete);
        // This last undo leaves the full tree behind, which the next case starts from.
        Undo();
        EXPECT_EQ(Tree(), "Start(A(A1),B(B1,B2),C)");
    }
}

TEST_F(ObjectCommandTest, RestoredObjectsKeepTheLinksBetweenThemAndTheirComponents)
{
    // One component goes on the deleted object and one on its child, so the restore is checked for
    // both the top object and a descendant.
    a->AddComponent<LightComponent>();
    GameObject* lamp = Child(a, 0);
    lamp->AddComponent<MeshRenderer>();
    EditorDefaultSystem::DeleteGameObjects({a});
    RunFrame();
    Undo();
    ASSERT_EQ(Tree(), "Start(A(A1),B(B1,B2),C)");
    GameObject* restored = Child(&level->root, 0);
    ASSERT_NE(restored->GetTransform(), nullptr);
    // The transform can be reached directly and through the component list. Both ways must lead to
    // the same restored component, and that component must point back to its new owner, not to the
    // freed one.
    EXPECT_EQ(restored->GetTransform(), restored->GetComponent<Transform>());
    EXPECT_EQ(restored->GetTransform()->GetGameObject(), restored);
    ASSERT_NE(restored->GetComponent<LightComponent>(), nullptr);
    EXPECT_EQ(restored->GetComponent<LightComponent>()->GetGameObject(), restored);
    GameObject* restoredLamp = Child(restored, 0);
    EXPECT_EQ(restoredLamp->GetTransform(), restoredLamp->GetComponent<Transform>());
    EXPECT_EQ(restoredLamp->GetMeshRenderer(), restoredLamp->GetComponent<MeshRenderer>());
    // The link upwards has to name the rebuilt parent, as the old one no longer exists.
    EXPECT_EQ(restoredLamp->GetParent(), restored);
    // The restored objects are registered under fresh ids.
    EXPECT_EQ(GameObject::GetID(restored->getID()), restored);
    EXPECT_EQ(GameObject::GetID(restoredLamp->getID()), restoredLamp);
    EXPECT_NE(restored->getID(), restoredLamp->getID());
}

// [SECTION] Selection

TEST_F(ObjectCommandTest, SelectObjectTogglesReplacesAndRecordsNothingWithoutAChange)
{
    // One call of SelectObject: the selection before it, the objects and replace flag passed, the
    // names expected afterwards, and whether an undo step is expected.
    struct Case
    {
        const char* title;
        std::list<GameObject*> before;
        std::function<std::list<GameObject*>()> objects;
        bool replace;
        Strings after;
        bool recorded;
    };
    // Without replace, a single object is toggled: from A, B, C a click on B leaves A, C, and from
    // C, A it gives C, A, B. Two objects replace the selection even without the flag. Sets are
    // compared without regard to order, so B, A over A, B changes nothing and keeps the old order.
    const std::vector<Case> cases = {
        {"a plain click replaces", {a, b}, [this] { return std::list<GameObject*>{c}; }, true, {"C"}, true},
        {"a ctrl-click on a selected object removes it, the rest keep their order", {a, b, c},
         [this] { return std::list<GameObject*>{b}; }, false, {"A", "C"}, true},
        {"a ctrl-click on another object appends it", {c, a}, [this] { return std::list<GameObject*>{b}; }, false,
         {"C", "A", "B"}, true},
        {"two objects without replace replace the selection", {a}, [this] { return std::list<GameObject*>{c, b}; },
         false, {"C", "B"}, true},
        {"the same set in another order records nothing", {a, b}, [this] { return std::list<GameObject*>{b, a}; },
         true, {"A", "B"}, false},
        {"an empty list clears the selection", {a, b}, [] { return std::list<GameObject*>{}; }, true, {}, true},
        {"an empty list on an empty selection records nothing", {}, [] { return std::list<GameObject*>{}; }, true, {},
         false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.title);
        ResetTasks();
        Selection() = test.before;
        const Strings before = Selected();
        EditorDefaultSystem::SelectObject(test.objects(), test.replace);
        // The history is checked before the frame runs: the undo step is there as soon as the call
        // returns.
        EXPECT_EQ(EditorTaskSystem::undoGroups.size(), test.recorded ? 1u : 0u);
        RunFrame();
        EXPECT_EQ(Selected(), test.after);
        // With nothing recorded the history is empty, so there is no step to undo.
        if (!test.recorded)
            continue;
        EXPECT_EQ(EditorTaskSystem::undoGroups.back().front().name, "Select Object");
        Undo();
        EXPECT_EQ(Selected(), before);
        Redo();
        EXPECT_EQ(Selected(), test.after);
    }
}

TEST_F(ObjectCommandTest, ASelectionIsFoundAgainByPlaceAfterItsObjectsWereRebuilt)
{
    // The step recorded next goes from B to C, so undoing it later has to select B, which by then
    // is a different object.
    Selection() = {b};
    EditorDefaultSystem::SelectObject({c}, true);
    RunFrame();
    // B is deleted and brought back: the undo selects the object now standing in its place.
    EditorDefaultSystem::DeleteGameObjects({b});
    RunFrame();
    Undo();
    GameObject* newB = Child(&level->root, 1);
    // The old pointer serves only as an address here, to prove that the object was rebuilt.
    ASSERT_NE(newB, b);
    // The first undo took back the delete; this one takes back the selection step, which was
    // recorded while the old B was alive.
    Undo();
    EXPECT_EQ(Selection(), std::list<GameObject*>{newB});
}
