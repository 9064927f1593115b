#include "systems/core/reflection/menutyperegistration.h"

#include "systems/audio/audiosource.h"
#include "systems/core/reflection/classregistrar.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/graphics/colourgradinglut.h"
#include "systems/graphics/texture.h"
#include "systems/physics/collision2d.h"
#include "systems/physics/collision3d.h"
#include "vesperengines/components/canvaswidget.h"
#include "vesperengines/components/checkbox.h"
#include "vesperengines/components/collider2d.h"
#include "vesperengines/components/collider3d.h"
#include "vesperengines/components/creditscontroller.h"
#include "vesperengines/components/mainmenu.h"
#include "vesperengines/components/menuscripts.h"
#include "vesperengines/components/pausemenu.h"
#include "vesperengines/components/settings.h"
#include "vesperengines/components/slider.h"
#include "vesperengines/components/textrenderer.h"

using namespace RegistrationMarks;

void MenuTypeRegistration::RegisterCreditsController(RegistrationRun& run)
{
    RegisterClass<CreditsController>(run)
        .Base<Behaviour>()
        .Function<&CreditsController::Update>("Update", Virtual)
        .Variable(&CreditsController::timer, "timer", Hidden | NotSaved)
        .Variable(&CreditsController::headers, "headers")
        .Variable(&CreditsController::names, "names");
}

void MenuTypeRegistration::RegisterMainMenu(RegistrationRun& run)
{
    RegisterClass<MainMenu>(run)
        .Base<Behaviour>()
        .Variable(&MainMenu::fire1, "fire1", NotSaved)
        .Variable(&MainMenu::fire2, "fire2", NotSaved)
        .Variable(&MainMenu::fire3, "fire3", NotSaved)
        .Variable(&MainMenu::fire4, "fire4", NotSaved)
        .Variable(&MainMenu::fire5, "fire5", NotSaved)
        .Variable(&MainMenu::fire6, "fire6", NotSaved)
        .Variable(&MainMenu::fps, "fps")
        .Function<&MainMenu::onSerialize>("onSerialize", Virtual)
        .Function<&MainMenu::onUnserialize>("onUnserialize", Virtual)
        .Function<&MainMenu::Awake>("Awake", Virtual)
        .Function<&MainMenu::OnEnabled>("OnEnabled", Virtual)
        .Function<&MainMenu::Start>("Start", Virtual)
        .Function<&MainMenu::Update>("Update", Virtual)
        .LinkFunction<&MainMenu::OnCollisionEnter2D>("OnCollisionEnter2D")
        .LinkFunction<&MainMenu::OnCollisionPersist2D>("OnCollisionPersist2D")
        .LinkFunction<&MainMenu::OnCollisionExit2D>("OnCollisionExit2D")
        .LinkFunction<&MainMenu::OnGhostCollisionEnter2D>("OnGhostCollisionEnter2D")
        .LinkFunction<&MainMenu::OnGhostCollisionPersist2D>("OnGhostCollisionPersist2D")
        .LinkFunction<&MainMenu::OnGhostCollisionExit2D>("OnGhostCollisionExit2D")
        .LinkFunction<&MainMenu::OnCollisionEnter3D>("OnCollisionEnter3D")
        .LinkFunction<&MainMenu::OnCollisionPersist3D>("OnCollisionPersist3D")
        .LinkFunction<&MainMenu::OnCollisionExit3D>("OnCollisionExit3D")
        .LinkFunction<&MainMenu::OnGhostCollisionEnter3D>("OnGhostCollisionEnter3D")
        .LinkFunction<&MainMenu::OnGhostCollisionPersist3D>("OnGhostCollisionPersist3D")
        .LinkFunction<&MainMenu::OnGhostCollisionExit3D>("OnGhostCollisionExit3D")
        .Function<&MainMenu::OnApplicationClose>("OnApplicationClose", Virtual)
        .Function<&MainMenu::OnDisabled>("OnDisabled", Virtual)
        .Function<&MainMenu::OnDestroy>("OnDestroy", Virtual)
        .Function<&MainMenu::mouseover>("mouseover", Virtual)
        .Function<&MainMenu::loadLevel>("loadLevel", Virtual)
        .Function<&MainMenu::quitGame>("quitGame", Virtual)
        .Function<&MainMenu::loadHowToPlay>("loadHowToPlay", Virtual)
        .Function<&MainMenu::loadOptions>("loadOptions", Virtual)
        .Function<&MainMenu::loadCredits>("loadCredits", Virtual)
        .Function<&MainMenu::returnToMainMenu>("returnToMainMenu", Virtual)
        .Function<&MainMenu::playSound>("playSound", Virtual)
        .Function<&MainMenu::lerp>("lerp", Virtual)
        .Function<&MainMenu::creditsBack>("creditsBack", Virtual)
        .Function<&MainMenu::creditsNext>("creditsNext", Virtual);
}

