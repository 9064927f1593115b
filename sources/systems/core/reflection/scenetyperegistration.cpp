#include "systems/core/reflection/scenetyperegistration.h"

#include "systems/core/reflection/classregistrar.h"
#include "systems/core/reflection/dataobjecttext.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/graphics/animation.h"
#include "systems/graphics/mesh.h"
#include "systems/graphics/model.h"
#include "systems/graphics/shader.h"
#include "vesperengines/archetype.h"
#include "vesperengines/asset.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/component.h"
#include "vesperengines/components/animationblendcontroller.h"
#include "vesperengines/components/canvaswidget.h"
#include "vesperengines/components/panel.h"
#include "vesperengines/components/collider2d.h"
#include "vesperengines/components/collider3d.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/rigidbody2d.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/shaderpair.h"
#include "vesperengines/events/announcer.h"
#include "vesperengines/events/event.h"
#include "vesperengines/events/observer.h"
#include "vesperengines/functionevent.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/primoraclass.h"
#include "vesperengines/transform.h"

VESPER_ENUM_NAME(Vec3D::Direction);

using namespace RegistrationMarks;

void SceneTypeRegistration::RegisterAnimationBlendController(RegistrationRun& run)
{
    RegisterClass<AnimationBlendController>(run)
        .Base<Component>()
        .Function<&AnimationBlendController::VirtualOnAwake>("VirtualOnAwake", Private)
        .Function<&AnimationBlendController::VirtualOnDestroy>("VirtualOnDestroy", Private)
        .Variable(&AnimationBlendController::meshRend, "meshRend", Private)
        .Variable(&AnimationBlendController::stateTree, "stateTree", Private)
        .Function<&AnimationBlendController::AddLayers>("AddLayers", Private | Hidden)
        .Function<&AnimationBlendController::GetLayers>("GetLayers", Private)
        .Function<&AnimationBlendController::SetMeshRenderer>("SetMeshRenderer", Private)
        .Function<&AnimationBlendController::SetStartState>("SetStartState", Private)
        .Function<&AnimationBlendController::TransitTo>("TransitTo", Private)
        .Function<&AnimationBlendController::SnapTo>("SnapTo", Private)
        .Function<&AnimationBlendController::OnTrasitionFinish>("OnTrasitionFinish", Private)
        .Function<&AnimationBlendController::Update>("Update", Private)
        .Function<&AnimationBlendController::PostUpdate>("PostUpdate", Private)
        .Function<&AnimationBlendController::SetTransitSpeed>("SetTransitSpeed", Private)
        .Function<&AnimationBlendController::RecursiveBlend>("RecursiveBlend", Private)
        .Function<&AnimationBlendController::RecursiveBlendTransition>("RecursiveBlendTransition", Private)
        .Function<&AnimationBlendController::RecursiveEvaluation>("RecursiveEvaluation", Private)
        .Function<&AnimationBlendController::GetDebugSkeletonVec>("GetDebugSkeletonVec", Private)
        .Function<&AnimationBlendController::onSerialize>("onSerialize", Private | Virtual)
        .Function<&AnimationBlendController::onUnserialize>("onUnserialize", Private | Virtual)
        .Function<&AnimationBlendController::DebugDraw>("DebugDraw", Private);
}

void SceneTypeRegistration::RegisterAnnouncer(RegistrationRun& run)
{
    RegisterClass<Announcer>(run)
        .LinkFunction<&Announcer::addObserver>("addObserver")
        .LinkFunction<&Announcer::addObserverDLL>("addObserverDLL")
        .Function<&Announcer::dispatchEvent>("dispatchEvent")
        .Function<&Announcer::removeObserverUponDeath>("removeObserverUponDeath", Protected)
        .Variable(&Announcer::observers, "observers", Protected | Hidden | NotSaved)
        .Variable(&Announcer::dllObservers, "dllObservers", Protected | Hidden | NotSaved);
}

