/*
 * Checks that objects made through a class's allocation family are counted by the engine's memory
 * tracker under their own class name and leave it when released. Small classes at the top use the
 * family in different settings: below a common root, with private constructors, standing alone,
 * very large, and throwing. The fixture owns an engine, whose tracker the tests read after each
 * way of creating or releasing an object. The last test has no fixture, since it needs the state
 * in which no engine exists.
 */
#include "systems/core/memory/allocationfamily.h"
#include "systems/core/memory/heapcounter.h"
#include "systems/engines/vesperengine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{
// Stands in for the root of the reflected hierarchy: the family's first four virtuals override
// these.
class Root
{
public:
    virtual ~Root() = default;
    virtual Root* allocate() const { return nullptr; }
    virtual void* allocateV() const { return nullptr; }
    virtual Root* clone() const { return nullptr; }
    virtual void* cloneV() const { return nullptr; }
};

class Part : public Root
{
public:
    Part() = default;
    Part(const Part&) = default;
    int value = 5;
    // Has no initializer, so the 0 that the first test reads must come from the storage and not
    // from the constructor.
    int unset;

    VESPER_ALLOCATION_FAMILY(Part, "class Part");
};

// A derived class with a private default constructor and destructor, as components have.
class Renderer : public Part
{
public:
    Renderer(const Renderer&) = default;
    std::string name = "renderer";

private:
    // Private, so a test cannot write new Renderer or delete a Renderer pointer; it goes through
    // AllocationFamilyAccess, the family's members or a Root pointer.
    Renderer() = default;
    ~Renderer() override = default;

    VESPER_ALLOCATION_FAMILY(Renderer, "class Renderer");
};

// Outside the hierarchy: all six virtuals are its own.
struct Loose
{
    double weight = 1.5;

    VESPER_ALLOCATION_FAMILY(Loose, "struct Loose");
};

struct Big
{
    // 65536 bytes, far more than the tracker's bookkeeping for one object, which lets the heap
    // counter test tell the two apart.
    unsigned char bytes[1 << 16];

    VESPER_ALLOCATION_FAMILY(Big, "struct Big");
};

// Read by Fragile's constructor on each construction; a test that sets it has to put it back to
// false, as it outlives the test.
bool throwOnConstruct = false;

class Fragile : public Root
{
public:
    Fragile()
    {
        if (throwOnConstruct)
            throw std::runtime_error("construction failed");
    }
    // Delegates to the default constructor, so a clone throws under the same flag.
    Fragile(const Fragile&) : Fragile() {}

    VESPER_ALLOCATION_FAMILY(Fragile, "class Fragile");
};

class AllocationFamilyTest : public ::testing::Test
{
protected:
    VesperEngine engine;

    // Gives 0 both for a record that is missing and for one that has dropped to zero, and does not
    // insert. Tests that must tell these apart look at typeRecords directly.
    int Count(const char* name) const
    {
        const auto& records = engine.getMemoryTracker().typeRecords;
        auto found = records.find(name);
        return found == records.end() ? 0 : found->second.count;
    }
};

TEST_F(AllocationFamilyTest, AllocateGivesATrackedZeroFilledDefaultObject)
{
    Part* part = AllocationFamilyAccess::Allocate<Part>();
    EXPECT_EQ(part->value, 5);
    EXPECT_EQ(part->unset, 0);
    EXPECT_EQ(Count("class Part"), 1);
    EXPECT_EQ(engine.getMemoryTracker().totalBytes, static_cast<int>(sizeof(Part)));
    AllocationFamilyAccess::Deallocate(part);
    EXPECT_EQ(Count("class Part"), 0);
    EXPECT_EQ(engine.getMemoryTracker().totalBytes, 0);
}

TEST_F(AllocationFamilyTest, EveryCreationPathTracksItsExactClass)
{
    // Lives on the stack and so adds nothing to the counts below.
    Part prototype;
    Renderer* renderer = static_cast<Renderer*>(AllocationFamilyAccess::AllocateV<Renderer>());
    struct Case
    {
        const char* name;
        Root* object;
        const char* className;
    };
    // The untyped results are cast back to the class they were made as before they convert to
    // Root*, since a void* carries no type for that conversion to work from.
    const Case cases[] = {
        {"AllocateV", static_cast<Part*>(AllocationFamilyAccess::AllocateV<Part>()), "class Part"},
        {"allocate", prototype.allocate(), "class Part"},
        {"allocateV", static_cast<Part*>(prototype.allocateV()), "class Part"},
        {"allocate through the root", static_cast<const Root&>(*renderer).allocate(), "class Renderer"},
        {"clone through the root", static_cast<const Root&>(*renderer).clone(), "class Renderer"},
        {"cloneV", static_cast<Renderer*>(renderer->cloneV()), "class Renderer"},
    };
    // Three Part objects come from AllocateV, allocate and allocateV. The four Renderer objects
    // are the one made first plus allocate, clone and cloneV.
    EXPECT_EQ(Count("class Part"), 3);
    EXPECT_EQ(Count("class Renderer"), 4);
    for (const Case& c : cases)
    {
        // Read anew in each pass, because the earlier deletes have already lowered it.
        const int before = Count(c.className);
        // Root's virtual destructor makes this pick the operator delete of the object's real
        // class, so the matching record goes down.
        delete c.object;
        EXPECT_EQ(Count(c.className), before - 1) << c.name;
    }
    // The first renderer is not in the table, so it is released by itself.
    AllocationFamilyAccess::DeallocateV<Renderer>(renderer);
    EXPECT_EQ(Count("class Part"), 0);
    EXPECT_EQ(Count("class Renderer"), 0);
    EXPECT_EQ(engine.getMemoryTracker().totalBytes, 0);
}

