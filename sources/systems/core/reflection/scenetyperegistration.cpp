#include "systems/core/reflection/scenetyperegistration.h"

#include "systems/core/reflection/classregistrar.h"
#include "systems/core/reflection/dataobjecttext.h"
#include "systems/core/reflection/rendercomponenttyperegistration.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/graphics/animation.h"
#include "systems/graphics/mesh.h"
#include "systems/graphics/model.h"
#include "systems/graphics/shader.h"
#include "vesperengines/archetype.h"
#include "vesperengines/asset.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/animationblendcontroller.h"
#include "vesperengines/components/collider2d.h"
#include "vesperengines/components/collider3d.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/rigidbody2d.h"
#include "vesperengines/components/shaderpair.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/component.h"
#include "vesperengines/events/announcer.h"
#include "vesperengines/events/event.h"
#include "vesperengines/events/observer.h"
#include "vesperengines/functionevent.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/primoraclass.h"
#include "vesperengines/transform.h"

VESPER_ENUM_NAME(Vec3D::Direction);

namespace
{
constexpr int Private = AccessPrivate;
constexpr int Protected = AccessProtected;

void RegisterEnumerations(RTTISystem& registry)
{
    EnumData* eventType = registry.MakeEnumData<EventType>();
    const char* eventNames[] = {"none", "keyEvent", "charEvent", "mouseWheelEvent", "mouseMoveEvent", "dblClickEvent",
                                "uiButtonEvent", "uiTextboxEvent", "uiDropdownEvent", "uiRadioButtonEvent",
                                "animatedSpriteEvent", "environmentalAnimationEvent", "pauseEvent", "undoEvent",
                                "subUndoEvent", "updateEvent", "soundEvent", "uiSliderEvent", "uiSliderOnReleaseEvent",
                                "observerDeathEvent", "testEvent", "cameraEvent", "levelEvent"};
    for (int value = 0; value < static_cast<int>(std::size(eventNames)); ++value)
        eventType->AddValue(value, eventNames[value]);

    EnumData* gameObjectType = registry.MakeEnumData<GameObjectType>();
    gameObjectType->AddValue(0, "Static");
    gameObjectType->AddValue(1, "Dynamic");

    EnumData* keyCode = registry.MakeEnumData<KeyCode>();
#define VESPER_REGISTER_KEY_CODE(name, value) keyCode->AddValue(value, #name);
    VESPER_KEY_CODES(VESPER_REGISTER_KEY_CODE)
#undef VESPER_REGISTER_KEY_CODE

    EnumData* keyState = registry.MakeEnumData<KeyState>();
    keyState->AddValue(0, "Held");
    keyState->AddValue(1, "Up");
    keyState->AddValue(2, "Pressed");
    keyState->AddValue(3, "Released");

    registry.MakeEnumData<SoundEvent>()->AddValue(0, "unused");
}

// Records whose only member is their type.
template<typename Record>
void RegisterTypeOnlyRecord(RTTISystem& registry)
{
    RegisterClass<Record>(registry).Variable(&Record::type, "type");
}
} // namespace