void SceneTypeRegistration::RegisterArchetype(RegistrationRun& run)
{
    RegisterClass<Archetype>(run)
        .Base<Asset>()
        .Variable(&Archetype::gameObjectList, "gameObjectList", Private)
        .Variable(&Archetype::data, "data", Private | OwnsPointee)
        .StaticFunction(&Archetype::Load, "Load")
        .Function<&Archetype::AfterFilePathChanged>("AfterFilePathChanged", Private | Virtual)
        .Function<&Archetype::OnLoad>("OnLoad", Private | Virtual)
        .Function<&Archetype::OnUnload>("OnUnload", Private | Virtual)
        .Variable(&Archetype::metaFileId, "metaFileId", Private)
        .StaticFunction(&Archetype::Instantiate, "Instantiate");
}

void SceneTypeRegistration::RegisterAsset(RegistrationRun& run)
{
    RegisterClass<Asset>(run)
        .Base<PrimoraClass>()
        .Variable(&Asset::filePath, "filePath", Private)
        .Variable(&Asset::isLoaded, "isLoaded", Private);
}

void SceneTypeRegistration::RegisterBaseEvent(RegistrationRun& run)
{
    RegisterClass<BaseEvent>(run)
        .Variable(&BaseEvent::type, "type");
}

void SceneTypeRegistration::RegisterBehaviour(RegistrationRun& run)
{
    RegisterClass<Behaviour>(run)
        .Base<Component>()
        .Function<&Behaviour::IsInGameMode>("IsInGameMode", Private)
        .Function<&Behaviour::Awake>("Awake", Protected | Virtual)
        .Function<&Behaviour::OnEnabled>("OnEnabled", Protected | Virtual)
        .Function<&Behaviour::Start>("Start", Protected | Virtual)
        .Function<&Behaviour::Update>("Update", Protected | Virtual)
        .LinkFunction<&Behaviour::OnCollisionEnter2D>("OnCollisionEnter2D")
        .LinkFunction<&Behaviour::OnCollisionPersist2D>("OnCollisionPersist2D")
        .LinkFunction<&Behaviour::OnCollisionExit2D>("OnCollisionExit2D")
        .LinkFunction<&Behaviour::OnGhostCollisionEnter2D>("OnGhostCollisionEnter2D")
        .LinkFunction<&Behaviour::OnGhostCollisionPersist2D>("OnGhostCollisionPersist2D")
        .LinkFunction<&Behaviour::OnGhostCollisionExit2D>("OnGhostCollisionExit2D")
        .LinkFunction<&Behaviour::OnCollisionEnter3D>("OnCollisionEnter3D")
        .LinkFunction<&Behaviour::OnCollisionPersist3D>("OnCollisionPersist3D")
        .LinkFunction<&Behaviour::OnCollisionExit3D>("OnCollisionExit3D")
        .LinkFunction<&Behaviour::OnGhostCollisionEnter3D>("OnGhostCollisionEnter3D")
        .LinkFunction<&Behaviour::OnGhostCollisionPersist3D>("OnGhostCollisionPersist3D")
        .LinkFunction<&Behaviour::OnGhostCollisionExit3D>("OnGhostCollisionExit3D")
        .Function<&Behaviour::OnApplicationClose>("OnApplicationClose", Protected | Virtual)
        .Function<&Behaviour::OnDisabled>("OnDisabled", Protected | Virtual)
        .Function<&Behaviour::OnDestroy>("OnDestroy", Protected | Virtual)
        .Function<&Behaviour::WaitForEndOfFrame>("WaitForEndOfFrame", Protected)
        .Function<&Behaviour::IsFullScreen>("IsFullScreen", Protected)
        .Function<&Behaviour::ToggleFullScreen>("ToggleFullScreen", Protected)
        .Function<&Behaviour::IsRestarted>("IsRestarted", Protected);
}