TEST_F(AllocationFamilyTest, CloneCopiesThroughTheCopyConstructor)
{
    Renderer* original = AllocationFamilyAccess::Allocate<Renderer>();
    original->name = "copied";
    original->value = 9;
    Renderer* copy = original->clone();
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->name, "copied");
    EXPECT_EQ(copy->value, 9);
    EXPECT_EQ(Count("class Renderer"), 2);
    // The object is both the caller and the argument, so it must not be used after this call.
    copy->deallocate(copy);
    original->deallocateV(original);
    EXPECT_EQ(Count("class Renderer"), 0);
}

TEST_F(AllocationFamilyTest, BaseDeallocateUntracksTheDynamicClass)
{
    Renderer* renderer = AllocationFamilyAccess::Allocate<Renderer>();
    const Part& asPart = *renderer;
    asPart.deallocate(renderer);
    EXPECT_EQ(Count("class Renderer"), 0);
    EXPECT_EQ(Count("class Part"), 0);
    // Count would also give 0 for an emptied record; this shows that no record for the base was
    // created at all.
    EXPECT_EQ(engine.getMemoryTracker().typeRecords.count("class Part"), 0u);
}

TEST_F(AllocationFamilyTest, ReleasingNullChangesNothing)
{
    Part part;
    AllocationFamilyAccess::Deallocate<Part>(nullptr);
    AllocationFamilyAccess::DeallocateV<Part>(nullptr);
    part.deallocate(nullptr);
    part.deallocateV(nullptr);
    // Stronger than a count of 0: releasing null must not create a record either.
    EXPECT_TRUE(engine.getMemoryTracker().typeRecords.empty());
    EXPECT_TRUE(engine.getMemoryTracker().liveObjects.empty());
}

TEST_F(AllocationFamilyTest, NewAndDeleteExpressionsGoThroughTheClassOperators)
{
    Part* single = new Part;
    Part* array = new Part[4];
    Part* spare = new (std::nothrow) Part;
    // An array is tracked as one object, whatever its length.
    EXPECT_EQ(Count("class Part"), 3);
    // The array of four adds sizeof(Part) once, like each single object, which gives three sizes
    // and not six.
    EXPECT_EQ(engine.getMemoryTracker().typeRecords.at("class Part").totalSize, static_cast<int>(3 * sizeof(Part)));
    delete[] array;
    delete single;
    delete spare;
    EXPECT_EQ(Count("class Part"), 0);
}

TEST_F(AllocationFamilyTest, ObjectStorageStaysOutOfTheGlobalByteCounter)
{
    // Only the tracker's own bookkeeping reaches the global operators.
    const auto heapBefore = totalHeapBytes.load();
    Big* big = new Big;
    // Were the object's storage counted here, the growth would be at least 65536 bytes.
    EXPECT_LT(totalHeapBytes.load() - heapBefore, static_cast<std::int64_t>(sizeof(Big)));
    EXPECT_EQ(engine.getMemoryTracker().typeRecords.at("struct Big").totalSize, static_cast<int>(sizeof(Big)));
    big->deallocate(big);
}

TEST_F(AllocationFamilyTest, ClassOutsideTheHierarchyHasTheWholeFamily)
{
    Loose* loose = AllocationFamilyAccess::Allocate<Loose>();
    Loose* copy = loose->clone();
    EXPECT_EQ(copy->weight, 1.5);
    void* untyped = loose->allocateV();
    // The original, its clone and the untyped object.
    EXPECT_EQ(Count("struct Loose"), 3);
    loose->deallocateV(untyped);
    loose->deallocate(copy);
    AllocationFamilyAccess::DeallocateV<Loose>(loose);
    EXPECT_EQ(Count("struct Loose"), 0);
}

TEST_F(AllocationFamilyTest, ThrowingConstructorLeavesNothingBehind)
{
    throwOnConstruct = true;
    EXPECT_THROW(AllocationFamilyAccess::Allocate<Fragile>(), std::runtime_error);
    EXPECT_THROW(new Fragile, std::runtime_error);
    // Off for one construction, since clone needs a live object to start from.
    throwOnConstruct = false;
    Fragile* fragile = AllocationFamilyAccess::Allocate<Fragile>();
    throwOnConstruct = true;
    EXPECT_THROW(fragile->clone(), std::runtime_error);
    throwOnConstruct = false;
    // Three constructions failed and one succeeded, so just the live object is counted.
    EXPECT_EQ(Count("class Fragile"), 1);
    fragile->deallocate(fragile);
    EXPECT_EQ(Count("class Fragile"), 0);
    EXPECT_TRUE(engine.getMemoryTracker().liveObjects.empty());
}

TEST(AllocationFamilyWithoutEngineTest, ObjectsMadeWithoutAnEngineAreNotTracked)
{
    // Stops the test if an engine is still registered, since the rest would then show nothing
    // about running without one.
    ASSERT_EQ(VesperEngine::engineInstance, nullptr);
    Part* part = new Part;
    delete part;
    SUCCEED();
}
} // namespace
