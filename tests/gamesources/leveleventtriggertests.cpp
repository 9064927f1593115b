// The level event trigger's enter and exit rules, by the other object's tag and the trigger's flags.

#include "boundgamefixture.h"
#include "dllbodies.h"

#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/classmemberdata.h"
#include "systems/engines/vesperengine.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/leveleventtrigger.h"

#include <string>
#include <vector>

namespace
{
using namespace gamesourcestest;

// The object's tag, which only the level data sets: written through its registered member.
void SetTag(GameObject& object, const std::string& tag)
{
    // The registered offset is added to the object's address, so the write lands on the member
    // itself. This holds as long as "tag" stays registered as a std::string on GameObject.
    auto* cls = static_cast<ClassData*>(VesperEngine::RTTISys().LookupType<GameObject>());
    *reinterpret_cast<std::string*>(reinterpret_cast<char*>(&object) + cls->FindVariable("tag")->offset) = tag;
}

class LevelEventTriggerTest : public BoundGameTest
{
protected:
    LevelEventTrigger* MakeTrigger(const std::string& eventName)
    {
        GameObject* object = Spawn("TriggerBox");
        // The object observes itself, so what its trigger announces on it ends up in heard. The
        // handler captures the fixture, and the text is copied into a string while the event is
        // being handled.
        object->addObserver(EventType::levelEvent, object,
                            [this](Observer*, Event event) { heard.emplace_back(event.levelEvent.message); });
        auto* trigger = object->AddComponent<LevelEventTrigger>();
        trigger->eventName = eventName;
        return trigger;
    }

    Collider3D& Visitor(const std::string& tag)
    {
        GameObject* object = Spawn("Visitor");
        SetTag(*object, tag);
        return *object->AddComponent<BoxCollider>();
    }

    std::vector<std::string> heard;
};

struct TriggerCase
{
    const char* tag;
    bool onlyOnce;
    bool onEnter;
    bool onExit;
    // 'e' an enter, 'x' an exit, in turn.
    const char* contacts;
    std::size_t announced;
};

TEST_F(LevelEventTriggerTest, ThePlayerAnnouncesByTheFlagsAndNoOtherTagDoes)
{
    const TriggerCase cases[] = {
        {"Player", true, true, false, "exexe", 1},   // the default: the first entry only
        {"Player", false, true, true, "exex", 4},    // every entry and exit
        {"Player", true, true, true, "xe", 1},       // the first announcement, an exit, ends both
        {"Player", false, false, true, "eex", 1},
        {"Player", false, false, false, "exex", 0},
        {"player", false, true, true, "exex", 0},    // the tag compares whole and with its case
        {"Player2", false, true, true, "exex", 0},
        {"", false, true, true, "exex", 0},
    };
    for (const TriggerCase& c : cases)
    {
        // The cases share one fixture, so the texts of the case before must go first. Its trigger
        // and visitor stay in the level but get no more contacts, as the hooks are called
        // directly.
        heard.clear();
        LevelEventTrigger* trigger = MakeTrigger("MusicUp");
        trigger->announceOnlyOnce = c.onlyOnce;
        trigger->announceOnEnter = c.onEnter;
        trigger->announceOnExit = c.onExit;
        Collider3D& visitor = Visitor(c.tag);
        // With "eex" and only the exit flag, the two enters are silent and the exit announces
        // once. With "exex" and both flags the count is 4.
        for (const char* contact = c.contacts; *contact != '\0'; ++contact)
        {
            if (*contact == 'e')
                LevelEventTrigger_OnGhostCollisionEnter3D(trigger, visitor);
            else
                LevelEventTrigger_OnGhostCollisionExit3D(trigger, visitor);
        }
        EXPECT_EQ(heard.size(), c.announced) << c.tag << " " << c.contacts;
        for (const std::string& text : heard)
            EXPECT_EQ(text, "MusicUp");
        // The latch belongs to the once flag: the second case announces four times and still
        // leaves it false.
        EXPECT_EQ(trigger->announced, c.onlyOnce && c.announced > 0) << c.tag << " " << c.contacts;
    }
}

TEST_F(LevelEventTriggerTest, TheSolidContactFollowsTheSameRuleAndALongNameIsCutWithAWarning)
{
    // The name is 78 characters long: 14 of prefix, 60 of filler and 4 of ending. Its first 49 are
    // the prefix and 35 of the filler.
    const std::string name = "CLdata/levels/" + std::string(60, 'a') + ".vpl";
    LevelEventTrigger* trigger = MakeTrigger(name);
    Collision3D contact;
    contact.collider = &Visitor("Player");
    LevelEventTrigger_OnCollisionEnter3D(trigger, contact);
    // The flags keep their defaults here, so the second contact must add nothing.
    LevelEventTrigger_OnCollisionEnter3D(trigger, contact);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard.front(), name.substr(0, 49));
    EXPECT_NE(LastLogText().find("is cut to its first 49 characters"), std::string::npos) << LastLogText();
}
} // namespace
