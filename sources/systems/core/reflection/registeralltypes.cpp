/*
 * Fills the type registry and builds the link table whose address the registry keeps. The class
 * list is first checked at compile time: its ranges must follow one another inside the table, and
 * each position in pluginReads must lie in the range of its class. RegisterAllTypes then expands
 * the same list, opening a class's range with BeginClass, running its block with the shared run
 * and closing it with EndClass. List entries marked as pending take part in the checks but
 * register nothing.
 */
#include "systems/core/reflection/classregistrar.h"
#include "systems/core/reflection/linkpositions.h"
#include "systems/core/reflection/registrationlist.h"
#include "systems/core/reflection/rttisystem.h"

// The class blocks.
#include "systems/audio/audiotyperegistration.h"
#include "systems/core/reflection/dialoguetyperegistration.h"
#include "systems/core/reflection/environmenttyperegistration.h"
#include "systems/core/reflection/inputtyperegistration.h"
#include "systems/core/reflection/leveltyperegistration.h"
#include "systems/core/reflection/menutyperegistration.h"
#include "systems/core/reflection/motiontyperegistration.h"
#include "systems/core/reflection/playertyperegistration.h"
#include "systems/core/reflection/rendercomponenttyperegistration.h"
#include "systems/core/reflection/scenetyperegistration.h"
#include "systems/core/reflection/worldtyperegistration.h"
#include "systems/editors/editortyperegistration.h"
#include "systems/engines/enginetyperegistration.h"
#include "systems/graphics/2d/canvastyperegistration.h"
#include "systems/graphics/modeltyperegistration.h"
#include "systems/graphics/renderertyperegistration.h"
#include "systems/physics/physicstyperegistration.h"

// The enumerations.
#include "systems/core/debug/debug.h"
#include "systems/editors/editorsystems/editordragdropsystem.h"
#include "systems/editors/editorsystems/editorprojectsystem.h"
#include "systems/editors/editorwindows/editorcustomtoolwindow.h"
#include "systems/editors/editorwindows/editorprofilerwindow.h"
#include "systems/editors/editorwindows/editorscenewindow.h"
#include "systems/graphics/animation.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/light.h"
#include "systems/graphics/materials.h"
#include "systems/graphics/shader.h"
#include "systems/input/keycode.h"
#include "vesperengines/components/animationblendcontroller.h"
#include "vesperengines/components/fallingobject.h"
#include "vesperengines/components/gameplayenums.h"
#include "vesperengines/components/guidemanager.h"
#include "vesperengines/components/guidetargetdata.h"
#include "vesperengines/components/interactivewidget.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/panel.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/particleemittervolume.h"
#include "vesperengines/components/rigidbody2d.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/slider.h"
#include "vesperengines/components/textalignment.h"
#include "vesperengines/components/textrenderer.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/events/event.h"
#include "vesperengines/gameobject.h"

#include <cstdlib>
#include <iterator>
#include <memory>
#include <new>
#include <string_view>

namespace
{
// Lets a unique_ptr hold the table while it is being filled. The storage is given back with free,
// so no destructor of EngineLinkTable runs.
struct FreeLinkTable
{
    void operator()(EngineLinkTable* table) const { std::free(table); }
};

// [SECTION] Checks of the list against the positions the plug-in reads

struct ListedClass
{
    // The bytes of a class run from first up to but not including end. The name is the class's
    // spelling in the list, which LiesInItsClass compares as text.
    std::string_view name;
    std::uint32_t first;
    std::uint32_t end;
};

// Serves both kinds of list entry: the trailing dots swallow the block that a registered class
// names and a pending one lacks.
#define VESPER_LISTED_CLASS(Class, first, end, ...) ListedClass{#Class, first, end},
constexpr ListedClass listedClasses[] = {VESPER_REGISTERED_CLASSES(VESPER_LISTED_CLASS, VESPER_LISTED_CLASS)};
#undef VESPER_LISTED_CLASS

// Pending classes count too, so moving a class from pending to registered leaves the number alone,
// while adding or removing an entry means changing it here.
static_assert(std::size(listedClasses) == 200, "the list holds every reflected class");

// After a class that ends at 12, the next may begin anywhere from 12 to 16: 11 would overlap and
// 17 would leave too wide a gap. An empty range, with end equal to first, passes.
constexpr bool RangesFollowOneAnother()
{
    std::uint32_t position = 0;
    for (const ListedClass& listed : listedClasses)
    {
        // At most the one 4-byte gap that an 8-byte first entry may need.
        if (listed.first < position || listed.first > position + 4 || listed.end < listed.first)
            return false;
        position = listed.end;
    }
    // The last range may stop short of the table's end but may not pass it.
    return position <= engineLinkTableSize;
}
static_assert(RangesFollowOneAnother(), "each class's range begins where the previous one ends");

// The first class with a matching name decides. With a range of 16 to 24, an 8-byte entry at 16
// ends at 24 and passes, while one at 20 would end at 28 and fails.
constexpr bool LiesInItsClass(const LinkPosition& read)
{
    for (const ListedClass& listed : listedClasses)
        if (listed.name == read.className)
            return listed.first <= read.byte && read.byte + LinkEntryWidth(read.kind) <= listed.end;
    // A class name that is not in the list fails the check, so a misspelt or removed class stops
    // the build as well.
    return false;
}

constexpr bool EveryReadLiesInItsClass()
{
    for (const LinkPosition& read : LinkPositions::pluginReads)
        if (!LiesInItsClass(read))
            return false;
    return true;
}
static_assert(EveryReadLiesInItsClass(), "every entry the plug-in reads lies inside its class's range");

// Uses the same T for the descriptor and for the typeid key, so the two cannot disagree.
template<typename T>
void RegisterBasicType(RTTISystem& registry)
{
    TypeData* descriptor = registry.GetType<T>();
    registry.RegisterType(typeid(T), descriptor);
}
} // namespace