void SceneTypeRegistration::RegisterBlendLayers(RegistrationRun& run)
{
    RegisterClass<BlendLayers>(run)
        .Variable(&BlendLayers::NodeLayer, "NodeLayer", NotSaved)
        .Variable(&BlendLayers::blendValue, "blendValue", NotSaved)
        .Variable(&BlendLayers::layerId, "layerId", NotSaved)
        .Variable(&BlendLayers::startWeight, "startWeight")
        .Variable(&BlendLayers::endWeight, "endWeight")
        .Function<&BlendLayers::AddNode>("AddNode")
        .Function<&BlendLayers::GetNode>("GetNode")
        .Function<&BlendLayers::Interpolate>("Interpolate");
}

void SceneTypeRegistration::RegisterCameraEvent(RegistrationRun& run)
{
    RegisterClass<CameraEvent>(run)
        .Variable(&CameraEvent::type, "type");
}

void SceneTypeRegistration::RegisterCharEvent(RegistrationRun& run)
{
    RegisterClass<CharEvent>(run)
        .Variable(&CharEvent::type, "type")
        .Variable(&CharEvent::charcode, "charcode");
}

void SceneTypeRegistration::RegisterChildObjData(RegistrationRun& run)
{
    RegisterClass<ChildObjData>(run)
        .Variable(&ChildObjData::name, "name")
        .Variable(&ChildObjData::offset, "offset")
        .Variable(&ChildObjData::lengthX, "lengthX")
        .Variable(&ChildObjData::lengthY, "lengthY")
        .Variable(&ChildObjData::lengthZ, "lengthZ");
}

void SceneTypeRegistration::RegisterComponent(RegistrationRun& run)
{
    RegisterClass<Component>(run)
        .Base<PrimoraClass>()
        .Variable(&Component::isEnabled, "isEnabled", Private | Hidden)
        .Function<&Component::ComponentOnAwake>("ComponentOnAwake", Private)
        .Function<&Component::ComponentOnEnabled>("ComponentOnEnabled", Private)
        .Function<&Component::ComponentOnDisabled>("ComponentOnDisabled", Private)
        .Function<&Component::ComponentOnDestroy>("ComponentOnDestroy", Private)
        .Function<&Component::IsObjectAnArchetype>("IsObjectAnArchetype", Private)
        .Function<&Component::IsGameRunning>("IsGameRunning", Private)
        .Function<&Component::IsComponentRunning>("IsComponentRunning", Private)
        .Function<&Component::VirtualOnAwake>("VirtualOnAwake", Private | Virtual)
        .Function<&Component::VirtualOnStart>("VirtualOnStart", Private | Virtual)
        .Function<&Component::VirtualOnEnabled>("VirtualOnEnabled", Private | Virtual)
        .Function<&Component::VirtualOnDisabled>("VirtualOnDisabled", Private | Virtual)
        .Function<&Component::VirtualOnDestroy>("VirtualOnDestroy", Private | Virtual)
        .Function<&Component::DebugDraw>("DebugDraw", Private | Virtual)
        .Function<&Component::GetDecoratedName>("GetDecoratedName", Private)
        .Function<&Component::GetName>("GetName")
        .Function<&Component::GetGameObject>("GetGameObject")
        .Function<&Component::SetIsEnabled>("SetIsEnabled")
        .Function<&Component::IsEnabled>("IsEnabled");
}

void SceneTypeRegistration::RegisterDoubleClickEvent(RegistrationRun& run)
{
    RegisterClass<DoubleClickEvent>(run)
        .Variable(&DoubleClickEvent::type, "type")
        .Variable(&DoubleClickEvent::button, "button");
}

void SceneTypeRegistration::RegisterFunctionEvent(RegistrationRun& run)
{
    RegisterClass<FunctionEvent>(run)
        .Base<PrimoraClass>()
        .Variable(&FunctionEvent::b, "b", Private)
        .Function<&FunctionEvent::onSerialize>("onSerialize", Private)
        .Function<&FunctionEvent::onUnserialize>("onUnserialize", Private);
}

