// The title screen: the fire's frames and the main menu level with its pages.

#include "helpers.h"
#include "writers.h"

#include "systems/audio/audiolistener.h"
#include "systems/core/math/mathfunctions.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/button.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/components/checkbox.h"
#include "vesperengines/components/creditscontroller.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/components/mainmenu.h"
#include "vesperengines/components/menuscripts.h"
#include "vesperengines/components/settings.h"
#include "vesperengines/components/slider.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/textrenderer.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace makedata
{
namespace
{
constexpr const char* fireFolder = "data/images/MenuFire";
constexpr int fireFrames = 12;
constexpr int fireWidth = 240, fireHeight = 135;

std::string FireFrame(int frame)
{
    return std::string(fireFolder) + "/UI_Screen_" + std::to_string(frame) + ".png";
}

// A labelled slider from low to high in steps, below parent; the label stands to its left.
Slider* AddSlider(GameObject& parent, const std::string& name, const Vec3D& position, const char* label, float low,
                  float high, int steps)
{
    AddText(parent, std::string(name) + " Label", position + Vec3D(-500.0f, -15.0f, 0.0f), label, 48.0f);
    GameObject* object = AddCanvasObject(parent, name, position);
    Slider slider;
    slider.minValue = low;
    slider.maxValue = high;
    slider.currValue = high;
    slider.steps = steps;
    slider.backgroundPath = "data/textures/ui/slider_background.png";
    slider.stepPath = "data/textures/ui/slider_step.png";
    slider.nodePath = "data/textures/ui/slider_node.png";
    slider.nodeHoverPath = "data/textures/ui/slider_node_hover.png";
    slider.nodeActivePath = "data/textures/ui/slider_node_active.png";
    slider.leftHandlePath = "data/textures/ui/slider_left.png";
    slider.leftHandleHoverPath = "data/textures/ui/slider_left_hover.png";
    slider.rightHandlePath = "data/textures/ui/slider_right.png";
    slider.rightHandleHoverPath = "data/textures/ui/slider_right_hover.png";
    // The right arrow has its own texture, pointing right: mirrored, it would point left.
    slider.mirrorHandle = false;
    return static_cast<Slider*>(object->AddComponent(slider));
}

// A labelled checkbox below parent; the label stands to its left.
Checkbox* AddCheckbox(GameObject& parent, const std::string& name, const Vec3D& position, const char* label)
{
    AddText(parent, std::string(name) + " Label", position + Vec3D(-500.0f, -15.0f, 0.0f), label, 48.0f);
    GameObject* object = AddCanvasObject(parent, name, position);
    Checkbox box;
    box.defaultPath = "data/textures/ui/checkbox_off.png";
    box.defaultHoverPath = "data/textures/ui/checkbox_off_hover.png";
    box.selectedPath = "data/textures/ui/checkbox_on.png";
    box.selectedHoverPath = "data/textures/ui/checkbox_on_hover.png";
    return static_cast<Checkbox*>(object->AddComponent(box));
}

// Escape on any widget of a page does what the page's Back does, with the same click.
void CancelWith(const std::vector<InteractiveWidget*>& page, MainMenu* menu, const FunctionEvent& back)
{
    TypeData* text = VesperEngine::RTTISys().LookupType<std::string>();
    for (InteractiveWidget* widget : page)
    {
        std::vector<FunctionEvent>* cancel = nullptr;
        if (auto* button = dynamic_cast<Button*>(widget))
            cancel = &button->onCancel;
        else if (auto* box = dynamic_cast<Checkbox*>(widget))
            cancel = &box->onCancel;
        else if (auto* slider = dynamic_cast<Slider*>(widget))
            cancel = &slider->onCancel;
        if (cancel == nullptr)
            continue;
        cancel->push_back(CallOf(menu, "playSound", {{text, menuClick}}));
        cancel->push_back(back);
    }
}

// The options page's hand rests here and slides out by handSlide as a sub-page opens; the
// options background and its curtain stand 250 above it, as the menu moves them.
const Vec3D handRest(0.0f, -330.0f, 0.0f);
const Vec3D handSlide(40.0f, 0.0f, 0.0f);
const Vec3D backgroundAboveHand(0.0f, 250.0f, 0.0f);

// The card behind the options page and its curtain.
constexpr const char* optionsCard = "data/textures/ui/options_card.png";

std::string VectorText(const Vec3D& v)
{
    return std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z);
}

// The call that slides the hand and switches the options page to subPage ("back" for the list).
FunctionEvent SubPageCall(MainMenu* menu, const char* subPage, bool opening)
{
    TypeData* vec3 = VesperEngine::RTTISys().LookupType<Vec3D>();
    TypeData* real = VesperEngine::RTTISys().LookupType<float>();
    TypeData* text = VesperEngine::RTTISys().LookupType<std::string>();
    TypeData* flag = VesperEngine::RTTISys().LookupType<bool>();
    const std::string from = VectorText(opening ? handRest : handRest + handSlide);
    const std::string to = VectorText(opening ? handRest + handSlide : handRest);
    return CallOf(menu, "lerp",
                  {{vec3, from.c_str()}, {vec3, to.c_str()}, {real, "0.5"}, {text, subPage}, {flag, opening ? "true" : "false"}});
}

// The options page, hidden until the menu opens it: the Settings component, the list of
// sub-pages and the three sub-pages, each widget under the name Settings binds it by, and on
// each of the four a Back and a Save side by side below its widgets; the background card, the
// curtain that hides a sub-page switch, and the sliding hand.
void AddOptionsPage(GameObject& canvas, MainMenu* menu)
{
    GameObject* options = AddPage(canvas, "Options", false);
    // A dark card behind the page keeps its words readable over the fire; its top stands below
    // the title's line. Below the page's other layers: the sub-pages are panels, which join the
    // page as they wake, before the card as it starts, and on one layer the card would dim them.
    AddMenuSprite(*options, "OptionsBGMain", handRest + backgroundAboveHand, Vec3D(1.0f, 1.0f, 1.0f), optionsCard,
                  Color(1.0f, 1.0f, 1.0f, 0.9f), -1);
    auto* settings = options->AddComponent<Settings>();
    AddText(*options, "Options Heading", Vec3D(0.0f, 230.0f, 0.0f), "Options", 80.0f);
    // The widgets of a page from the top, then its Back and its Save; prefix names the two.
    const auto finishPage = [&](GameObject& page, const char* prefix, std::vector<InteractiveWidget*> column,
                                FunctionEvent back) {
        const std::string name(prefix);
        const FunctionEvent cancel = back;
        Button* backButton = AddMenuButton(page, name + "_Back", Vec3D(-300.0f, -380.0f, 0.0f), "Back", menu, std::move(back));
        Button* save = AddMenuButton(page, name + "_Save", Vec3D(300.0f, -380.0f, 0.0f), "Save", menu, CallOf(settings, "Save"));
        column.push_back(backButton);
        column.push_back(save);
        LinkColumn(column);
        LinkRow(backButton, save);
        CancelWith(column, menu, cancel);
    };

    GameObject* main = AddPage(*options, "Options_Main", true);
    const std::pair<const char*, const char*> subPages[] = {{"Display", "display"}, {"Gameplay", "gameplay"}, {"Audio", "audio"}};
    float y = 120.0f;
    std::vector<InteractiveWidget*> column;
    for (const auto& [name, page] : subPages)
    {
        column.push_back(AddMenuButton(*main, name, Vec3D(0.0f, y, 0.0f), name, menu, SubPageCall(menu, page, true)));
        y -= 130.0f;
    }
    finishPage(*main, "o", column, CallOf(menu, "returnToMainMenu"));

    GameObject* audio = AddPage(*options, "Audio_Sub", false);
    const std::pair<const char*, const char*> volumes[] = {
        {"a_Master_Slider", "Master"}, {"a_Slider2", "Music"}, {"a_Slider3", "Effects"}, {"a_Slider4", "Voice"}};
    y = 110.0f;
    column.clear();
    for (const auto& [name, label] : volumes)
    {
        Slider* volume = AddSlider(*audio, name, Vec3D(100.0f, y, 0.0f), label, 0.0f, 1.0f, 10);
        volume->onValueChange.push_back(CallOf(settings, "AudioUpdate"));
        column.push_back(volume);
        y -= 110.0f;
    }
    finishPage(*audio, "a", column, SubPageCall(menu, "back", false));

    GameObject* display = AddPage(*options, "Display_Sub", false);
    Checkbox* fullScreen = AddCheckbox(*display, "d_Fullscreen_Checkbox", Vec3D(100.0f, 100.0f, 0.0f), "Full screen");
    fullScreen->onValueChange.push_back(CallOf(settings, "FullscreenUpdate"));
    fullScreen->GetGameObject()->AddComponent<MenuScripts>();
    finishPage(*display, "d", {fullScreen}, SubPageCall(menu, "back", false));

    GameObject* gameplay = AddPage(*options, "Gameplay_Sub", false);
    finishPage(*gameplay, "g",
               {AddCheckbox(*gameplay, "g_xAxis_Checkbox", Vec3D(100.0f, 150.0f, 0.0f), "Invert horizontal"),
                AddCheckbox(*gameplay, "g_yAxis_Checkbox", Vec3D(100.0f, 70.0f, 0.0f), "Invert vertical"),
                AddSlider(*gameplay, "g_xSensitivity_Slider", Vec3D(100.0f, -10.0f, 0.0f), "Horizontal speed", 0.1f, 5.0f, 49),
                AddSlider(*gameplay, "g_ySensitivity_Slider", Vec3D(100.0f, -90.0f, 0.0f), "Vertical speed", 0.1f, 5.0f, 49),
                AddSlider(*gameplay, "g_xGuiding_Slider", Vec3D(100.0f, -170.0f, 0.0f), "Horizontal guiding", 0.0f, 2.0f, 20),
                AddSlider(*gameplay, "g_yGuiding_Slider", Vec3D(100.0f, -250.0f, 0.0f), "Vertical guiding", 0.0f, 2.0f, 20)},
               SubPageCall(menu, "back", false));

    // Over the sub-pages, clear until a switch; it moves with the background.
    AddMenuSprite(*options, "OptionsBGCurtain", handRest + backgroundAboveHand, Vec3D(1.0f, 1.0f, 1.0f), optionsCard,
                  Color(1.0f, 1.0f, 1.0f, 0.0f), 5);
    AddMenuSprite(*options, "OptionsBGHand", handRest, Vec3D(1.0f, 1.0f, 1.0f), "data/textures/ui/slider_node.png",
                  Color(1.0f, 1.0f, 1.0f, 0.3f), 6);
}

// The credits, hidden until the menu opens them: the first page rolls six headings with the
// names under them, the second names the tools; "Next" turns between them.
void AddCreditsPage(GameObject& canvas, MainMenu* menu)
{
    GameObject* page = AddPage(canvas, "Credits", false);
    GameObject* first = AddPage(*page, "c_Page1", true);
    CreditsController credits;
    const std::pair<const char*, const char*> items[] = {
        {"Game Design", "The Quillmere Team"}, {"Programming", "VesperEngine Developers"},
        {"Art", "Generated Images"},          {"Sound", "Generated Sounds"},
        {"Font", "DejaVu Sans"},              {"Thanks", "Everyone Who Played"},
    };
    std::vector<GameObject*> texts;
    for (std::size_t k = 0; k < std::size(items); ++k)
    {
        const std::string number = std::to_string(k + 1);
        texts.push_back(AddText(*first, "Credit Heading " + number, Vec3D(0.0f, 40.0f, 0.0f), items[k].first, 72.0f));
        texts.push_back(AddText(*first, "Credit Name " + number, Vec3D(0.0f, -60.0f, 0.0f), items[k].second, 56.0f));
    }
    auto* roll = static_cast<CreditsController*>(first->AddComponent(credits));
    for (std::size_t k = 0; k < texts.size(); k += 2)
    {
        roll->headers.push_back(texts[k]->GetComponent<TextRenderer>());
        roll->names.push_back(texts[k + 1]->GetComponent<TextRenderer>());
    }
    GameObject* second = AddPage(*page, "c_Page2", false);
    AddText(*second, "Tools Heading", Vec3D(0.0f, 120.0f, 0.0f), "Made with", 72.0f);
    AddText(*second, "Tools Line 1", Vec3D(0.0f, 20.0f, 0.0f), "VesperEngine, SDL2, OpenAL Soft", 56.0f);
    AddText(*second, "Tools Line 2", Vec3D(0.0f, -60.0f, 0.0f), "libsndfile, FreeType, Dear ImGui", 56.0f);
    Button* next = AddMenuButton(*page, "c_Next", Vec3D(300.0f, -380.0f, 0.0f), "Next", menu, CallOf(menu, "creditsNext"));
    Button* back = AddMenuButton(*page, "c_Back", Vec3D(-300.0f, -380.0f, 0.0f), "Back", menu, CallOf(menu, "creditsBack"));
    LinkColumn({back, next});
    LinkRow(back, next);
    CancelWith({back, next}, menu, CallOf(menu, "creditsBack"));
}
} // namespace

