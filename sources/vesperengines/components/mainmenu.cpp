/*
 * Hands each engine hook and each menu action of the component to a plug-in through its own
 * DLLStub slot, with the component as the first argument and the hook's own arguments after it.
 * Awake also does engine work before its call: it leaves the cursor visible and unlocked, so the
 * plug-in starts from that state. The saved form is handled here without the plug-in: six texture
 * pointers are written as file paths and loaded back through the asset engine, both ways using the
 * same key table.
 */
#include "vesperengines/components/mainmenu.h"

#include "systems/core/serialization/dataobject.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/dllstubs.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/texture.h"
#include "systems/input/input.h"

#include <array>
#include <utility>

namespace
{
// The attribute names of the six fire textures, in their order.
constexpr std::array<const char*, 6> fireKeys = {"fire1", "fire2", "fire3", "fire4", "fire5", "fire6"};
} // namespace

// [SECTION] Hooks

void MainMenu::Awake()
{
    // The window may be null; the Input state below is then still reset, and just the calls on the
    // window are left out.
    PlatformWindow* window = VesperEngine::GetWindow();
    // The cursor is shown only on a change, so a visible cursor is not shown a second time.
    if (!Input::cursorVisibility && window != nullptr)
        window->ShowCursor(true);
    // Set after the test above has read the old value: set earlier, it would make a hidden cursor
    // look visible and ShowCursor would be skipped.
    Input::cursorVisibility = true;
    Input::mouseLockPosition = Input::mousePosition;
    Input::cursorLock = false;
    // Unlike showing, unlocking does not depend on the earlier state, so the window is told even
    // when the cursor was already free.
    if (window != nullptr)
        window->LockCursor(false);
    // Runs last, so whatever the plug-in does to the cursor in its own Awake is not overwritten
    // here.
    DLLStub<dllslot::MainMenu_Awake>::Call(this);
}

void MainMenu::OnEnabled()
{
    DLLStub<dllslot::MainMenu_OnEnabled>::Call(this);
}

void MainMenu::Start()
{
    DLLStub<dllslot::MainMenu_Start>::Call(this);
}

void MainMenu::Update()
{
    DLLStub<dllslot::MainMenu_Update>::Call(this);
}

void MainMenu::OnCollisionEnter2D(const Collision2D& collision)
{
    DLLStub<dllslot::MainMenu_OnCollisionEnter2D>::Call(this, collision);
}

void MainMenu::OnCollisionPersist2D(const Collision2D& collision)
{
    DLLStub<dllslot::MainMenu_OnCollisionPersist2D>::Call(this, collision);
}

void MainMenu::OnCollisionExit2D(Collider2D& collider)
{
    DLLStub<dllslot::MainMenu_OnCollisionExit2D>::Call(this, collider);
}

void MainMenu::OnGhostCollisionEnter2D(Collider2D& collider)
{
    DLLStub<dllslot::MainMenu_OnGhostCollisionEnter2D>::Call(this, collider);
}

void MainMenu::OnGhostCollisionPersist2D(Collider2D& collider)
{
    DLLStub<dllslot::MainMenu_OnGhostCollisionPersist2D>::Call(this, collider);
}

void MainMenu::OnGhostCollisionExit2D(Collider2D& collider)
{
    DLLStub<dllslot::MainMenu_OnGhostCollisionExit2D>::Call(this, collider);
}

void MainMenu::OnCollisionEnter3D(const Collision3D& collision)
{
    DLLStub<dllslot::MainMenu_OnCollisionEnter3D>::Call(this, collision);
}

void MainMenu::OnCollisionPersist3D(const Collision3D& collision)
{
    DLLStub<dllslot::MainMenu_OnCollisionPersist3D>::Call(this, collision);
}

void MainMenu::OnCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::MainMenu_OnCollisionExit3D>::Call(this, collider);
}

void MainMenu::OnGhostCollisionEnter3D(Collider3D& collider)
{
    DLLStub<dllslot::MainMenu_OnGhostCollisionEnter3D>::Call(this, collider);
}

void MainMenu::OnGhostCollisionPersist3D(Collider3D& collider)
{
    DLLStub<dllslot::MainMenu_OnGhostCollisionPersist3D>::Call(this, collider);
}

void MainMenu::OnGhostCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::MainMenu_OnGhostCollisionExit3D>::Call(this, collider);
}

void MainMenu::OnApplicationClose()
{
    DLLStub<dllslot::MainMenu_OnApplicationClose>::Call(this);
}

void MainMenu::OnDisabled()
{
    DLLStub<dllslot::MainMenu_OnDisabled>::Call(this);
}

void MainMenu::OnDestroy()
{
    DLLStub<dllslot::MainMenu_OnDestroy>::Call(this);
}

// [SECTION] Menu methods: the plug-in's slots

void MainMenu::mouseover()
{
    DLLStub<dllslot::MainMenu_mouseover>::Call(this);
}

void MainMenu::loadLevel(std::string level)
{
    // The string was taken by value and is moved on, so level must not be read after this call.
    DLLStub<dllslot::MainMenu_loadLevel>::Call(this, std::move(level));
}

void MainMenu::quitGame()
{
    DLLStub<dllslot::MainMenu_quitGame>::Call(this);
}

void MainMenu::loadHowToPlay()
{
    DLLStub<dllslot::MainMenu_loadHowToPlay>::Call(this);
}

void MainMenu::loadOptions()
{
    DLLStub<dllslot::MainMenu_loadOptions>::Call(this);
}

void MainMenu::loadCredits()
{
    DLLStub<dllslot::MainMenu_loadCredits>::Call(this);
}

void MainMenu::returnToMainMenu()
{
    DLLStub<dllslot::MainMenu_returnToMainMenu>::Call(this);
}

void MainMenu::playSound(std::string sound)
{
    DLLStub<dllslot::MainMenu_playSound>::Call(this, std::move(sound));
}

void MainMenu::lerp(Vec3D from, Vec3D to, float duration, std::string objectName, bool flag)
{
    DLLStub<dllslot::MainMenu_lerp>::Call(this, from, to, duration, std::move(objectName), flag);
}

void MainMenu::creditsBack()
{
    DLLStub<dllslot::MainMenu_creditsBack>::Call(this);
}

void MainMenu::creditsNext()
{
    DLLStub<dllslot::MainMenu_creditsNext>::Call(this);
}

// [SECTION] Saved form

void MainMenu::onSerialize(DataObject& data)
{
    // The order must match fireKeys, because the index alone pairs a texture with its name: i = 2
    // writes the path of fire3 under "fire3".
    const std::array<Texture*, 6> fires = {fire1, fire2, fire3, fire4, fire5, fire6};
    // A null texture writes no attribute, and loading such data then leaves that member alone.
    for (std::size_t i = 0; i < fires.size(); ++i)
        if (fires[i] != nullptr)
            data.set(fireKeys[i], fires[i]->GetFilePath());
}

void MainMenu::onUnserialize(const DataObject& data)
{
    // Holds the addresses of the members, so the assignment below replaces the member itself and
    // not a copy in the array.
    const std::array<Texture**, 6> fires = {&fire1, &fire2, &fire3, &fire4, &fire5, &fire6};
    // A missing key keeps the member's present value: data with just "fire2" changes fire2 and
    // none of the others.
    for (std::size_t i = 0; i < fires.size(); ++i)
        if (data.exists(fireKeys[i]))
            *fires[i] = AssetEngine::Load<Texture>(data.get(fireKeys[i], ""));
}