void MenuTypeRegistration::RegisterMenuScripts(RegistrationRun& run)
{
    RegisterClass<MenuScripts>(run)
        .Base<Behaviour>()
        .Function<&MenuScripts::Awake>("Awake", Virtual)
        .Function<&MenuScripts::OnEnabled>("OnEnabled", Virtual)
        .Function<&MenuScripts::Start>("Start", Virtual)
        .Function<&MenuScripts::Update>("Update", Virtual)
        .Function<&MenuScripts::OnDisabled>("OnDisabled", Virtual)
        .Function<&MenuScripts::OnDestroy>("OnDestroy", Virtual)
        .Function<&MenuScripts::toggleFullscreen>("toggleFullscreen");
}

void MenuTypeRegistration::RegisterPauseMenu(RegistrationRun& run)
{
    // Its onUnserialize runs through PrimoraClass's registration, which every class inherits.
    RegisterClass<PauseMenu>(run)
        .Base<Behaviour>()
        .Variable(&PauseMenu::colorGrading, "colorGrading", NotSaved)
        .Variable(&PauseMenu::fadeDuration, "fadeDuration")
        .Variable(&PauseMenu::audioSrc, "audioSrc")
        .Variable(&PauseMenu::mainElems, "mainElems")
        .Variable(&PauseMenu::HTPelems, "HTPelems")
        .Variable(&PauseMenu::QTDelems, "QTDelems")
        .Variable(&PauseMenu::QTMelems, "QTMelems")
        .Function<&PauseMenu::onSerialize>("onSerialize", Virtual)
        .Function<&PauseMenu::Awake>("Awake", Virtual)
        .Function<&PauseMenu::OnEnabled>("OnEnabled", Virtual)
        .Function<&PauseMenu::Start>("Start", Virtual)
        .Function<&PauseMenu::Update>("Update", Virtual)
        .LinkFunction<&PauseMenu::OnCollisionEnter2D>("OnCollisionEnter2D")
        .LinkFunction<&PauseMenu::OnCollisionPersist2D>("OnCollisionPersist2D")
        .LinkFunction<&PauseMenu::OnCollisionExit2D>("OnCollisionExit2D")
        .LinkFunction<&PauseMenu::OnGhostCollisionEnter2D>("OnGhostCollisionEnter2D")
        .LinkFunction<&PauseMenu::OnGhostCollisionPersist2D>("OnGhostCollisionPersist2D")
        .LinkFunction<&PauseMenu::OnGhostCollisionExit2D>("OnGhostCollisionExit2D")
        .LinkFunction<&PauseMenu::OnCollisionEnter3D>("OnCollisionEnter3D")
        .LinkFunction<&PauseMenu::OnCollisionPersist3D>("OnCollisionPersist3D")
        .LinkFunction<&PauseMenu::OnCollisionExit3D>("OnCollisionExit3D")
        .LinkFunction<&PauseMenu::OnGhostCollisionEnter3D>("OnGhostCollisionEnter3D")
        .LinkFunction<&PauseMenu::OnGhostCollisionPersist3D>("OnGhostCollisionPersist3D")
        .LinkFunction<&PauseMenu::OnGhostCollisionExit3D>("OnGhostCollisionExit3D")
        .Function<&PauseMenu::OnApplicationClose>("OnApplicationClose", Virtual)
        .Function<&PauseMenu::OnDisabled>("OnDisabled", Virtual)
        .Function<&PauseMenu::OnDestroy>("OnDestroy", Virtual)
        .Function<&PauseMenu::resume>("resume")
        .Function<&PauseMenu::toggleHTP>("toggleHTP")
        .Function<&PauseMenu::toggleQTM>("toggleQTM")
        .Function<&PauseMenu::toggleQTD>("toggleQTD")
        .Function<&PauseMenu::QTM_Yes>("QTM_Yes")
        .Function<&PauseMenu::QTD_Yes>("QTD_Yes")
        .Function<&PauseMenu::HTP_Back>("HTP_Back")
        .Function<&PauseMenu::playSound>("playSound");
}

