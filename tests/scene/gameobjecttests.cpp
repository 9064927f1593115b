/*
 * Checks the scene tree of GameObject: parent and child links, activation, ids, lookup by name,
 * destruction, copying and index paths. The tests build small trees with Spawn, which puts a new
 * object directly below level->root, and compare child names, the hook log or the lists kept by
 * game and level. Destruction takes two steps: GameObject::Destroy queues an object and
 * game->DestroyQueuedObjects does the work. The copying tests also install a services object,
 * because Instantiate returns null without one.
 */
#include "scenefixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace scenetest;

namespace
{
class GameObjectTest : public SceneTest
{
public:
    // Returns the names in list order, so one comparison covers both membership and order. That
    // needs siblings with distinct names, or a swap would go unnoticed.
    std::vector<std::string> ChildNames(const GameObject& parent)
    {
        std::vector<std::string> names;
        for (const GameObject* child : parent.GetChildrens())
            names.push_back(child->GetName());
        return names;
    }
};

TEST_F(GameObjectTest, ANewObjectIsItsOwnActiveParentWithoutId)
{
    GameObject object;
    // "No parent" is expressed by an object pointing at itself, not by null, so a walk up the tree
    // has to stop at an object that is its own parent.
    EXPECT_EQ(object.GetParent(), &object);
    EXPECT_EQ(object.GetName(), "GameObject");
    EXPECT_TRUE(object.GetIsActive());
    // Id 0 means that no id was assigned; construction alone takes none.
    EXPECT_EQ(object.getID(), 0u);
}

TEST_F(GameObjectTest, InstantiateEmptyWakesAnObjectWithTransformBelowTheRoot)
{
    GameObject* first = Spawn("a");
    GameObject* second = Spawn("a");
    EXPECT_NE(first->getID(), 0u);
    // Ids are handed out consecutively, which holds here because nothing takes one between the two
    // spawns.
    EXPECT_EQ(second->getID(), first->getID() + 1);
    EXPECT_NE(first->GetTransform(), nullptr);
    EXPECT_EQ(first->GetParent(), &level->root);
    EXPECT_EQ(first->GetCurrentLevel(), level);
    // Names need not be unique: Find gives the earlier of the two objects, FindAll gives both.
    EXPECT_EQ(GameObject::Find("a"), first);
    EXPECT_EQ(GameObject::FindAll("a").size(), 2u);
    EXPECT_EQ(GameObject::Find("nobody"), nullptr);
    EXPECT_EQ(level->pendingStart.size(), 2u);
}

TEST_F(GameObjectTest, InsertionsPlaceTheChildAsWritten)
{
    GameObject* parent = Spawn("parent");
    GameObject* a = Spawn("a");
    GameObject* b = Spawn("b");
    GameObject* c = Spawn("c");
    GameObject* outsider = Spawn("outsider");
    parent->AddChildren(a);
    parent->AddChildren(b);

    parent->InsertInChildrenAt(0, c);
    EXPECT_EQ(ChildNames(*parent), (std::vector<std::string>{"c", "a", "b"}));
    // c is already a child here. Index 3 is the length of {c, a, b} with c still counted; once c
    // is taken out, {a, b} remains and c goes last.
    parent->InsertInChildrenAt(3, c);
    EXPECT_EQ(ChildNames(*parent), (std::vector<std::string>{"a", "b", "c"}));
    // An index past the end is no error, the child is simply put last.
    parent->InsertInChildrenAt(99, a);
    EXPECT_EQ(ChildNames(*parent), (std::vector<std::string>{"b", "c", "a"}));
    // The first argument is the anchor, the second the child to move. outsider is no child of
    // parent, so Before falls back to the end: {b, c, a} becomes {c, a, b}.
    parent->InsertInChildrenBefore(outsider, b);
    EXPECT_EQ(ChildNames(*parent), (std::vector<std::string>{"c", "a", "b"}));
    parent->InsertInChildrenBefore(a, b);
    EXPECT_EQ(ChildNames(*parent), (std::vector<std::string>{"c", "b", "a"}));
    // With a missing anchor, After falls back to the front, the opposite of Before: {c, b, a}
    // becomes {a, c, b}.
    parent->InsertInChildrenAfter(outsider, a);
    EXPECT_EQ(ChildNames(*parent), (std::vector<std::string>{"a", "c", "b"}));
    parent->InsertInChildrenAfter(a, b);
    EXPECT_EQ(ChildNames(*parent), (std::vector<std::string>{"a", "b", "c"}));
    // c came in through InsertInChildrenAt alone, so this shows that an insertion also sets the
    // parent link.
    EXPECT_EQ(c->GetParent(), parent);
}

TEST_F(GameObjectTest, ReAddingAChildMovesItToTheEndWithoutTouchingItsTransform)
{
    GameObject* parent = Spawn("parent");
    GameObject* a = Spawn("a");
    GameObject* b = Spawn("b");
    parent->AddChildren(a);
    parent->AddChildren(b);
    a->GetTransform()->SetLocalPosition(1.0f, 1.0f, 1.0f);
    // With the parent at x = 5 the local and world positions of a differ, so a re-add that wrote
    // one into the other would change the expected (1, 1, 1).
    parent->GetTransform()->SetWorldPosition(5.0f, 0.0f, 0.0f);
    parent->AddChildren(a);
    EXPECT_EQ(ChildNames(*parent), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(a->GetTransform()->GetLocalPosition(), Vec3D(1.0f, 1.0f, 1.0f));
}

TEST_F(GameObjectTest, AttachingBelowItselfOrADescendantIsRefused)
{
    GameObject* top = Spawn("top");
    GameObject* middle = Spawn("middle");
    GameObject* bottom = Spawn("bottom");
    top->AddChildren(middle);
    middle->AddChildren(bottom);

    // An ancestor, the object itself and null are all refused. Had top gone below bottom, the
    // three would form a ring cut off from the root, and a walk up the parents would not end.
    bottom->AddChildren(top);
    middle->AddChildren(middle);
    bottom->AddChildren(nullptr);
    EXPECT_EQ(top->GetParent(), &level->root);
    EXPECT_EQ(middle->GetParent(), top);
    EXPECT_TRUE(bottom->IsChildOf(top));
    EXPECT_FALSE(top->IsChildOf(bottom));

    // The root is its own parent, so IsChildOf never reports it; the attach must still refuse
    // to put it below one of its own descendants.
    EXPECT_FALSE(bottom->IsChildOf(&level->root));
    bottom->AddChildren(&level->root);
    EXPECT_EQ(level->root.GetParent(), &level->root);
    // An empty child list shows that neither top nor the root was entered on the child side while
    // only the parent link was refused.
    EXPECT_EQ(bottom->GetChildrens().size(), 0u);
}

TEST_F(GameObjectTest, IsChildOfRecursiveWalksUpToButNotIntoTheTopmostObject)
{
    GameObject* top = Spawn("top");
    GameObject* bottom = Spawn("bottom");
    top->AddChildren(bottom);
    // target is the object looked for, node is where the walk up begins. The start itself is
    // compared too, so {bottom, bottom} is true; {bottom, top} begins above bottom and reaches the
    // root without a match.
    struct Case
    {
        const GameObject* target;
        const GameObject* node;
        bool expected;
    };
    const Case cases[] = {
        {bottom, bottom, true},
        {top, bottom, true},
        {bottom, top, false},
        // The walk ends at the root before comparing it, also when the root is the node itself.
        {&level->root, bottom, false},
        {&level->root, &level->root, false},
        {nullptr, bottom, false},
    };
    // All rows share one expectation, so the streamed text tells which one failed. The null check
    // is for the row without a target.
    for (const Case& c : cases)
        EXPECT_EQ(GameObject::IsChildOfRecursive(c.target, c.node), c.expected)
            << (c.target != nullptr ? c.target->GetName() : "null") << " from " << c.node->GetName();
}

TEST_F(GameObjectTest, SetParentWithNullWarnsAndChangesNothing)
{
    GameObject* object = Spawn("a");
    object->SetParent(nullptr);
    EXPECT_EQ(object->GetParent(), &level->root);
    EXPECT_EQ(LastLogText(), "SetParent null, Did you mean AddToCurrentLevel()?");
    EXPECT_EQ(Debug::logList.front()->type, Debug::Warning);
}

TEST_F(GameObjectTest, FindInChildrenSearchesEachSubtreeBeforeTheNextChild)
{
    GameObject* parent = Spawn("parent");
    GameObject* first = Spawn("first");
    GameObject* deep = Spawn("x");
    GameObject* second = Spawn("x");
    parent->AddChildren(first);
    parent->AddChildren(second);
    first->AddChildren(deep);
    // Both "x" objects lie below parent. The flat search sees only first and second; the recursive
    // one goes down into first and meets deep before it gets to second.
    EXPECT_EQ(parent->FindInChildren("x", false), second);
    EXPECT_EQ(parent->FindInChildren("x", true), deep);
    EXPECT_EQ(parent->FindInChildren("y", true), nullptr);
}

TEST_F(GameObjectTest, ActivationFollowsTheAncestorsAndRunsOnlyTheOwnEnableHooks)
{
    GameObject* parent = Spawn("parent");
    GameObject* child = Spawn("child");
    child->SetParent(parent);
    AddRecorder(*parent, "parent");
    AddRecorder(*child, "child");
    // Cleared after the recorders are attached, so that the log holds only what SetActive causes.
    HookLog().clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->GetActiveInHierachy());
    // Switching off logs nothing, not even for parent itself. The child's own flag is not involved
    // either: it counts as inactive because an ancestor is.
    EXPECT_TRUE(HookLog().empty());
    parent->SetActive(true);
    EXPECT_TRUE(child->GetActiveInHierachy());
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"parent:OnEnabled"}));
    // Setting the state an object already has runs no hook again, so the log stays at one entry.
    parent->SetActive(true);
    EXPECT_EQ(HookLog().size(), 1u);
}