void SceneTypeRegistration::RegisterGameObject(RegistrationRun& run)
{
    RegisterClass<GameObject>(run)
        .Base<PrimoraClass>()
        .LinkVariable(&GameObject::currentLevel, "currentLevel")
        .Variable(&GameObject::id, "id", Private)
        .TagVariable("id")
        .Variable(&GameObject::name, "name", Private)
        .Variable(&GameObject::isActive, "isActive", Private)
        .Variable(&GameObject::gameObjectType, "gameObjectType", Private)
        .Variable(&GameObject::archetypePath, "archetypePath", Private)
        .Variable(&GameObject::components, "components", Private | OwnsPointee)
        .Variable(&GameObject::childrens, "childrens", Private | OwnsPointee)
        .Variable(&GameObject::transform, "transform", Private | NotSaved)
        .Variable(&GameObject::lightComp, "lightComp", Private | NotSaved)
        .Variable(&GameObject::renderer, "renderer", Private | NotSaved)
        .Variable(&GameObject::cWidget, "cWidget", Private | NotSaved)
        .Variable(&GameObject::panel, "panel", Private | NotSaved)
        .Variable(&GameObject::canvasId, "canvasId", Private)
        .Variable(&GameObject::rigidbody2d, "rigidbody2d", Private)
        .Variable(&GameObject::rigidbody3d, "rigidbody3d", Private | NotSaved)
        .Variable(&GameObject::colliders2d, "colliders2d", Private | NotSaved)
        .Variable(&GameObject::colliders3d, "colliders3d", Private | NotSaved)
        .Variable(&GameObject::behaviours, "behaviours", Private | NotSaved)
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
        .StaticFunction(&GameObject::GetByHierarchyInfoWithLevel, "GetByHierarchyInfoWithLevel")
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
        .StaticFunction(&GameObject::InstantiateEmpty, "InstantiateEmpty")
        .StaticFunction(&GameObject::Find, "Find")
        .StaticFunction(&GameObject::FindAll, "FindAll")
        .StaticFunction(&GameObject::Destroy, "Destroy")
        .StaticFunction(&GameObject::DontDestroyOnLoad, "DontDestroyOnLoad")
        .StaticData(&GameObject::GameObjectIDs, "GameObjectIDs")
        .StaticData(&GameObject::nextID, "nextID")
        .StaticFunction(&GameObject::GetID, "GetID")
        .StaticFunction(&GameObject::AssignNewID, "AssignNewID")
        .StaticFunction(&GameObject::InsertAtID, "InsertAtID")
        .StaticFunction(&GameObject::FreeID, "FreeID")
        .Function<&GameObject::GetGameObjectType>("GetGameObjectType");
}

void SceneTypeRegistration::RegisterPrimoraClass(RegistrationRun& run)
{
    RegisterClass<PrimoraClass>(run)
        .Base<Announcer>(Private)
        .Base<Observer>(Private)
        .Function<&PrimoraClass::getTypeIndex>("getTypeIndex")
        .Function<&PrimoraClass::onPreserialize>("onPreserialize", Virtual)
        .Function<&PrimoraClass::onSerialize>("onSerialize", Virtual)
        .Function<&PrimoraClass::onUnserialize>("onUnserialize", Virtual);
}

void SceneTypeRegistration::RegisterGlobalAnnouncer(RegistrationRun& run)
{
    RegisterClass<GlobalAnnouncer>(run)
        .Base<Announcer>()
        .Function<&GlobalAnnouncer::announce>("announce");
}

void SceneTypeRegistration::RegisterKeyEvent(RegistrationRun& run)
{
    RegisterClass<KeyEvent>(run)
        .Variable(&KeyEvent::type, "type")
        .Variable(&KeyEvent::code, "code")
        .Variable(&KeyEvent::state, "state");
}

void SceneTypeRegistration::RegisterLevel(RegistrationRun& run)
{
    RegisterClass<Level>(run)
        .Base<Asset>()
        .Variable(&Level::root, "root", Private)
        .Function<&Level::Load>("Load", Private)
        .Function<&Level::Unload>("Unload", Private)
        .StaticFunction(&Level::CreateDefault, "CreateDefault")
        .Function<&Level::ComputeLocalTransformsFromGlobalTransforms>("ComputeLocalTransformsFromGlobalTransforms");
}

