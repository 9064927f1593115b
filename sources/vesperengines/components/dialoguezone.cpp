#include "vesperengines/components/dialoguezone.h"

#include "systems/audio/audioclip.h"
#include "systems/core/files/datapaths.h"
#include "systems/core/files/filehelpers.h"
#include "systems/core/math/mathtext.h"
#include "systems/core/reflection/numbertext.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/dllstubs.h"
#include "systems/graphics/texture.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>

// [SECTION] The dialogue scene file

namespace
{
// What a line that breaks the form gives: the failure of a missing number.
[[noreturn]] void RefuseSceneLine()
{
    throw std::invalid_argument("invalid stof argument");
}

// Lines are cut at line feeds only; a line of nothing but carriage returns is as empty as an empty one.
bool IsBlankSceneLine(std::string_view line)
{
    return line.find_first_not_of('\r') == std::string_view::npos;
}

// The quoted string that opens at the first double quote at or after from; returns the position
// after its closing quote. In a text a backslash before 'n' is a line break, any other is kept.
std::size_t ReadQuoted(std::string_view line, std::size_t from, bool escapes, std::string& out)
{
    const std::size_t open = line.find('"', from);
    if (open == std::string_view::npos)
        RefuseSceneLine();
    std::size_t i = open + 1;
    while (i < line.size() && line[i] != '"')
    {
        if (escapes && line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n')
        {
            out += '\n';
            i += 2;
            continue;
        }
        out += line[i++];
    }
    if (i == line.size())
        RefuseSceneLine();
    return i + 1;
}

// The tokens of the number part, separated by runs of spaces (a tab belongs to its token).
std::vector<std::string> SpaceTokens(std::string_view rest)
{
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < rest.size())
    {
        if (rest[i] == ' ')
        {
            ++i;
            continue;
        }
        const std::size_t end = std::min(rest.find(' ', i), rest.size());
        tokens.emplace_back(rest.substr(i, end - i));
        i = end;
    }
    return tokens;
}

// Fills item from one scene line: "text" "audio" fade-in fade-out hold delay x,y. The item is
// filled as far as the line goes before a malformed number throws.
void ReadSceneLine(std::string_view line, DialogueItem& item, std::string& audioName)
{
    const std::size_t afterText = ReadQuoted(line, 0, true, item.text);
    const std::size_t afterAudio = ReadQuoted(line, afterText, false, audioName);
    const std::vector<std::string> tokens = SpaceTokens(line.substr(afterAudio));
    auto token = [&tokens](std::size_t index) -> const std::string& {
        if (index >= tokens.size())
            RefuseSceneLine();
        return tokens[index];
    };
    item.fadeTimes.x = std::max(0.0f, NumberText::LeadingFloat(token(0)));
    item.fadeTimes.y = std::max(0.0f, NumberText::LeadingFloat(token(1)));
    item.duration = std::max(0.0f, NumberText::LeadingFloat(token(2)));
    // A negative delay is kept: later lines may overlap the one before.
    item.timestamp = NumberText::LeadingFloat(token(3));
    const std::string& scale = token(4);
    item.scaleMult.x = NumberText::LeadingFloat(scale);
    const std::size_t comma = scale.find(',');
    item.scaleMult.y = comma == std::string::npos ? 0.0f : Math::LenientFloat(scale.c_str() + comma + 1);
}
} // namespace

void DialogueZone::loadSceneFile()
{
    if (!CheckDataPath(sceneFile, "DialogueZone::loadSceneFile"))
        return;
    std::string content;
    // The file's own lines replace the list; one that cannot be read leaves the lines as they are.
    if (!ReadFileToString(sceneFile, content))
        return;

    std::vector<DialogueItem> items;
    std::vector<std::string> audioNames;
    try
    {
        std::size_t start = 0;
        while (start < content.size())
        {
            const std::size_t end = std::min(content.find('\n', start), content.size());
            const std::string_view line(content.data() + start, end - start);
            start = end + 1;
            if (IsBlankSceneLine(line) || line.front() == '#')
                continue;
            items.emplace_back();
            audioNames.emplace_back();
            ReadSceneLine(line, items.back(), audioNames.back());
        }
    }
    catch (...)
    {
        // The lines read so far stay, the failing one as far as it was read; delays stay delays.
        dialogueItems = std::move(items);
        throw;
    }

    if (!items.empty() && items.front().timestamp < 0.0f)
        items.front().timestamp = 0.0f;
    // Each delay counts from the end of the line before.
    float sum = 0.0f;
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        DialogueItem& item = items[i];
        sum += item.timestamp;
        item.timestamp = sum;
        sum += item.fadeTimes.x + item.fadeTimes.y + item.duration;
        if (!audioNames[i].empty())
            item.audioClip = AssetEngine::Load<AudioClip>(audioNames[i]);
    }
    dialogueItems = std::move(items);
    sceneDuration = sum;
}

// [SECTION] Saved form

void DialogueZone::onSerialize(DataObject& element)
{
    if (dissolveTexture != nullptr)
        element.set("dissolveTexture", dissolveTexture->GetFilePath());
}

void DialogueZone::onUnserialize(const DataObject& element)
{
    if (element.exists("dissolveTexture"))
        dissolveTexture = AssetEngine::Load<Texture>(element.get("dissolveTexture", ""));
}

// [SECTION] Plug-in

// BeginDialogue, PauseDialogue, EndDialogue and OnEnabled hand their calls on unguarded; the
// other hooks make guarded calls of their slots.

void DialogueZone::BeginDialogue()
{
    DLLStub<dllslot::DialogueZone_BeginDialogue>::Call(this);
}

void DialogueZone::PauseDialogue()
{
    DLLStub<dllslot::DialogueZone_PauseDialogue>::Call(this);
}

void DialogueZone::EndDialogue()
{
    DLLStub<dllslot::DialogueZone_EndDialogue>::Call(this);
}

void DialogueZone::OnEnabled()
{
    DLLStub<dllslot::DialogueZone_OnEnabled>::Call(this);
}

void DialogueZone::Awake()
{
    DLLStub<dllslot::DialogueZone_Awake>::Call(this);
}

void DialogueZone::Start()
{
    DLLStub<dllslot::DialogueZone_Start>::Call(this);
}

void DialogueZone::Update()
{
    DLLStub<dllslot::DialogueZone_Update>::Call(this);
}

void DialogueZone::OnGhostCollisionEnter3D(Collider3D& collider)
{
    DLLStub<dllslot::DialogueZone_OnGhostCollisionEnter3D>::Call(this, collider);
}

void DialogueZone::OnGhostCollisionPersist3D(Collider3D& collider)
{
    DLLStub<dllslot::DialogueZone_OnGhostCollisionPersist3D>::Call(this, collider);
}

void DialogueZone::OnGhostCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::DialogueZone_OnGhostCollisionExit3D>::Call(this, collider);
}

void DialogueZone::OnApplicationClose()
{
    DLLStub<dllslot::DialogueZone_OnApplicationClose>::Call(this);
}

void DialogueZone::OnDisabled()
{
    DLLStub<dllslot::DialogueZone_OnDisabled>::Call(this);
}

void DialogueZone::OnDestroy()
{
    DLLStub<dllslot::DialogueZone_OnDestroy>::Call(this);
}
