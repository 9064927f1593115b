// Whole frames of a shipped level's opening view at 1280x720, played by the real program and Game
// at a fixed frame time of 1/60 s (the same views in every build): after the opening frames, blocks
// of frames under five settings taking turns (the shipped configuration, the renderer's own
// defaults, and lighter ones: shadows at Mid or Low without depth of field, with and without
// occlusion). With BENCH_PICTURES naming a folder (a full path), the last opening frame is drawn
// again under each setting and saved there as PNG files. Reports per setting the frame time between buffer swaps and the processor
// time of those frames (min and median), the mean milliseconds and draw calls of each pass (timer
// queries at the renderer's pass boundaries, in every third frame, which waits for each pass to
// end), and the load average before and after.
// Run from the worktree root (it copies data/ into a scratch folder) under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/benchmarks/bench_levels data/levels/hub.vpl \
//       [rounds] [frames per block]

#include "frametiming.h"

#include "systems/engines/gameengine.h"
#include "systems/engines/time.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/image.h"
#include "systems/input/input.h"
#include "systems/platform/platform.h"
#include "vesperengines/level.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;
using namespace frametiming;
using Step = VesperEngine::Step;

// The fade-in, the first shadow maps and the programs' first use are over by then.
constexpr int openingFrames = 45;

struct Setting
{
    const char* name;
    bool shipped;
    SHADOWQUALITY shadows;
    bool depthOfField;
    bool occlusion;
    std::vector<double> frames;
    std::vector<double> processor;
    PassTotals passes;
};

struct ShippedSettings
{
    SHADOWQUALITY shadows = High;
    bool depthOfField = true;
    bool occlusion = true;
};

void Apply(const Setting& setting, const ShippedSettings& shipped)
{
    GraphicEngine* renderer = GraphicEngine::GetExisting();
    if (!renderer)
        return;
    if (setting.shipped)
    {
        renderer->SetShadowQuality(shipped.shadows);
        renderer->DOFEnabled = shipped.depthOfField;
        renderer->m_useSSAO = shipped.occlusion;
        return;
    }
    renderer->SetShadowQuality(setting.shadows);
    renderer->DOFEnabled = setting.depthOfField;
    renderer->m_useSSAO = setting.occlusion;
}

void SilenceStandardOutput()
{
    std::fflush(stdout);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
}

// The game's own output would bury the figures: it goes to /dev/null while the game runs.
class QuietOutput
{
public:
    QuietOutput()
    {
        std::fflush(stdout);
        saved = dup(STDOUT_FILENO);
        SilenceStandardOutput();
    }
    ~QuietOutput()
    {
        std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }

private:
    int saved = -1;
};