// The title screen's fire, frame frame of the loop: dark rock above, tongues of flame along the
// bottom whose heights move with the frame. Kept well below white so the menu over it reads.
bool WriteFireFrames(const fs::path& dataFolder)
{
    const fs::path folder = dataFolder / fs::path(fireFolder).lexically_relative("data");
    if (!MakeFolder(folder))
        return false;
    for (int frame = 0; frame < fireFrames; ++frame)
    {
        const double phase = 2.0 * Math::PI * frame / fireFrames;
        std::vector<unsigned char> pixels(static_cast<std::size_t>(fireWidth * fireHeight * 3));
        for (int y = 0; y < fireHeight; ++y)
            for (int x = 0; x < fireWidth; ++x)
            {
                // Rows run from the top; height is the share of the image above the bottom edge.
                const double height = 1.0 - static_cast<double>(y) / (fireHeight - 1);
                const double u = static_cast<double>(x) / fireWidth;
                const double tongue = 0.28 + 0.08 * std::sin(u * 19.0 + phase) + 0.05 * std::sin(u * 41.0 - 2.0 * phase) +
                                      0.03 * std::sin(u * 7.0 + 3.0 * phase);
                const double heat = std::clamp((tongue - height) / tongue, 0.0, 1.0);
                const double glow = std::clamp(1.0 - height / 0.6, 0.0, 1.0) * 0.25;
                unsigned char* pixel = &pixels[static_cast<std::size_t>((y * fireWidth + x) * 3)];
                pixel[0] = static_cast<unsigned char>(std::lround(18 + 60 * glow + 190 * heat));
                pixel[1] = static_cast<unsigned char>(std::lround(10 + 20 * glow + 110 * heat * heat));
                pixel[2] = static_cast<unsigned char>(std::lround(16 + 10 * glow + 30 * heat * heat * heat));
            }
        const fs::path path = folder / ("UI_Screen_" + std::to_string(frame + 1) + ".png");
        if (!SaveImagePNG(path.string(), fireWidth, fireHeight, 3, pixels.data()))
            return false;
    }
    return true;
}

