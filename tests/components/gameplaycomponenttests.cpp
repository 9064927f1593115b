#include "systems/engines/vesperengine.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// A gameplay component as a class issue writes one: defaults in its constructor, a member it
// leaves to the zero fill, a link and a member that owns memory.
class BoilerplateProbe : public Behaviour
{
public:
    BoilerplateProbe() { speed = 2.5f; }

    float speed;
    int untouched;
    Behaviour* link = nullptr;
    std::vector<int> owned;

    VESPER_GAMEPLAY_COMPONENT(BoilerplateProbe, "class BoilerplateProbe");
};

int LiveProbes(const VesperEngine& engine)
{
    const auto& records = engine.getMemoryTracker().typeRecords;
    const auto found = records.find("class BoilerplateProbe");
    return found == records.end() ? 0 : found->second.count;
}

TEST(GameplayComponentTest, AllocationZeroFillsRunsTheConstructorAndIsTracked)
{
    VesperEngine engine;
    // Under the sanitizers fresh storage holds a fill pattern: only the zero fill leaves untouched at 0.
    BoilerplateProbe* probe = AllocationFamilyAccess::Allocate<BoilerplateProbe>();
    EXPECT_EQ(probe->untouched, 0);
    EXPECT_EQ(probe->speed, 2.5f);
    EXPECT_TRUE(probe->IsEnabled());
    EXPECT_EQ(LiveProbes(engine), 1);
    AllocationFamilyAccess::Deallocate(probe);
    EXPECT_EQ(LiveProbes(engine), 0);

    // Through the untyped forms the registry keeps, and through the base's virtual destructor.
    void* untyped = AllocationFamilyAccess::AllocateV<BoilerplateProbe>();
    EXPECT_EQ(LiveProbes(engine), 1);
    AllocationFamilyAccess::DeallocateV<BoilerplateProbe>(untyped);
    Behaviour* asBase = AllocationFamilyAccess::Allocate<BoilerplateProbe>();
    delete asBase;
    EXPECT_EQ(LiveProbes(engine), 0);
}

TEST(GameplayComponentTest, CopiesTakeTheBaseAndEveryMemberAndMovesTakeOwnedMemory)
{
    VesperEngine engine;
    BoilerplateProbe* original = AllocationFamilyAccess::Allocate<BoilerplateProbe>();
    original->SetIsEnabled(false);
    original->speed = 9.0f;
    original->untouched = 4;
    original->link = original;
    original->owned = {1, 2, 3};

    BoilerplateProbe* copy = original->clone();
    EXPECT_FALSE(copy->IsEnabled());
    EXPECT_EQ(copy->speed, 9.0f);
    EXPECT_EQ(copy->untouched, 4);
    // A link is copied as a pointer, not its target.
    EXPECT_EQ(copy->link, original);
    EXPECT_EQ(copy->owned, (std::vector<int>{1, 2, 3}));
    EXPECT_NE(copy->owned.data(), original->owned.data());
    EXPECT_EQ(LiveProbes(engine), 2);

    const int* storage = original->owned.data();
    BoilerplateProbe moved(std::move(*original));
    EXPECT_EQ(moved.owned.data(), storage);
    EXPECT_TRUE(original->owned.empty());
    EXPECT_FALSE(moved.IsEnabled());

    BoilerplateProbe assigned;
    assigned = *copy;
    EXPECT_EQ(assigned.owned, copy->owned);
    assigned = std::move(moved);
    EXPECT_EQ(assigned.owned.data(), storage);

    AllocationFamilyAccess::Deallocate(copy);
    AllocationFamilyAccess::Deallocate(original);
}
} // namespace
