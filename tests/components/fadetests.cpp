/*
 * Checks two fade components by calling their methods directly and reading their public members,
 * so no frame runs and no timer counts down here. One group of tests covers the state set by
 * startFade(), startLoad() and disable(); another sends the image and loading paths through a
 * DataObject and back; the last compares copies. The texture pointers and their typed paths are
 * the state to watch: a loaded texture's own path wins over the typed one when saving and after an
 * edit. startLoad() also sets a static canvas flag, which outlives the component and is cleared in
 * TearDown().
 */
#include "componentfixture.h"

#include "systems/core/debug/debug.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/fade.h"
#include "vesperengines/components/imagefade.h"
#include "vesperengines/components/spriterenderer2d.h"

#include <vector>

namespace
{
using namespace componenttest;

// A sprite that counts the disable hooks it receives.
class CountingSprite : public SpriteRenderer2D
{
public:
    // Public so that a test can set it back to 0 after its own set-up has hidden the sprite.
    int disables = 0;

private:
    void VirtualOnDisabled() override { ++disables; }
};

// The children of element named name.
std::vector<const DataObject*> ChildrenNamed(const DataObject& element, const std::string& name)
{
    // The pointers are borrowed from element and keep its child order; they are good only while
    // element lives and its children stay put.
    std::vector<const DataObject*> found;
    for (const DataObject* child : element.getChildren())
        if (child->name == name)
            found.push_back(child);
    return found;
}

// An element with one child of each given name, whose "filepath" is the paired path.
DataObject ElementWith(std::initializer_list<std::pair<const char*, const char*>> children)
{
    DataObject element;
    for (const auto& [name, path] : children)
    {
        DataObject& child = element.createChild();
        child.name = name;
        // A null path leaves "filepath" unset, while "" stores an empty one. The tests need both,
        // since a child without the attribute and a child with an empty one are separate inputs.
        if (path != nullptr)
            child.set("filepath", path);
    }
    return element;
}

class FadeTest : public ComponentTest
{
protected:
    void TearDown() override
    {
        // The flag is static, so a test that calls startLoad() would otherwise leave the canvas
        // disabled for the next one, and the check that a plain startFade() leaves it false would
        // fail depending on test order.
        CanvasSystem::disabled = false;
        ComponentTest::TearDown();
    }
};

TEST_F(FadeTest, NewFadesHoldTheirDefaultsAndZeroElsewhere)
{
    // Allocated through the family instead of on the stack, because the test also expects zero in
    // members that are given no default of their own.
    Fade* fade = AllocationFamilyAccess::Allocate<Fade>();
    EXPECT_FALSE(fade->onAwake);
    EXPECT_FALSE(fade->fadeIn);
    EXPECT_EQ(fade->fadeTime, 0.5f);
    EXPECT_TRUE(fade->IsEnabled());
    AllocationFamilyAccess::Deallocate(fade);

    // The defaults that are not zero are the half-second duration, the two scales of 1 and the two
    // white colours; the remaining checks expect zero, null, false or empty.
    ImageFade* image = AllocationFamilyAccess::Allocate<ImageFade>();
    const Color white(1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(image->fadeDuration, 0.5f);
    EXPECT_EQ(image->startScale, 1.0f);
    EXPECT_EQ(image->endScale, 1.0f);
    EXPECT_EQ(image->startColor, white);
    EXPECT_EQ(image->endColor, white);
    EXPECT_EQ(image->sRend, nullptr);
    EXPECT_EQ(image->currTimer, 0.0f);
    EXPECT_EQ(image->image, nullptr);
    EXPECT_TRUE(image->imagePath.empty());
    EXPECT_FALSE(image->onAwake);
    EXPECT_FALSE(image->fadeActive);
    EXPECT_TRUE(image->fadeEndCallback.empty());
    EXPECT_TRUE(image->levelToLoad.empty());
    EXPECT_FALSE(image->levelLoading);
    EXPECT_FALSE(image->loadPending);
    EXPECT_EQ(image->nowLoadingImage, nullptr);
    EXPECT_TRUE(image->nowLoadingPath.empty());
    EXPECT_EQ(image->loadingImagePosition.x, 0.0f);
    EXPECT_EQ(image->loadingImagePosition.y, 0.0f);
    AllocationFamilyAccess::Deallocate(image);
}

TEST_F(FadeTest, StartFadeRestartsTheTimerAndStartLoadFreezesTheCanvasAtOnce)
{
    ImageFade fade;
    // Differs from the default 0.5, so a timer of 2.0 can only have come from this member and not
    // from a fixed number.
    fade.fadeDuration = 2.0f;
    fade.startFade();
    EXPECT_EQ(fade.currTimer, 2.0f);
    EXPECT_TRUE(fade.fadeActive);
    // loadPending is what tells the two starts apart: startFade() leaves it false, startLoad()
    // sets it, and both set the timer and fadeActive alike.
    EXPECT_FALSE(fade.loadPending);
    // Half way through, a second start begins again.
    fade.currTimer = 0.7f;
    fade.startFade();
    EXPECT_EQ(fade.currTimer, 2.0f);
    EXPECT_TRUE(fade.fadeActive);
    // Has to be checked before startLoad() runs below, since that call sets the same static flag
    // for the whole process.
    EXPECT_FALSE(CanvasSystem::disabled);

    ImageFade load;
    load.fadeDuration = 1.25f;
    load.startLoad();
    EXPECT_EQ(load.currTimer, 1.25f);
    EXPECT_TRUE(load.fadeActive);
    EXPECT_TRUE(load.loadPending);
    EXPECT_TRUE(CanvasSystem::disabled);
}

TEST_F(FadeTest, DisableHidesAShownSpriteOnly)
{
    ImageFade fade;
    // No sprite: nothing to do.
    fade.disable();

    CountingSprite shown;
    // The fade gets a plain pointer to a sprite on the stack, which the test keeps alive for as
    // long as the fade uses it.
    fade.sRend = &shown;
    fade.disable();
    EXPECT_FALSE(shown.IsEnabled());
    EXPECT_EQ(shown.disables, 1);
    // Already hidden: no second disable hook.
    fade.disable();
    EXPECT_EQ(shown.disables, 1);

    CountingSprite hidden;
    hidden.SetIsEnabled(false);
    // Drops whatever the set-up call above counted, so that the 0 expected at the end speaks for
    // fade.disable() alone.
    hidden.disables = 0;
    fade.sRend = &hidden;
    fade.disable();
    EXPECT_FALSE(hidden.IsEnabled());
    EXPECT_EQ(hidden.disables, 0);
}

TEST_F(FadeTest, TheSavedFormHoldsOneLoadingChildWithTheTexturesPathOrTheTypedOne)
{
    Texture loading;
    loading.SetFilePath("data/images/loading.png");
    struct Case
    {
        const char* name;
        Texture* texture;
        const char* typed;
        const char* saved;
    };
    // Each row gives the texture, the typed path and the path expected in the file. In the first
    // row both sources are set and differ, so loading.png in the result proves that the texture
    // wins over typed.png.
    const Case cases[] = {
        {"loaded texture", &loading, "data/images/typed.png", "data/images/loading.png"},
        {"typed path only", nullptr, "data/images/typed.png", "data/images/typed.png"},
        {"nothing", nullptr, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ImageFade fade;
        // Set in all three cases although no "image" child may appear: the default image's path
        // must not reach the saved form.
        fade.imagePath = "data/images/default.png";
        fade.nowLoadingImage = c.texture;
        fade.nowLoadingPath = c.typed;
        DataObject element;
        fade.onSerialize(element);
        ASSERT_EQ(element.getChildren().size(), 1u);
        EXPECT_TRUE(ChildrenNamed(element, "image").empty());
        const std::vector<const DataObject*> saved = ChildrenNamed(element, "loading");
        ASSERT_EQ(saved.size(), 1u);
        // The fallback "missing" separates an absent attribute from an empty one. In the "nothing"
        // case the child must still be written with "filepath" set to "", so getting "missing"
        // would fail.
        EXPECT_EQ(saved[0]->get("filepath", "missing"), c.saved);

        // Read back, the typed path survives; nothing loads for no path.
        ImageFade read;
        read.onUnserialize(element);
        EXPECT_EQ(read.nowLoadingPath, c.saved);
        // With a path present only the path is compared, and the pointer is left unchecked; with
        // an empty path the pointer must stay null.
        if (c.saved[0] == '\0')
        {
            EXPECT_EQ(read.nowLoadingImage, nullptr);
        }
    }
}

TEST_F(FadeTest, ALoadingOnlyElementLeavesTheImageAndAnEmptyPathLoadsNothingSilently)
{
    Texture shown;
    shown.SetFilePath("data/images/shown.png");
    Texture oldLoading;
    ImageFade fade;
    fade.imagePath = "data/images/typed.png";
    fade.image = &shown;
    fade.nowLoadingPath = "data/images/old.png";
    fade.nowLoadingImage = &oldLoading;
    // The log is static and may already hold entries from earlier, so the test compares its size
    // before and after instead of expecting zero.
    const std::size_t entries = Debug::logIDList.size();
    // The unknown name "other" is skipped. The empty "loading" path is still applied: it clears
    // both old.png and the old texture pointer, while the image pair stays because no "image"
    // child is present.
    fade.onUnserialize(ElementWith({{"other", "data/images/ignored.png"}, {"loading", ""}}));
    EXPECT_EQ(fade.imagePath, "data/images/typed.png");
    EXPECT_EQ(fade.image, &shown);
    EXPECT_EQ(fade.nowLoadingPath, "");
    EXPECT_EQ(fade.nowLoadingImage, nullptr);
    EXPECT_EQ(Debug::logIDList.size(), entries);

    // A child without "filepath" reads as the empty path.
    fade.onUnserialize(ElementWith({{"image", nullptr}}));
    EXPECT_EQ(fade.imagePath, "");
    EXPECT_EQ(fade.image, nullptr);
    EXPECT_EQ(Debug::logIDList.size(), entries);
}

TEST_F(FadeTest, ChildrenAreReadInOrderSoTheLastOfANameWins)
{
    ImageFade fade;
    // Both children are applied in turn, so second.png overwrites first.png. A reader that stopped
    // at the first match would leave first.png.
    fade.onUnserialize(ElementWith({{"loading", "data/images/first.png"}, {"loading", "data/images/second.png"}}));
    EXPECT_EQ(fade.nowLoadingPath, "data/images/second.png");
}

TEST_F(FadeTest, AfterAnEditThePathsFollowTheLoadedTextures)
{
    Texture image;
    image.SetFilePath("data/images/default.png");
    Texture loading;
    loading.SetFilePath("data/images/loading.png");
    // A default-built description is passed in all three calls, so the paths must follow the
    // textures without it naming the member that was edited.
    ClassMemberVarData member;

    ImageFade fade;
    fade.imagePath = "data/images/typed.png";
    fade.nowLoadingPath = "data/images/typed loading.png";
    // Without textures the typed paths stay.
    fade.editorVarCallback(member);
    EXPECT_EQ(fade.imagePath, "data/images/typed.png");
    EXPECT_EQ(fade.nowLoadingPath, "data/images/typed loading.png");
    // With the image set, a typed path gives way to the texture's; the loading path stays.
    fade.image = &image;
    fade.editorVarCallback(member);
    EXPECT_EQ(fade.imagePath, "data/images/default.png");
    EXPECT_EQ(fade.nowLoadingPath, "data/images/typed loading.png");
    fade.nowLoadingImage = &loading;
    fade.editorVarCallback(member);
    EXPECT_EQ(fade.nowLoadingPath, "data/images/loading.png");
}

TEST_F(FadeTest, CopiesCarryTheUnreflectedFlags)
{
    ImageFade prototype;
    prototype.startLoad();
    prototype.levelToLoad = "data/levels/Next.vpl";
    // Two default-built entries are enough, as only the number of callbacks is compared in the
    // copies.
    prototype.fadeEndCallback.resize(2);
    prototype.loadingImagePosition = Vec2D(3.0f, 4.0f);

    ImageFade copied(prototype);
    ImageFade assigned;
    assigned = prototype;
    ImageFade* cloned = prototype.clone();
    // Copy construction, assignment and clone() go through the same checks, so a member missed by
    // one of the three is noticed.
    for (const ImageFade* copy : {static_cast<const ImageFade*>(&copied), static_cast<const ImageFade*>(&assigned),
                                  static_cast<const ImageFade*>(cloned)})
    {
        EXPECT_TRUE(copy->fadeActive);
        EXPECT_TRUE(copy->loadPending);
        // startLoad() set the prototype's timer to its duration, 0.5 by default, so a copy that
        // began with a fresh timer of 0 would fail.
        EXPECT_EQ(copy->currTimer, prototype.fadeDuration);
        EXPECT_EQ(copy->levelToLoad, "data/levels/Next.vpl");
        EXPECT_EQ(copy->fadeEndCallback.size(), 2u);
        EXPECT_EQ(copy->loadingImagePosition.y, 4.0f);
    }
    // clone() hands over an object that the caller must give back to the allocation family; the
    // other two copies live on the stack.
    AllocationFamilyAccess::Deallocate(cloned);

    Fade fade;
    fade.onAwake = true;
    fade.fadeTime = 2.0f;
    Fade* fadeCopy = fade.clone();
    EXPECT_TRUE(fadeCopy->onAwake);
    EXPECT_EQ(fadeCopy->fadeTime, 2.0f);
    AllocationFamilyAccess::Deallocate(fadeCopy);
}
} // namespace
