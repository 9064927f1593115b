/*
 * Serves as a platform with no display: windows keep only a size, clipboard text stays in memory,
 * and pumping appends the events waiting in pending, in order, then empties it.
 */
#include "systems/platform/nullplatform.h"

#include <algorithm>

// Negative sizes become 0: -5 by 600 gives 0 by 600.
NullWindow::NullWindow(const WindowSettings& settings, WindowExtent screen)
    : windowed{std::max(settings.width, 0), std::max(settings.height, 0)}, screen(screen)
{
}

std::unique_ptr<PlatformWindow> NullPlatform::CreateWindow(const WindowSettings& settings)
{
    return std::make_unique<NullWindow>(settings, DefaultScreenSize);
}

void NullPlatform::PumpEvents(std::vector<PlatformEvent>& out)
{
    out.insert(out.end(), pending.begin(), pending.end());
    pending.clear();
}

bool NullPlatform::SetClipboardText(std::string_view text)
{
    clipboard.assign(text);
    return true;
}