void SceneTypeRegistration::RegisterLevelEvent(RegistrationRun& run)
{
    RegisterClass<LevelEvent>(run)
        .Variable(&LevelEvent::type, "type")
        .Variable(&LevelEvent::message, "message");
}

void SceneTypeRegistration::RegisterMeshRenderer(RegistrationRun& run)
{
    RegisterClass<MeshRenderer>(run)
        .Base<Component>()
        .Variable(&MeshRenderer::mModel, "mModel", Private)
        .Variable(&MeshRenderer::mModel_Name, "mModel_Name", Private | Hidden)
        .Variable(&MeshRenderer::mNormalMtx, "mNormalMtx", Private | Hidden)
        .Variable(&MeshRenderer::mModelMtx, "mModelMtx", Private | Hidden)
        .Variable(&MeshRenderer::mFinalTrans, "mFinalTrans", Private | Hidden)
        .Variable(&MeshRenderer::mBoneTrans, "mBoneTrans", Private | Hidden)
        .Variable(&MeshRenderer::follow, "follow", Private | Hidden)
        .Variable(&MeshRenderer::Static, "Static", Private)
        .Variable(&MeshRenderer::DrawNormal, "DrawNormal", Private)
        .Variable(&MeshRenderer::showBackFaces, "showBackFaces", Private)
        .Variable(&MeshRenderer::mMaterials, "mMaterials", Private | NotSaved)
        .Variable(&MeshRenderer::mActiveAni, "mActiveAni", Private)
        .Variable(&MeshRenderer::mPlayLoop, "mPlayLoop", Private)
        .Variable(&MeshRenderer::mPlayOnce, "mPlayOnce", Private)
        .Variable(&MeshRenderer::AnimationSpeed, "AnimationSpeed", Private)
        .Variable(&MeshRenderer::mAmbHighlight, "mAmbHighlight", Private)
        .Variable(&MeshRenderer::AnimationInterpolateSpeed, "AnimationInterpolateSpeed", Private)
        .Variable(&MeshRenderer::RenderSkeleton, "RenderSkeleton", Private)
        .Variable(&MeshRenderer::SingleTrackAnimation, "SingleTrackAnimation", Private)
        .Variable(&MeshRenderer::CurrentAnimControllerSet, "CurrentAnimControllerSet", Private)
        .Variable(&MeshRenderer::m_AnimController, "m_AnimController", Private | Hidden)
        .Variable(&MeshRenderer::disableCulling, "disableCulling", Private)
        .Variable(&MeshRenderer::tiling, "tiling", Private)
        .Variable(&MeshRenderer::LightMapSize, "LightMapSize", Private)
        .Variable(&MeshRenderer::noShadow, "noShadow", Private)
        .Variable(&MeshRenderer::tmpTextureForUnserialize, "tmpTextureForUnserialize", Private | Hidden)
        .Variable(&MeshRenderer::rootPosition, "rootPosition", Private)
        .Variable(&MeshRenderer::rippleDensity, "rippleDensity", Private)
        .Variable(&MeshRenderer::rippleSpeed, "rippleSpeed", Private)
        .Variable(&MeshRenderer::rippleAmplitude, "rippleAmplitude", Private)
        .Function<&MeshRenderer::VirtualOnAwake>("VirtualOnAwake", Private)
        .Function<&MeshRenderer::VirtualOnDestroy>("VirtualOnDestroy", Private)
        .Function<&MeshRenderer::_ReinitAllMeshMaterials>("_ReinitAllMeshMaterials", Private)
        .Function<&MeshRenderer::recursiveSkeletonDebugRender>("recursiveSkeletonDebugRender", Private)
        .Variable(&MeshRenderer::colorModulation, "colorModulation")
        .Function<&MeshRenderer::SetModel>("SetModel")
        .Function<&MeshRenderer::UpdateModel>("UpdateModel")
        .Function<&MeshRenderer::SetBasicModel>("SetBasicModel")
        .Function<&MeshRenderer::GetModel>("GetModel")
        .Function<&MeshRenderer::UpdateAnimationData>("UpdateAnimationData")
        .Function<&MeshRenderer::CopyDefaultTextureOver>("CopyDefaultTextureOver")
        .Function<&MeshRenderer::DeleteAllMaterials>("DeleteAllMaterials")
        .Function<&MeshRenderer::GetMaterialVec>("GetMaterialVec")
        .Function<&MeshRenderer::GetMaterialVecConst>("GetMaterialVecConst")
        .Function<&MeshRenderer::GetMaterial>("GetMaterial")
        .Function<&MeshRenderer::GetMaterialConst>("GetMaterialConst")
        .Function<&MeshRenderer::GetTextureShader>("GetTextureShader")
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
        .Function<&MeshRenderer::SetHighLight>("SetHighLight")
        .Function<&MeshRenderer::MeshRendererUpdate>("MeshRendererUpdate")
        .Function<&MeshRenderer::MeshRendererFirstUpdate>("MeshRendererFirstUpdate")
        .Function<&MeshRenderer::MeshRendererPostUpdate>("MeshRendererPostUpdate")
        .Function<&MeshRenderer::GetWorldPositionOfNode>("GetWorldPositionOfNode")
        .Function<&MeshRenderer::SetLightMapTag>("SetLightMapTag")
        .Function<&MeshRenderer::GetLightMap>("GetLightMap")
        .Function<&MeshRenderer::CreateTextureShader>("CreateTextureShader")
        .Function<&MeshRenderer::AddMaterials>("AddMaterials")
        .Function<&MeshRenderer::LoadLightMap>("LoadLightMap")
        .Function<&MeshRenderer::DestroyLightMap>("DestroyLightMap")
        .Function<&MeshRenderer::onSerialize>("onSerialize", Virtual)
        .Function<&MeshRenderer::onUnserialize>("onUnserialize", Virtual)
        .Function<&MeshRenderer::DebugDraw>("DebugDraw")
        .StaticFunction(&MeshRenderer::GetGlobalID, "GetGlobalID");
}