// [SECTION] Ids

TEST_F(GameObjectTest, FreedIdsAreTakenAgainOnlyByInsertion)
{
    GameObject* object = Spawn("a");
    const unsigned long long k = object->getID();
    GameObject::FreeID(k);
    EXPECT_EQ(GameObject::GetID(k), nullptr);
    GameObject other;
    EXPECT_TRUE(GameObject::InsertAtID(&other, k));
    // An id in use is not taken over: k belongs to other since the line before, so this call fails
    // and leaves it there.
    EXPECT_FALSE(GameObject::InsertAtID(object, k));
    EXPECT_EQ(GameObject::AssignNewID(object), k + 1);
    // Inserting at 40 also moves the counter, so the next assigned id is 41 and not k + 2; the gap
    // below 40 is not filled.
    EXPECT_TRUE(GameObject::InsertAtID(object, 40));
    EXPECT_EQ(GameObject::AssignNewID(&other), 41u);
    GameObject::FreeID(k);
}

// [SECTION] Name index

TEST_F(GameObjectTest, FindNeverReturnsADestroyedObjectAfterARename)
{
    GameObject* renamedBySetter = Spawn("old");
    GameObject* renamedInPlace = Spawn("old2");
    renamedBySetter->SetName("new");
    EXPECT_EQ(GameObject::Find("new"), renamedBySetter);
    EXPECT_EQ(GameObject::Find("old"), nullptr);
    // The editor and the plug-in write the member itself, past the setter.
    const_cast<std::string&>(renamedInPlace->GetName()) = "other";

    GameObject::Destroy(renamedBySetter);
    GameObject::Destroy(renamedInPlace);
    game->DestroyQueuedObjects();
    EXPECT_EQ(GameObject::Find("new"), nullptr);
    EXPECT_EQ(GameObject::Find("old2"), nullptr);
    // Finding nothing under two names could still miss a leftover under a third, so the whole
    // index has to be empty.
    EXPECT_TRUE(game->objectsByName.empty());
}