// The five steps, with nothing else between them: the table, the basic types, the enumerations
// with their enumerators, the classes, and last the table's address.
void RTTISystem::RegisterAllTypes()
{
    // A failed allocation throws, so start-up ends like it does for every other one; a throw
    // later in the procedure frees the table again.
    std::unique_ptr<EngineLinkTable, FreeLinkTable> table(
        static_cast<EngineLinkTable*>(AllocateLinkTableStorage(sizeof(EngineLinkTable))));
    // Starts from a fresh layout before the writer receives it, so a repeated call does not carry
    // over what an earlier one recorded.
    linkLayout = LinkTableLayout{};
    LinkTableWriter writer(*table, linkLayout);
    // Carries the registry and the writer together; every class block gets this same object, and
    // so they all work on one table.
    RegistrationRun run{*this, writer};

    // The fixed types are listed one by one because typeid tells them apart even where they have
    // the same size, as long and long long do on some platforms.
    RegisterBasicType<char>(*this);
    RegisterBasicType<unsigned char>(*this);
    RegisterBasicType<short>(*this);
    RegisterBasicType<unsigned short>(*this);
    RegisterBasicType<int>(*this);
    RegisterBasicType<unsigned int>(*this);
    RegisterBasicType<long>(*this);
    RegisterBasicType<unsigned long>(*this);
    RegisterBasicType<long long>(*this);
    RegisterBasicType<unsigned long long>(*this);
    RegisterBasicType<float>(*this);
    RegisterBasicType<double>(*this);
    RegisterBasicType<long double>(*this);

// An entry Walk with value 2 would first assert at compile time that EnumType::Walk is 2 and then
// add 2 under the name "Walk". A renumbered enumeration therefore stops the build until the list
// agrees. The macro relies on the names EnumType and enumeration from the block around it.
#define VESPER_ADD_ENUMERATOR(Name, value)                                                                    \
    static_assert(static_cast<int>(EnumType::Name) == (value), "the enumerator " #Name " has its listed value"); \
    enumeration->AddValue(value, #Name);
// The braces give each enumeration its own scope, so EnumType and enumeration can be declared
// again for the next one. The data must be made before the enumerators are added to it.
#define VESPER_REGISTER_ENUMERATION(Type, Enumerators)     \
    {                                                      \
        using EnumType = Type;                             \
        EnumData* enumeration = MakeEnumData<EnumType>();  \
        Enumerators(VESPER_ADD_ENUMERATOR)                 \
    }
// Expands to nothing, so a pending enumeration gets no data and its enumerator values are not
// compared either.
#define VESPER_PENDING_ENUMERATION(Type, Enumerators)
    VESPER_REGISTERED_ENUMERATIONS(VESPER_REGISTER_ENUMERATION, VESPER_PENDING_ENUMERATION)
#undef VESPER_PENDING_ENUMERATION
#undef VESPER_REGISTER_ENUMERATION
#undef VESPER_ADD_ENUMERATOR

#define VESPER_REGISTER_CLASS(Class, first, end, Block) \
    writer.BeginClass(#Class, first, end);              \
    Block(run);                                         \
    writer.EndClass();
#define VESPER_PENDING_CLASS(Class, first, end)
    VESPER_REGISTERED_CLASSES(VESPER_REGISTER_CLASS, VESPER_PENDING_CLASS)
#undef VESPER_PENDING_CLASS
#undef VESPER_REGISTER_CLASS

    std::free(linkTable);
    // Ownership passes to the registry only here, after every block has run, so a throw on the way
    // leaves the earlier table in place. Without release the unique_ptr would free the new table
    // on return. Addresses taken from the earlier table are no longer valid after this point.
    linkTable = table.release();
}