// Pointers to classes of other subsystems (lights, renderers, widgets, panels, rigid bodies,
// colliders) and the functions that take or give them join the table with those classes.
void SceneTypeRegistration::Register(RTTISystem& registry)
{
    RegisterEnumerations(registry);
    registry.GetType<Event>();

    RegisterClass<Announcer>(registry)
        .Function<&Announcer::dispatchEvent>("dispatchEvent")
        .Function<&Announcer::removeObserverUponDeath>("removeObserverUponDeath", Protected)
        .Variable(&Announcer::observers, "observers", {Protected, false, false})
        .Variable(&Announcer::dllObservers, "dllObservers", {Protected, false, false});
    RegisterClass<Archetype>(registry)
        .Base<Asset>()
        .Variable(&Archetype::gameObjectList, "gameObjectList", {Private})
        .Variable(&Archetype::data, "data", {Private, true, true, true})
        .Function<&Archetype::AfterFilePathChanged>("AfterFilePathChanged", Private, true)
        .Function<&Archetype::OnLoad>("OnLoad", Private, true)
        .Function<&Archetype::OnUnload>("OnUnload", Private, true)
        .Variable(&Archetype::metaFileId, "metaFileId", {Private});
    RegisterClass<Asset>(registry)
        .Base<PrimoraClass>()
        .Variable(&Asset::filePath, "filePath", {Private})
        .Variable(&Asset::isLoaded, "isLoaded", {Private})
        .Function<&Asset::AfterFilePathChanged>("AfterFilePathChanged")
        .Function<&Asset::OnLoad>("OnLoad")
        .Function<&Asset::OnUnload>("OnUnload");
    RegisterTypeOnlyRecord<BaseEvent>(registry);
    RegisterClass<Behaviour>(registry)
        .Base<Component>()
        .Function<&Behaviour::IsInGameMode>("IsInGameMode", Private)
        .Function<&Behaviour::Awake>("Awake", Protected, true)
        .Function<&Behaviour::OnEnabled>("OnEnabled", Protected, true)
        .Function<&Behaviour::Start>("Start", Protected, true)
        .Function<&Behaviour::Update>("Update", Protected, true)
        .Function<&Behaviour::OnApplicationClose>("OnApplicationClose", Protected, true)
        .Function<&Behaviour::OnDisabled>("OnDisabled", Protected, true)
        .Function<&Behaviour::OnDestroy>("OnDestroy", Protected, true)
        .Function<&Behaviour::WaitForEndOfFrame>("WaitForEndOfFrame", Protected)
        .Function<&Behaviour::IsFullScreen>("IsFullScreen", Protected)
        .Function<&Behaviour::ToggleFullScreen>("ToggleFullScreen", Protected)
        .Function<&Behaviour::IsRestarted>("IsRestarted", Protected);
    RegisterTypeOnlyRecord<CameraEvent>(registry);
    RegisterClass<CharEvent>(registry).Variable(&CharEvent::type, "type").Variable(&CharEvent::charcode, "charcode");
    RegisterClass<ChildObjData>(registry)
        .Variable(&ChildObjData::name, "name")
        .Variable(&ChildObjData::offset, "offset")
        .Variable(&ChildObjData::lengthX, "lengthX")
        .Variable(&ChildObjData::lengthY, "lengthY")
        .Variable(&ChildObjData::lengthZ, "lengthZ");
    RegisterClass<Component>(registry)
        .Base<PrimoraClass>()
        .Variable(&Component::isEnabled, "isEnabled", {Private, false, true})
        .Function<&Component::ComponentOnAwake>("ComponentOnAwake", Private)
        .Function<&Component::ComponentOnEnabled>("ComponentOnEnabled", Private)
        .Function<&Component::ComponentOnDisabled>("ComponentOnDisabled", Private)
        .Function<&Component::ComponentOnDestroy>("ComponentOnDestroy", Private)
        .Function<&Component::IsObjectAnArchetype>("IsObjectAnArchetype", Private)
        .Function<&Component::IsGameRunning>("IsGameRunning", Private)
        .Function<&Component::IsComponentRunning>("IsComponentRunning", Private)
        .Function<&Component::VirtualOnAwake>("VirtualOnAwake", Private, true)
        .Function<&Component::VirtualOnStart>("VirtualOnStart", Private, true)
        .Function<&Component::VirtualOnEnabled>("VirtualOnEnabled", Private, true)
        .Function<&Component::VirtualOnDisabled>("VirtualOnDisabled", Private, true)
        .Function<&Component::VirtualOnDestroy>("VirtualOnDestroy", Private, true)
        .Function<&Component::DebugDraw>("DebugDraw", Private, true)
        .Function<&Component::GetDecoratedName>("GetDecoratedName", Private)
        .Function<&Component::GetName>("GetName")
        .Function<&Component::GetGameObject>("GetGameObject")
        .Function<&Component::SetIsEnabled>("SetIsEnabled")
        .Function<&Component::IsEnabled>("IsEnabled");
    RegisterClass<DoubleClickEvent>(registry)
        .Variable(&DoubleClickEvent::type, "type")
        .Variable(&DoubleClickEvent::button, "button");

    RegisterClass<FunctionEvent>(registry)
        .Base<PrimoraClass>()
        .Variable(&FunctionEvent::b, "b", {Private})
        .Function<&FunctionEvent::onSerialize>("onSerialize", Private)
        .Function<&FunctionEvent::onUnserialize>("onUnserialize", Private);
    // The widgets' event lists.
    registry.GetType<std::vector<FunctionEvent>>();

    auto gameObject = RegisterClass<GameObject>(registry);
    gameObject.Base<PrimoraClass>().Variable(&GameObject::id, "id", {Private, true, true});
    gameObject.Class()->FindVariable("id")->SetTag(true);
    gameObject.Variable(&GameObject::name, "name", {Private})
        .Variable(&GameObject::isActive, "isActive", {Private})
        .Variable(&GameObject::gameObjectType, "gameObjectType", {Private})
        .Variable(&GameObject::archetypePath, "archetypePath", {Private})
        .Variable(&GameObject::components, "components", {Private, true, true, true})
        .Variable(&GameObject::childrens, "childrens", {Private, true, true, true})
        .Variable(&GameObject::transform, "transform", {Private, true, false})
        .Variable(&GameObject::lightComp, "lightComp", {Private, true, false})
        .Variable(&GameObject::renderer, "renderer", {Private, true, false})
        .Variable(&GameObject::canvasId, "canvasId", {Private})
        .Variable(&GameObject::rigidbody2d, "rigidbody2d", {Private, true, false})
        .Variable(&GameObject::rigidbody3d, "rigidbody3d", {Private, true, false})
        .Variable(&GameObject::colliders2d, "colliders2d", {Private, true, false})
        .Variable(&GameObject::colliders3d, "colliders3d", {Private, true, false})
        .Variable(&GameObject::behaviours, "behaviours", {Private, true, false})
        .Function<&GameObject::OnGameObjectAwake>("OnGameObjectAwake", Private)
        .Function<&GameObject::OnAwake>("OnAwake", Private)
        .Function<&GameObject::OnEnabled>("OnEnabled", Private)
        .Function<&GameObject::OnDisabled>("OnDisabled", Private)
        .Function<&GameObject::OnDestroy>("OnDestroy", Private)
        .Function<&GameObject::RotateChild>("RotateChild", Private)
        .Function<&GameObject::ScaleChild>("ScaleChild", Private)
        .Function<&GameObject::SaveAsArchetype2>("SaveAsArchetype2", Private)
        .Function<&GameObject::SetArchetype>("SetArchetype", Private)
        .Function<&GameObject::GetArchetype>("GetArchetype", Private)
        .Function<&GameObject::GetHierarchyInfoWithLevel>("GetHierarchyInfoWithLevel", Private)
        .Function<&GameObject::GetHierarchyInfo>("GetHierarchyInfo", Private)
        .Function<&GameObject::GetByHierarchyInfo>("GetByHierarchyInfo", Private)
        .Variable(&GameObject::tag, "tag")
        .Function<&GameObject::StoreGlobalTransforms>("StoreGlobalTransforms")
        .Function<&GameObject::WriteGlobalTransforms>("WriteGlobalTransforms")
        .Function<&GameObject::getID>("getID")
        .Function<&GameObject::GetCurrentLevel>("GetCurrentLevel")
        .Function<&GameObject::SetActive>("SetActive")
        .Function<&GameObject::GetIsActive>("GetIsActive")
        .Function<&GameObject::GetActiveInHierachy>("GetActiveInHierachy")
        .Function<&GameObject::IsChildOf>("IsChildOf")
        .Function<&GameObject::GetParent>("GetParent")
        .Function<&GameObject::SetParent>("SetParent")
        .Function<&GameObject::FindInChildren>("FindInChildren")
        .Function<&GameObject::AddToCurrentLevel>("AddToCurrentLevel")
        .Function<&GameObject::AddChildren>("AddChildren")
        .Function<&GameObject::InsertInChildrenBefore>("InsertInChildrenBefore")
        .Function<&GameObject::InsertInChildrenAt>("InsertInChildrenAt")
        .Function<&GameObject::InsertInChildrenAfter>("InsertInChildrenAfter")
        .Function<&GameObject::RemoveComponent>("RemoveComponent")
        .Function<&GameObject::Translate>("Translate")
        .Function<&GameObject::Rotate>("Rotate")
        .Function<&GameObject::Scale>("Scale")
        .Function<&GameObject::SaveAsArchetype>("SaveAsArchetype")
        .Function<&GameObject::GetGameObjectType>("GetGameObjectType");

    RegisterClass<PrimoraClass>(registry)
        .Base<Announcer>(Private)
        .Base<Observer>(Private)
        .Function<&PrimoraClass::onPreserialize>("onPreserialize", AccessPublic, true)
        .Function<&PrimoraClass::onSerialize>("onSerialize", AccessPublic, true)
        .Function<&PrimoraClass::onUnserialize>("onUnserialize", AccessPublic, true);
    RegisterClass<GlobalAnnouncer>(registry).Base<Announcer>().Function<&GlobalAnnouncer::announce>("announce");
    RegisterClass<KeyEvent>(registry)
        .Variable(&KeyEvent::type, "type")
        .Variable(&KeyEvent::code, "code")
        .Variable(&KeyEvent::state, "state");
    RegisterClass<Level>(registry)
        .Base<Asset>()
        .Variable(&Level::root, "root", {Private})
        .Function<&Level::Load>("Load", Private)
        .Function<&Level::Unload>("Unload", Private)
        .Function<&Level::ComputeLocalTransformsFromGlobalTransforms>("ComputeLocalTransformsFromGlobalTransforms");
    RegisterClass<LevelEvent>(registry).Variable(&LevelEvent::type, "type").Variable(&LevelEvent::message, "message");
    RegisterClass<MouseMoveEvent>(registry)
        .Variable(&MouseMoveEvent::type, "type")
        .Variable(&MouseMoveEvent::screenPos, "screenPos");
    RegisterClass<MouseWheelEvent>(registry)
        .Variable(&MouseWheelEvent::type, "type")
        .Variable(&MouseWheelEvent::delta, "delta");
    RegisterClass<Observer>(registry).Variable(&Observer::listOfAnnouncer, "listOfAnnouncer", {AccessPublic, false, true});
    RegisterTypeOnlyRecord<ObserverDeathEvent>(registry);
    RegisterClass<PauseEvent>(registry).Variable(&PauseEvent::type, "type").Variable(&PauseEvent::paused, "paused");
    RegisterClass<SoundsEvent>(registry)
        .Variable(&SoundsEvent::type, "type")
        .Variable(&SoundsEvent::soundType, "soundType");
    RegisterTypeOnlyRecord<SubUndoEvent>(registry);
    RegisterTypeOnlyRecord<TestEvent>(registry);
    RegisterClass<Transform>(registry)
        .Base<Component>()
        .Variable(&Transform::localPosition, "localPosition", {Private})
        .Variable(&Transform::worldPosition, "worldPosition", {Private, false, true})
        .Variable(&Transform::localRotation, "localRotation", {Private})
        .Variable(&Transform::worldRotation, "worldRotation", {Private, false, true})
        .Variable(&Transform::localScale, "localScale", {Private})
        .Variable(&Transform::worldScale, "worldScale", {Private, false, true})
        .Function<&Transform::GetBackVector>("GetBackVector")
        .Function<&Transform::GetUpVector>("GetUpVector")
        .Function<&Transform::GetRightVector>("GetRightVector")
        .Function<&Transform::GetForwardVector>("GetForwardVector")
        .Function<&Transform::GetDownVector>("GetDownVector")
        .Function<&Transform::GetLeftVector>("GetLeftVector")
        .Function<&Transform::getTransformMatrix>("getTransformMatrix");
    RegisterClass<UISliderEvent>(registry).Variable(&UISliderEvent::type, "type").Variable(&UISliderEvent::value, "value");
    RegisterClass<UISliderOnReleaseEvent>(registry)
        .Variable(&UISliderOnReleaseEvent::type, "type")
        .Variable(&UISliderOnReleaseEvent::release, "release")
        .Variable(&UISliderOnReleaseEvent::value, "value");
    RegisterTypeOnlyRecord<UndoEvent>(registry);
    RegisterClass<UpdateEvent>(registry).Variable(&UpdateEvent::type, "type").Variable(&UpdateEvent::dt, "dt");

    RenderComponentTypeRegistration::Register(registry);
    RegisterRenderComponents(registry);
}