// The window's back buffer, which holds the frame until the swap, as a PNG (top row first).
void SaveWindow(const std::string& path)
{
    const Vec2D size = VesperEngine::GetWindowSize();
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    std::vector<unsigned char> rows(static_cast<std::size_t>(w) * h * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    std::vector<unsigned char> image(rows.size());
    const std::size_t row = static_cast<std::size_t>(w) * 3;
    for (int y = 0; y < h; ++y)
        std::copy_n(rows.data() + static_cast<std::size_t>(h - 1 - y) * row, row, image.data() + y * row);
    SaveImagePNG(path, w, h, 3, image.data());
}

// A setting's name as a file name: letters and digits, the rest dashes.
std::string PictureName(const char* name)
{
    std::string out;
    for (const char* c = name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        else if (!out.empty() && out.back() != '-')
            out += '-';
    return out;
}

// The level's scratch folder: a copy of data/ and the built Game, removed at the end.
class ScratchFolder
{
public:
    explicit ScratchFolder(const fs::path& data)
    {
        std::string pattern = (fs::temp_directory_path() / "vesper-levels-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        folder = pattern;
        fs::copy(data, folder / "data", fs::copy_options::recursive);
        fs::copy_file(VESPER_GAME_DLL, folder / VesperEngine::pluginFile);
        previous = fs::current_path();
        fs::current_path(folder);
    }
    ~ScratchFolder()
    {
        if (folder.empty())
            return;
        std::error_code ignored;
        fs::current_path(previous, ignored);
        fs::remove_all(folder, ignored);
    }
    bool Made() const { return !folder.empty(); }

private:
    fs::path folder;
    fs::path previous;
};
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fputs("usage: bench_levels LEVEL [rounds] [frames per block]\n", stderr);
        return 2;
    }
    const std::string level = argv[1];
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2;
    const int framesPerBlock = argc > 3 ? std::max(1, std::atoi(argv[3])) : 15;
    if (!fs::exists(level))
    {
        std::fprintf(stderr, "bench_levels: no %s here (run from the worktree root)\n", level.c_str());
        return 2;
    }
    const double loadBefore = LoadAverage();

    Setting settings[] = {{"shipped", true, High, true, true, {}, {}, {}},
                          {"High, depth of field", false, High, true, true, {}, {}, {}},
                          {"Mid, no depth of field", false, Mid, false, true, {}, {}, {}},
                          {"Mid, no depth of field, no occlusion", false, Mid, false, false, {}, {}, {}},
                          {"Low, no depth of field", false, Low, false, true, {}, {}, {}},
                          {"Low, no depth of field, no occlusion", false, Low, false, false, {}, {}, {}}};
    constexpr int settingCount = static_cast<int>(std::size(settings));
    const int blocks = rounds * settingCount;
    // Each block starts with a frame under its setting that is not counted: it rebuilds shadow maps.
    const int lastFrame = openingFrames + blocks * (framesPerBlock + 1);
    ShippedSettings shipped;
    std::string shownLevel;
    const char* const pictures = std::getenv("BENCH_PICTURES");
    PassTimer timer;
    static PassTimer* markTimer = nullptr;
    markTimer = &timer;
    int frame = 0;
    Clock::time_point lastSwap;
    double lastProcessor = 0.0;
    bool swapped = false;

    int status = 1;
    {
        ScratchFolder scratch("data");
        if (!scratch.Made())
        {
            std::fputs("bench_levels: no scratch folder\n", stderr);
            return 1;
        }
        PlatformSettings platformSettings;
        platformSettings.answerDialogs = true;
        std::unique_ptr<Platform> platform = CreatePlatform(PlatformKind::Sdl, platformSettings);

        // The block a frame belongs to, or -1 for the opening frames and each block's first.
        const auto blockOf = [&](int f) {
            const int after = f - openingFrames - 1;
            if (after < 0 || after % (framesPerBlock + 1) == 0)
                return -1;
            return after / (framesPerBlock + 1);
        };
        VesperEngine::stepObserver = [&](Step step) {
            switch (step)
            {
            case Step::Configured:
                GameEngine::gameEngine->defaultLevel = level;
                break;
            case Step::RendererReady:
                if (GraphicEngine* renderer = GraphicEngine::GetExisting())
                {
                    shipped = {renderer->ShadowQuality, renderer->DOFEnabled, renderer->m_useSSAO};
                    CountInstancedDraws();
                    GraphicEngine::passMarker = [](const char* pass) { markTimer->Mark(pass); };
                }
                break;
            case Step::FrameInputEarly:
            {
                ++frame;
                Time::GetTime().deltaTime = 1.0f / 60.0f;
                // The shared display may give the focus elsewhere; the game would pause.
                Input::inFocus = true;
                Input::SetKeyState(KeyCode::Escape, KeyState::Up);
                const int after = frame - openingFrames - 1;
                if (after >= 0 && after % (framesPerBlock + 1) == 0)
                    Apply(settings[(after / (framesPerBlock + 1)) % settingCount], shipped);
                if (frame == openingFrames && GameEngine::gameEngine && GameEngine::gameEngine->currentLevel)
                    shownLevel = GameEngine::gameEngine->currentLevel->root.GetName();
                break;
            }
            case Step::FrameRender:
                // The opening frame drawn again under each setting, for pictures side by side.
                if (pictures && frame == openingFrames)
                    if (GraphicEngine* renderer = GraphicEngine::GetExisting())
                    {
                        for (const Setting& setting : settings)
                        {
                            Apply(setting, shipped);
                            renderer->Render(GAME);
                            renderer->RenderFinal();
                            SaveWindow(std::string(pictures) + "/" + fs::path(level).stem().string() + "-" +
                                       PictureName(setting.name) + ".png");
                        }
                        Apply(settings[0], shipped);
                    }
                break;
            case Step::FrameSwap:
            {
                const Clock::time_point now = Clock::now();
                const int block = blockOf(frame);
                Setting* setting = block >= 0 ? &settings[block % settingCount] : nullptr;
                // Plain frames give the frame times, finishing ones the passes. The swap waits for
                // the frame's pixels, so a frame's time from the swap before holds its own work only.
                const double processorNow = ProcessorMilliseconds();
                if (setting && swapped && !timer.finishing)
                {
                    setting->frames.push_back(Milliseconds(now - lastSwap));
                    setting->processor.push_back(processorNow - lastProcessor);
                }
                lastProcessor = processorNow;
                timer.Collect(setting && timer.finishing ? &setting->passes : nullptr);
                lastSwap = now;
                swapped = true;
                // Two plain frames, then one finishing.
                timer.finishing = frame % 3 == 2;
                if (frame >= lastFrame)
                    VesperEngine::RequestQuit();
                break;
            }
            default:
                break;
            }
        };
        {
            QuietOutput quiet;
            VesperEngine engine;
            status = VesperEngine::Start(*platform);
            timer.Release();
            GraphicEngine::passMarker = nullptr;
        }
        VesperEngine::stepObserver = nullptr;
    }
    const double loadAfter = LoadAverage();

    std::printf("%s (\"%s\"), %d rounds of %d frames per setting, load average %.2f before, %.2f after\n",
                level.c_str(), shownLevel.c_str(), rounds, framesPerBlock, loadBefore, loadAfter);
    static const char* const qualities[] = {"Low", "Mid", "High"};
    std::printf("shipped: shadows %s, depth of field %s, occlusion %s\n", qualities[shipped.shadows],
                shipped.depthOfField ? "on" : "off", shipped.occlusion ? "on" : "off");
    for (const Setting& setting : settings)
        PrintPasses(setting.name, setting.passes);
    for (const Setting& setting : settings)
        std::printf("%s: frame min %.2f ms, median %.2f ms over %zu frames; processor per frame min %.1f ms, "
                    "median %.1f ms\n",
                    setting.name, Minimum(setting.frames), Median(setting.frames), setting.frames.size(),
                    Minimum(setting.processor), Median(setting.processor));
    // What the sound system prints as the process ends is not the benchmark's.
    SilenceStandardOutput();
    return status;
}