void SceneTypeRegistration::RegisterMouseMoveEvent(RegistrationRun& run)
{
    RegisterClass<MouseMoveEvent>(run)
        .Variable(&MouseMoveEvent::type, "type")
        .Variable(&MouseMoveEvent::screenPos, "screenPos");
}

void SceneTypeRegistration::RegisterMouseWheelEvent(RegistrationRun& run)
{
    RegisterClass<MouseWheelEvent>(run)
        .Variable(&MouseWheelEvent::type, "type")
        .Variable(&MouseWheelEvent::delta, "delta");
}

void SceneTypeRegistration::RegisterObserver(RegistrationRun& run)
{
    RegisterClass<Observer>(run)
        .LinkFunction<&Observer::addAnnouncer>("addAnnouncer")
        .Variable(&Observer::listOfAnnouncer, "listOfAnnouncer", Hidden);
}

void SceneTypeRegistration::RegisterObserverDeathEvent(RegistrationRun& run)
{
    RegisterClass<ObserverDeathEvent>(run)
        .Variable(&ObserverDeathEvent::type, "type");
}

void SceneTypeRegistration::RegisterPauseEvent(RegistrationRun& run)
{
    RegisterClass<PauseEvent>(run)
        .Variable(&PauseEvent::type, "type")
        .Variable(&PauseEvent::paused, "paused");
}

void SceneTypeRegistration::RegisterShaderPair(RegistrationRun& run)
{
    RegisterClass<ShaderPair>(run)
        .Variable(&ShaderPair::ID, "ID")
        .Variable(&ShaderPair::sdr, "sdr");
}

void SceneTypeRegistration::RegisterSoundsEvent(RegistrationRun& run)
{
    RegisterClass<SoundsEvent>(run)
        .Variable(&SoundsEvent::type, "type")
        .Variable(&SoundsEvent::soundType, "soundType");
}

void SceneTypeRegistration::RegisterSubUndoEvent(RegistrationRun& run)
{
    RegisterClass<SubUndoEvent>(run)
        .Variable(&SubUndoEvent::type, "type");
}