void SceneTypeRegistration::RegisterRenderComponents(RTTISystem& registry)
{
    constexpr ClassRegistrar<MeshRenderer>::Flags savedOnly{Private, false, true};
    constexpr ClassRegistrar<MeshRenderer>::Flags shownOnly{Private, true, false};
    constexpr ClassRegistrar<MeshRenderer>::Flags shownSaved{Private, true, true};

    EnumData* meshType = registry.MakeEnumData<MESHTYPE>();
    meshType->AddValue(0, "CUBE");
    meshType->AddValue(1, "SPHERE");
    meshType->AddValue(2, "PLANE");

    RegisterClass<_tmpTextureData>(registry)
        .Variable(&_tmpTextureData::filePath, "filePath")
        .Variable(&_tmpTextureData::type, "type")
        .Variable(&_tmpTextureData::shininess, "shininess")
        .Variable(&_tmpTextureData::emission, "emission")
        .Variable(&_tmpTextureData::normalBlending, "normalBlending")
        .Variable(&_tmpTextureData::dissolve, "dissolve")
        .Variable(&_tmpTextureData::dissolveEdgeColor, "dissolveEdgeColor")
        .Variable(&_tmpTextureData::blend, "blend")
        .Variable(&_tmpTextureData::dissolveEdgeCount, "dissolveEdgeCount")
        .Variable(&_tmpTextureData::key, "key")
        .Variable(&_tmpTextureData::width, "width")
        .Variable(&_tmpTextureData::height, "height")
        .Variable(&_tmpTextureData::channels, "channels");
    RegisterClass<ShaderPair>(registry).Variable(&ShaderPair::ID, "ID").Variable(&ShaderPair::sdr, "sdr");

    RegisterClass<MeshRenderer>(registry)
        .Base<Component>()
        .Variable(&MeshRenderer::mModel, "mModel", shownSaved)
        .Variable(&MeshRenderer::mModel_Name, "mModel_Name", savedOnly)
        .Variable(&MeshRenderer::mModelMtx, "mModelMtx", savedOnly)
        .Variable(&MeshRenderer::mNormalMtx, "mNormalMtx", savedOnly)
        .Variable(&MeshRenderer::mFinalTrans, "mFinalTrans", savedOnly)
        .Variable(&MeshRenderer::mBoneTrans, "mBoneTrans", savedOnly)
        .Variable(&MeshRenderer::follow, "follow", savedOnly)
        .Variable(&MeshRenderer::Static, "Static", shownSaved)
        .Variable(&MeshRenderer::DrawNormal, "DrawNormal", shownSaved)
        .Variable(&MeshRenderer::showBackFaces, "showBackFaces", shownSaved)
        .Variable(&MeshRenderer::mMaterials, "mMaterials", shownOnly)
        .Variable(&MeshRenderer::mActiveAni, "mActiveAni", shownSaved)
        .Variable(&MeshRenderer::mPlayLoop, "mPlayLoop", shownSaved)
        .Variable(&MeshRenderer::mPlayOnce, "mPlayOnce", shownSaved)
        .Variable(&MeshRenderer::AnimationSpeed, "AnimationSpeed", shownSaved)
        .Variable(&MeshRenderer::mAmbHighlight, "mAmbHighlight", shownSaved)
        .Variable(&MeshRenderer::AnimationInterpolateSpeed, "AnimationInterpolateSpeed", shownSaved)
        .Variable(&MeshRenderer::RenderSkeleton, "RenderSkeleton", shownSaved)
        .Variable(&MeshRenderer::SingleTrackAnimation, "SingleTrackAnimation", shownSaved)
        .Variable(&MeshRenderer::CurrentAnimControllerSet, "CurrentAnimControllerSet", shownSaved)
        .Variable(&MeshRenderer::m_AnimController, "m_AnimController", savedOnly)
        .Variable(&MeshRenderer::disableCulling, "disableCulling", shownSaved)
        .Variable(&MeshRenderer::tiling, "tiling", shownSaved)
        .Variable(&MeshRenderer::LightMapSize, "LightMapSize", shownSaved)
        .Variable(&MeshRenderer::noShadow, "noShadow", shownSaved)
        .Variable(&MeshRenderer::tmpTextureForUnserialize, "tmpTextureForUnserialize", savedOnly)
        .Variable(&MeshRenderer::rootPosition, "rootPosition", shownSaved)
        .Variable(&MeshRenderer::rippleDensity, "rippleDensity", shownSaved)
        .Variable(&MeshRenderer::rippleSpeed, "rippleSpeed", shownSaved)
        .Variable(&MeshRenderer::rippleAmplitude, "rippleAmplitude", shownSaved)
        .Variable(&MeshRenderer::colorModulation, "colorModulation")
        .Function<&MeshRenderer::VirtualOnAwake>("VirtualOnAwake", Private)
        .Function<&MeshRenderer::VirtualOnDestroy>("VirtualOnDestroy", Private)
        .Function<&MeshRenderer::_ReinitAllMeshMaterials>("_ReinitAllMeshMaterials", Private)
        .Function<&MeshRenderer::SetModel>("SetModel")
        .Function<&MeshRenderer::SetBasicModel>("SetBasicModel")
        .Function<&MeshRenderer::UpdateModel>("UpdateModel")
        .Function<&MeshRenderer::GetModel>("GetModel")
        .Function<&MeshRenderer::CreateTextureShader>("CreateTextureShader")
        .Function<&MeshRenderer::AddMaterials>("AddMaterials")
        .Function<&MeshRenderer::DeleteAllMaterials>("DeleteAllMaterials")
        .Function<&MeshRenderer::GetTextureShader>("GetTextureShader")
        .Function<&MeshRenderer::GetMaterialVec>("GetMaterialVec")
        .Function<&MeshRenderer::GetMaterialVecConst>("GetMaterialVecConst")
        .Function<&MeshRenderer::GetMaterial>("GetMaterial")
        .Function<&MeshRenderer::GetMaterialConst>("GetMaterialConst")
        .Function<&MeshRenderer::CopyDefaultTextureOver>("CopyDefaultTextureOver")
        .Function<&MeshRenderer::SetLightMapTag>("SetLightMapTag")
        .Function<&MeshRenderer::GetLightMap>("GetLightMap")
        .Function<&MeshRenderer::LoadLightMap>("LoadLightMap")
        .Function<&MeshRenderer::DestroyLightMap>("DestroyLightMap")
        .Function<&MeshRenderer::SetHighLight>("SetHighLight")
        .Function<&MeshRenderer::MeshRendererFirstUpdate>("MeshRendererFirstUpdate")
        .Function<&MeshRenderer::MeshRendererUpdate>("MeshRendererUpdate")
        .Function<&MeshRenderer::MeshRendererPostUpdate>("MeshRendererPostUpdate")
        .Function<&MeshRenderer::UpdateAnimationData>("UpdateAnimationData")
        .Function<&MeshRenderer::onSerialize>("onSerialize", AccessPublic, true)
        .Function<&MeshRenderer::onUnserialize>("onUnserialize", AccessPublic, true)
        .Function<&MeshRenderer::editorVarCallback>("editorVarCallback", AccessPublic, true)
        .Function<&MeshRenderer::ResetAnimation>("ResetAnimation")
        .Function<&MeshRenderer::ChangeAnimation>("ChangeAnimation")
        .Function<&MeshRenderer::ChangeAnimationInterpolate>("ChangeAnimationInterpolate")
        .Function<&MeshRenderer::CreateAnimationTrack>("CreateAnimationTrack")
        .Function<&MeshRenderer::SetAnimationTrack>("SetAnimationTrack")
        .Function<&MeshRenderer::SetAnimationTrackInterpolate>("SetAnimationTrackInterpolate")
        .Function<&MeshRenderer::SetFirstAnimation>("SetFirstAnimation")
        .Function<&MeshRenderer::PlayAnimationLoop>("PlayAnimationLoop")
        .Function<&MeshRenderer::GetPlayPauseAnimation>("GetPlayPauseAnimation")
        .Function<&MeshRenderer::NumberOfAnimation>("NumberOfAnimation")
        .Function<&MeshRenderer::SetAnimationPlayOnce>("SetAnimationPlayOnce")
        .Function<&MeshRenderer::GetAnimPlayFinish>("GetAnimPlayFinish")
        .Function<&MeshRenderer::ChangeAnimationSpeed>("ChangeAnimationSpeed")
        .Function<&MeshRenderer::SetAnimationInterpolationSpeed>("SetAnimationInterpolationSpeed")
        .Function<&MeshRenderer::GetWorldPositionOfNode>("GetWorldPositionOfNode")
        .Function<&MeshRenderer::DebugDraw>("DebugDraw", AccessPublic, true)
        .Function<&MeshRenderer::recursiveSkeletonDebugRender>("recursiveSkeletonDebugRender", Private);

    RegisterBlendController(registry);
}