// The title screen: a canvas over the fire, the title, the main page with its buttons, the pages
// the menu fades to, the transition image over everything and the looping music. Only the main
// page is shown at start.
bool WriteMainMenuLevel(const fs::path& dataFolder)
{
    Level* level = Level::CreateDefault("mainMenu");
    GameObject* cameraObject = level->GetRootGameObjectList().front();
    cameraObject->RemoveComponent(cameraObject->GetComponent<LightComponent>());
    if (cameraObject->GetComponent<AudioListener>() == nullptr)
        cameraObject->AddComponent<AudioListener>();
    GameObject* canvas = AddObject(level->root, "Canvas", Vec3D(0.0f, 0.0f, 0.0f));
    canvas->AddComponent<Canvas>();
    // A page takes its canvas mark from the object above it, so the canvas carries one too.
    MarkUnderCanvas(*canvas);

    GameObject* fire = AddCanvasObject(*canvas, "m_Background_Fire", Vec3D(0.0f, 0.0f, 0.0f));
    // Over the canvas's whole working area.
    const Vec2D area = Canvas().workingResolution;
    fire->GetTransform()->SetLocalScale(Vec3D(area.x / fireWidth, area.y / fireHeight, 1.0f));
    SpriteRenderer2D background;
    background.spritePath = FireFrame(1);
    // Below everything else on the canvas, whichever starts first.
    background.setLayer(-1);
    fire->AddComponent(background);
    AddText(*canvas, "Title", Vec3D(0.0f, 380.0f, 0.0f), "Quillmere", 140.0f);

    GameObject* menuObject = AddPage(*canvas, "MainMenu", true);
    // Named only: the menu stores the six frames by their paths; the plug-in cycles all twelve.
    std::array<Texture, 6> frames;
    for (int k = 0; k < 6; ++k)
        frames[static_cast<std::size_t>(k)].SetFilePath(FireFrame(k + 1));
    MainMenu prototype;
    prototype.fps = 12.0f;
    prototype.fire1 = &frames[0];
    prototype.fire2 = &frames[1];
    prototype.fire3 = &frames[2];
    prototype.fire4 = &frames[3];
    prototype.fire5 = &frames[4];
    prototype.fire6 = &frames[5];
    auto* menu = static_cast<MainMenu*>(menuObject->AddComponent(prototype));
    // The menu's sounds, one at a time.
    menuObject->AddComponent(OneShotSource(menuClick));
    TypeData* text = VesperEngine::RTTISys().LookupType<std::string>();
    const std::tuple<const char*, const char*, const char*> buttons[] = {
        {"PlayGame", "Play", "loadLevel"}, {"m_HowToPlay", "How to play", "loadHowToPlay"},
        {"m_Options", "Options", "loadOptions"}, {"m_Credits", "Credits", "loadCredits"}, {"m_Quit", "Quit", "quitGame"}};
    float y = 100.0f;
    std::vector<InteractiveWidget*> column;
    for (const auto& [name, words, method] : buttons)
    {
        column.push_back(AddMenuButton(*menuObject, name, Vec3D(0.0f, y, 0.0f), words, menu,
                                       std::string(method) == "loadLevel" ? CallOf(menu, method, {{text, hubLevel}})
                                                                          : CallOf(menu, method)));
        y -= 120.0f;
    }
    LinkColumn(column);

    GameObject* howToPlay = AddPage(*canvas, "HowToPlay", false);
    AddHowToPlayLines(*howToPlay, "How To Play Line ", 300.0f, 80.0f, 48.0f);
    Button* howToPlayBack =
        AddMenuButton(*howToPlay, "h_Back", Vec3D(0.0f, -380.0f, 0.0f), "Back", menu, CallOf(menu, "returnToMainMenu"));
    CancelWith({howToPlayBack}, menu, CallOf(menu, "returnToMainMenu"));
    AddOptionsPage(*canvas, menu);
    AddCreditsPage(*canvas, menu);

    // The pages fade through it: clear until a page operation, over everything on the canvas.
    AddScreenSprite(*canvas, "transitionBG", 0.0f);

    AddObject(level->root, "BGM", Vec3D(0.0f, 0.0f, 0.0f))
        ->AddComponent(LoopingSource("data/sounds/music_bed.ogg", 0.6f));

    return SaveMadeLevel(level, dataFolder, mainMenuLevel);
}
} // namespace makedata
