#include "systems/audio/audiotyperegistration.h"
#include "systems/core/reflection/dialoguetyperegistration.h"
#include "systems/core/reflection/inputtyperegistration.h"
#include "systems/core/reflection/motiontyperegistration.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/core/reflection/scenetyperegistration.h"
#include "systems/editors/editortyperegistration.h"
#include "systems/engines/enginetyperegistration.h"
#include "systems/graphics/2d/canvastyperegistration.h"
#include "systems/graphics/renderertyperegistration.h"
#include "systems/physics/physicstyperegistration.h"

namespace
{
void RegisterArithmeticTypes(RTTISystem& registry)
{
    registry.GetType<char>();
    registry.GetType<unsigned char>();
    registry.GetType<short>();
    registry.GetType<unsigned short>();
    registry.GetType<int>();
    registry.GetType<unsigned int>();
    registry.GetType<long>();
    registry.GetType<unsigned long>();
    registry.GetType<long long>();
    registry.GetType<unsigned long long>();
    registry.GetType<float>();
    registry.GetType<double>();
    registry.GetType<long double>();
}
} // namespace

// The registration table: the arithmetic types first, then the enumerations and the classes with
// their bases and members, each group in its fixed order.
void RTTISystem::RegisterAllTypes(RTTISystem& registry)
{
    RegisterArithmeticTypes(registry);
    SceneTypeRegistration::Register(registry);
    InputTypeRegistration::Register(registry);
    // Audio sources point at rigid bodies: physics registers first.
    PhysicsTypeRegistration::Register(registry);
    AudioTypeRegistration::Register(registry);
    EngineTypeRegistration::Register(registry);
    RendererTypeRegistration::Register(registry);
    CanvasTypeRegistration::Register(registry);
    EditorTypeRegistration::Register(registry);
    // [registration order] the gameplay classes move to their places in the ordered list.
    MotionTypeRegistration::Register(registry);
    DialogueTypeRegistration::Register(registry);
}