void MenuTypeRegistration::RegisterSettings(RegistrationRun& run)
{
    RegisterClass<Settings>(run)
        .Base<Behaviour>()
        .Function<&Settings::Save>("Save")
        .Function<&Settings::AudioUpdate>("AudioUpdate")
        .Function<&Settings::FullscreenUpdate>("FullscreenUpdate")
        .Variable(&Settings::gammaSlider, "gammaSlider", Private)
        .Variable(&Settings::fullscreenCheckbox, "fullscreenCheckbox", Private)
        .Variable(&Settings::masterSlider, "masterSlider", Private)
        .Variable(&Settings::bgmSlider, "bgmSlider", Private)
        .Variable(&Settings::sfxSlider, "sfxSlider", Private)
        .Variable(&Settings::voiceSlider, "voiceSlider", Private)
        .Variable(&Settings::xAxisCheckbox, "xAxisCheckbox", Private)
        .Variable(&Settings::yAxisCheckbox, "yAxisCheckbox", Private)
        .Variable(&Settings::xSensitivitySlider, "xSensitivitySlider", Private)
        .Variable(&Settings::ySensitivitySlider, "ySensitivitySlider", Private)
        .Variable(&Settings::xGuidingSlider, "xGuidingSlider", Private)
        .Variable(&Settings::yGuidingSlider, "yGuidingSlider", Private)
        .Function<&Settings::Awake>("Awake", Private | Virtual)
        .Function<&Settings::OnEnabled>("OnEnabled", Private | Virtual)
        .Function<&Settings::Start>("Start", Private | Virtual)
        .Function<&Settings::Update>("Update", Private | Virtual)
        .LinkFunction<&Settings::OnCollisionEnter2D>("OnCollisionEnter2D")
        .LinkFunction<&Settings::OnCollisionPersist2D>("OnCollisionPersist2D")
        .LinkFunction<&Settings::OnCollisionExit2D>("OnCollisionExit2D")
        .LinkFunction<&Settings::OnGhostCollisionEnter2D>("OnGhostCollisionEnter2D")
        .LinkFunction<&Settings::OnGhostCollisionPersist2D>("OnGhostCollisionPersist2D")
        .LinkFunction<&Settings::OnGhostCollisionExit2D>("OnGhostCollisionExit2D")
        .LinkFunction<&Settings::OnCollisionEnter3D>("OnCollisionEnter3D")
        .LinkFunction<&Settings::OnCollisionPersist3D>("OnCollisionPersist3D")
        .LinkFunction<&Settings::OnCollisionExit3D>("OnCollisionExit3D")
        .LinkFunction<&Settings::OnGhostCollisionEnter3D>("OnGhostCollisionEnter3D")
        .LinkFunction<&Settings::OnGhostCollisionPersist3D>("OnGhostCollisionPersist3D")
        .LinkFunction<&Settings::OnGhostCollisionExit3D>("OnGhostCollisionExit3D")
        .Function<&Settings::OnApplicationClose>("OnApplicationClose", Private | Virtual)
        .Function<&Settings::OnDisabled>("OnDisabled", Private | Virtual)
        .Function<&Settings::OnDestroy>("OnDestroy", Private | Virtual);
}