// [SECTION] Destruction

TEST_F(GameObjectTest, DestroyRunsChildrenLastToFirstBeforeTheOwnComponents)
{
    GameObject* parent = Spawn("parent");
    GameObject* a = Spawn("a");
    GameObject* b = Spawn("b");
    parent->AddChildren(a);
    parent->AddChildren(b);
    AddRecorder(*parent, "parent");
    AddRecorder(*a, "a");
    AddRecorder(*b, "b");
    HookLog().clear();

    GameObject::Destroy(parent);
    // Queueing the same object twice keeps a single entry; a second one would lead to an object
    // that is already freed.
    GameObject::Destroy(parent);
    EXPECT_EQ(game->destroyList.size(), 1u);
    game->DestroyQueuedObjects();
    // The children go from the back, b before a, and each logs OnDisabled before OnDestroy. When
    // parent's hooks run, those of both children are already done.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"b:OnDisabled", "b:OnDestroy", "a:OnDisabled", "a:OnDestroy",
                                                   "parent:OnDisabled", "parent:OnDestroy"}));
    EXPECT_TRUE(level->root.GetChildrens().empty());
    EXPECT_TRUE(game->componentsByType["class RecordingBehaviour"].empty());
}

TEST_F(GameObjectTest, AChildQueuedBeforeItsParentIsNotReachedAgainOnceFreed)
{
    GameObject* parent = Spawn("parent");
    GameObject* child = Spawn("child");
    GameObject* grandchild = Spawn("grandchild");
    GameObject* bystander = Spawn("bystander");
    parent->AddChildren(child);
    child->AddChildren(grandchild);
    AddRecorder(*grandchild, "grandchild");
    HookLog().clear();

    GameObject::Destroy(grandchild);
    GameObject::Destroy(child);
    // bystander stands between the entries of parent and its descendants, so dropping those while
    // the queue is worked off must not lose an unrelated one. The empty root at the end shows that
    // it was destroyed too.
    GameObject::Destroy(bystander);
    GameObject::Destroy(parent);
    // Newest first: the parent takes child and grandchild with it; the address sanitizer fails
    // the test if either is reached again.
    game->DestroyQueuedObjects();
    EXPECT_TRUE(game->destroyList.empty());
    // grandchild can be reached through its own queue entry and through parent, yet its hooks run
    // once.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"grandchild:OnDisabled", "grandchild:OnDestroy"}));
    EXPECT_TRUE(level->root.GetChildrens().empty());
}

