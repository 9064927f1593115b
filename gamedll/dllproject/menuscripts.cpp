// The full-screen key: A applies the full-screen checkbox of the object, as its click does.

#include "dllbodies.h"

#include "systems/input/input.h"
#include "vesperengines/components/menuscripts.h"

void MenuScripts_Update(MenuScripts* self)
{
    if (Input::GetKeyDown(KeyCode::A))
        self->toggleFullscreen();
}