void SceneTypeRegistration::RegisterBlendController(RTTISystem& registry)
{
    constexpr ClassRegistrar<BlendLayers>::Flags shownOnly{AccessPublic, true, false};
    RegisterClass<BlendLayers>(registry)
        .Variable(&BlendLayers::NodeLayer, "NodeLayer", shownOnly)
        .Variable(&BlendLayers::blendValue, "blendValue", shownOnly)
        .Variable(&BlendLayers::layerId, "layerId", shownOnly)
        .Variable(&BlendLayers::startWeight, "startWeight")
        .Variable(&BlendLayers::endWeight, "endWeight")
        .Function<&BlendLayers::AddNode>("AddNode")
        .Function<&BlendLayers::GetNode>("GetNode")
        .Function<&BlendLayers::Interpolate>("Interpolate");
    RegisterClass<TransitionTree>(registry)
        .Variable(&TransitionTree::id, "id")
        .Variable(&TransitionTree::transitDT, "transitDT")
        .Variable(&TransitionTree::transitSpeed, "transitSpeed")
        .Variable(&TransitionTree::timesUp, "timesUp");
    RegisterClass<AnimationBlendController>(registry)
        .Base<Component>()
        .Variable(&AnimationBlendController::meshRend, "meshRend", {Private, true, true})
        .Variable(&AnimationBlendController::stateTree, "stateTree", {Private, true, true})
        .Function<&AnimationBlendController::AddLayers>("AddLayers")
        .Function<&AnimationBlendController::GetLayers>("GetLayers")
        .Function<&AnimationBlendController::SetMeshRenderer>("SetMeshRenderer")
        .Function<&AnimationBlendController::SetStartState>("SetStartState")
        .Function<&AnimationBlendController::TransitTo>("TransitTo")
        .Function<&AnimationBlendController::SnapTo>("SnapTo")
        .Function<&AnimationBlendController::OnTrasitionFinish>("OnTrasitionFinish")
        .Function<&AnimationBlendController::SetTransitSpeed>("SetTransitSpeed")
        .Function<&AnimationBlendController::Update>("Update")
        .Function<&AnimationBlendController::PostUpdate>("PostUpdate")
        .Function<&AnimationBlendController::RecursiveEvaluation>("RecursiveEvaluation")
        .Function<&AnimationBlendController::RecursiveBlend>("RecursiveBlend")
        .Function<&AnimationBlendController::RecursiveBlendTransition>("RecursiveBlendTransition")
        .Function<&AnimationBlendController::GetDebugSkeletonVec>("GetDebugSkeletonVec")
        .Function<&AnimationBlendController::DebugDraw>("DebugDraw", AccessPublic, true)
        .Function<&AnimationBlendController::VirtualOnAwake>("VirtualOnAwake", Private, true)
        .Function<&AnimationBlendController::VirtualOnDestroy>("VirtualOnDestroy", Private, true);
}