TEST_F(GameObjectTest, DestroyIsIgnoredWhileNoGameRuns)
{
    GameObject* object = Spawn("a");
    // With loadState at 0 Destroy returns without queueing anything.
    GameEngine::loadState = 0;
    GameObject::Destroy(object);
    EXPECT_TRUE(game->destroyList.empty());
}

// [SECTION] Instantiation

class InstantiateTest : public GameObjectTest
{
public:
    void SetUp() override
    {
        GameObjectTest::SetUp();
        // Install receives a pointer, so services has to outlive the copying. As a fixture member
        // it lives as long as the test object.
        SceneServices::Install(&services);
    }

    CopyingServices services;
};

TEST_F(InstantiateTest, TheCopyIsNamedCloneAndEveryObjectOfItGetsItsOwnId)
{
    GameObject* prototype = Spawn("Lantern");
    GameObject* wick = Spawn("Wick");
    wick->SetParent(prototype);
    // Empties pendingStart of the prototype's entries, so that the later check for an empty list
    // shows that Instantiate leaves nothing of the copy waiting.
    level->StartPendingComponents();

    GameObject* copy = GameObject::Instantiate(prototype);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Lantern (Clone)");
    EXPECT_EQ(copy->GetParent(), &level->root);
    ASSERT_EQ(copy->GetChildrens().size(), 1u);
    GameObject* wickCopy = copy->GetChildrens().front();
    // Only the top object of a copy is renamed; those below it keep their names.
    EXPECT_EQ(wickCopy->GetName(), "Wick");
    EXPECT_NE(copy->getID(), prototype->getID());
    EXPECT_NE(wickCopy->getID(), wick->getID());
    // The copy must not take over the registration of its prototype: each of the two ids still
    // leads to its own object.
    EXPECT_EQ(GameObject::GetID(wick->getID()), wick);
    EXPECT_EQ(GameObject::GetID(wickCopy->getID()), wickCopy);
    EXPECT_TRUE(level->pendingStart.empty());
    EXPECT_EQ(GameObject::Instantiate(prototype, "Named")->GetName(), "Named");
}

TEST_F(InstantiateTest, ABehaviourOfTheCopyStartsOnceAfterTheWholeCopyWoke)
{
    GameObject* prototype = Spawn("Lantern");
    AddRecorder(*prototype, "proto");
    HookLog().clear();
    GameObject* copy = GameObject::Instantiate(prototype);
    ASSERT_NE(copy, nullptr);
    // The label is copied with the component, so "proto" stands for the copy's recorder here; the
    // prototype's earlier entries were cleared.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"proto:Awake", "proto:Start", "proto:OnEnabled"}));
}

TEST_F(InstantiateTest, WithoutASerializerNothingIsMade)
{
    SceneServices::Install(nullptr);
    GameObject* prototype = Spawn("Lantern");
    EXPECT_EQ(GameObject::Instantiate(prototype), nullptr);
    EXPECT_EQ(Debug::logList.front()->type, Debug::Error);
    // Only the prototype is below the root, so the failed call left no half-made object.
    EXPECT_EQ(level->root.GetChildrens().size(), 1u);
}

// [SECTION] Hierarchy paths

TEST_F(GameObjectTest, HierarchyPathsNameAnObjectByItsIndices)
{
    GameObject* first = Spawn("first");
    GameObject* second = Spawn("second");
    GameObject* inner = Spawn("inner");
    second->AddChildren(inner);
    (void)first;
    // Read from the top down: second is child 1 of the root because first takes index 0, and inner
    // is child 0 of second. The form with level puts the level's index in front, giving {0, 1, 0}.
    EXPECT_EQ(inner->GetHierarchyInfo(), (std::list<unsigned long long>{1, 0}));
    EXPECT_EQ(inner->GetHierarchyInfoWithLevel(), (std::list<unsigned long long>{0, 1, 0}));
    EXPECT_EQ(GameObject::GetByHierarchyInfoWithLevel({0, 1, 0}), inner);
    // Paths that lead nowhere give null, not the nearest object: the root has no child 2, there is
    // no level 1, and an empty path names no level at all.
    EXPECT_EQ(GameObject::GetByHierarchyInfoWithLevel({0, 2}), nullptr);
    EXPECT_EQ(GameObject::GetByHierarchyInfoWithLevel({1}), nullptr);
    EXPECT_EQ(GameObject::GetByHierarchyInfoWithLevel({}), nullptr);
}
} // namespace
