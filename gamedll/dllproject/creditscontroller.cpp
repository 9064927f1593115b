// The credits roll: six heading and name pairs, each faded in, shown and faded out in its own
// window of the roll's timer.

#include "dllbodies.h"

#include "systems/core/debug/debug.h"
#include "systems/engines/time.h"
#include "vesperengines/components/creditscontroller.h"
#include "vesperengines/components/textrenderer.h"

#include <array>
#include <string>

namespace
{
struct CreditWindow
{
    float start, end;
};
// Seconds of the roll's timer during which each item is fully shown; a second's ramp each side.
constexpr std::array<CreditWindow, 6> windows = {{{4, 5}, {10, 11}, {17, 22}, {27, 32}, {36, 41}, {46, 50}}};

float CreditAlpha(const CreditWindow& window, float t)
{
    if (t < window.start - 1.0f || t > window.end + 1.0f)
        return 0.0f;
    if (t < window.start)
        return 1.0f - (window.start - t);
    if (t <= window.end)
        return 1.0f;
    return 1.0f - (t - window.end);
}

void SetAlpha(TextRenderer* text, float alpha)
{
    if (text != nullptr)
        text->color.a = alpha;
}

// The roll last warned about, so a roll short of names says so once, not every frame.
const CreditsController* warnedRoll = nullptr;
} // namespace

void CreditsController_Update(CreditsController* self)
{
    self->timer += Time::GetTime().GetScaledDeltaTime();
    const std::size_t items = std::min(self->headers.size(), windows.size());
    if (self->names.size() < items && warnedRoll != self)
    {
        warnedRoll = self;
        Debug::Log(Debug::Warning, "CreditsController: fewer names than headers; the headers without a name fade alone",
                   "CreditsController_Update", "gamedll\\dllproject\\creditscontroller.cpp", __LINE__);
    }
    for (std::size_t k = 0; k < items; ++k)
    {
        const float alpha = CreditAlpha(windows[k], self->timer);
        SetAlpha(self->headers[k], alpha);
        if (k < self->names.size())
            SetAlpha(self->names[k], alpha);
    }
}
