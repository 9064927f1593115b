// Routines that many behaviours of Game share.

#include "utilities.h"

#include "systems/engines/time.h"
#include "systems/input/input.h"
#include "systems/input/inputprofile.h"
#include "vesperengines/components/thirdpersoncontroller.h"

#include <cmath>
#include <random>

namespace
{
std::uint32_t RandomDevice()
{
    std::random_device device;
    return static_cast<std::uint32_t>(device());
}

RandomSeedSource seedSource = &RandomDevice;

std::mt19937& Choices()
{
    static std::mt19937 generator;
    return generator;
}

// A double in [0, 1] from 53 bits: the first output is the low word, the second the high one.
double Canonical(std::mt19937& generator)
{
    const double low = static_cast<double>(generator());
    const double high = static_cast<double>(generator());
    return (low + high * 4294967296.0) / 18446744073709551616.0;
}

float Between(double u, float a, float b)
{
    return static_cast<float>(u * (static_cast<double>(b) - static_cast<double>(a)) + static_cast<double>(a));
}
} // namespace

// [SECTION] Random numbers

// A fresh generator per call, so callers share no state and nothing needs setting up at load.
float RandomFloat(float a, float b)
{
    std::mt19937 generator(seedSource());
    return Between(Canonical(generator), a, b);
}

Vec3D RandomVector(const Vec3D& min, const Vec3D& max)
{
    std::mt19937 generator(seedSource());
    // Drawn z first, then y, then x.
    const double z = Canonical(generator);
    const double y = Canonical(generator);
    const double x = Canonical(generator);
    return Vec3D(Between(x, min.x, max.x), Between(y, min.y, max.y), Between(z, min.z, max.z));
}

int RandomChoice(int cases)
{
    return static_cast<int>(Choices()() % static_cast<std::uint32_t>(cases));
}

void SetRandomSeedSource(RandomSeedSource source)
{
    seedSource = source != nullptr ? source : &RandomDevice;
}

void SeedRandomChoices(std::uint32_t seed)
{
    Choices().seed(seed);
}

// [SECTION] The physics clock

float PhysicsFrameTime()
{
    const Time& time = Time::GetTime();
    return Physics3DFrameTime(time.timeScale, time.deltaTime);
}

float PerFrameShare(float share, float dt)
{
    if (share >= 1.0f)
        return 1.0f;
    return 1.0f - std::pow(1.0f - share, dt * 60.0f);
}

// [SECTION] Geometry and rumble

Vec3D RotateAroundAxis(const Vec3D& axis, float angle, const Vec3D& v)
{
    // Rodrigues' rotation formula.
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    return v * c + vec3CrossProduct(axis, v) * s + axis * (vec3DotProduct(axis, v) * (1.0f - c));
}

void ResetVibration(VibrationParameters& record)
{
    record.duration = 0.0f;
    record.elapsed = 0.0f;
    record.startMotors = Vec2D(0.0f, 0.0f);
    record.endMotors = Vec2D(0.0f, 0.0f);
    record.stopped = false;
    Input::GetProfile()->vibrate(0.0f, 0.0f);
}

float RangeFactor(float value, float low, float high)
{
    const double shifted = static_cast<double>(value) - low;
    const double top = static_cast<double>(high) - low;
    if (shifted <= 0.0)
        return 0.0f;
    if (shifted >= top)
        return 1.0f;
    return static_cast<float>(shifted / top);
}