void SceneTypeRegistration::RegisterTestEvent(RegistrationRun& run)
{
    RegisterClass<TestEvent>(run)
        .Variable(&TestEvent::type, "type");
}

void SceneTypeRegistration::RegisterTransform(RegistrationRun& run)
{
    RegisterClass<Transform>(run)
        .Base<Component>()
        .Variable(&Transform::localPosition, "localPosition", Private)
        .Variable(&Transform::worldPosition, "worldPosition", Private | Hidden)
        .Variable(&Transform::localRotation, "localRotation", Private)
        .Variable(&Transform::worldRotation, "worldRotation", Private | Hidden)
        .Variable(&Transform::localScale, "localScale", Private)
        .Variable(&Transform::worldScale, "worldScale", Private | Hidden)
        .LinkFunction<&Transform::SetWorldPositionDLL>("SetWorldPositionDLL")
        .LinkFunction<&Transform::SetLocalPositionDLL>("SetLocalPositionDLL")
        .LinkFunction<&Transform::SetWorldRotationDLL>("SetWorldRotationDLL")
        .LinkFunction<&Transform::SetLocalRotationDLL>("SetLocalRotationDLL")
        .LinkFunction<&Transform::SetWorldScaleDLL>("SetWorldScaleDLL")
        .LinkFunction<&Transform::SetLocalScaleDLL>("SetLocalScaleDLL")
        .Function<&Transform::GetBackVector>("GetBackVector")
        .Function<&Transform::GetUpVector>("GetUpVector")
        .Function<&Transform::GetRightVector>("GetRightVector")
        .Function<&Transform::GetForwardVector>("GetForwardVector")
        .Function<&Transform::GetDownVector>("GetDownVector")
        .Function<&Transform::GetLeftVector>("GetLeftVector")
        .LinkFunction<&Transform::GetWorldPosition>("GetWorldPosition")
        .LinkFunction<&Transform::GetLocalPosition>("GetLocalPosition")
        .LinkFunction<&Transform::GetWorldRotation>("GetWorldRotation")
        .LinkFunction<&Transform::GetLocalRotation>("GetLocalRotation")
        .LinkFunction<&Transform::GetWorldScale>("GetWorldScale")
        .LinkFunction<&Transform::GetLocalScale>("GetLocalScale")
        .Function<&Transform::getTransformMatrix>("getTransformMatrix");
}

void SceneTypeRegistration::RegisterTransitionTree(RegistrationRun& run)
{
    RegisterClass<TransitionTree>(run)
        .Variable(&TransitionTree::id, "id")
        .Variable(&TransitionTree::transitDT, "transitDT")
        .Variable(&TransitionTree::transitSpeed, "transitSpeed")
        .Variable(&TransitionTree::timesUp, "timesUp");
}

void SceneTypeRegistration::RegisterUISliderEvent(RegistrationRun& run)
{
    RegisterClass<UISliderEvent>(run)
        .Variable(&UISliderEvent::type, "type")
        .Variable(&UISliderEvent::value, "value");
}

void SceneTypeRegistration::RegisterUISliderOnReleaseEvent(RegistrationRun& run)
{
    RegisterClass<UISliderOnReleaseEvent>(run)
        .Variable(&UISliderOnReleaseEvent::type, "type")
        .Variable(&UISliderOnReleaseEvent::release, "release")
        .Variable(&UISliderOnReleaseEvent::value, "value");
}

void SceneTypeRegistration::RegisterUndoEvent(RegistrationRun& run)
{
    RegisterClass<UndoEvent>(run)
        .Variable(&UndoEvent::type, "type");
}

void SceneTypeRegistration::RegisterUpdateEvent(RegistrationRun& run)
{
    RegisterClass<UpdateEvent>(run)
        .Variable(&UpdateEvent::type, "type")
        .Variable(&UpdateEvent::dt, "dt");
}

void SceneTypeRegistration::Register_tmpTextureData(RegistrationRun& run)
{
    RegisterClass<_tmpTextureData>(run)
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
}
