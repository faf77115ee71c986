/*
 * Plays clips on one character under a script and writes what happened as text. Load creates the
 * character and hooks up its named events; after that, RunFrame applies the frame's commands,
 * advances the character once and prints its state. Events reach the transcript through m_events,
 * which OnEvent fills while the character updates. Load must have succeeded before the first
 * RunFrame, because the character is used without a null check.
 */
#include "tools/characterrun/ClipRun.h"

#include "models/animated/MeshGroupAnimator.h"
#include "models/sampling/AnimationControl.h"
#include "tools/characterrun/CharacterRun.h"
#include "world/characters/Character.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace
{
float NumberOf(const std::string& text)
{
    return std::strtof(text.c_str(), nullptr);
}
} // namespace

ClipRun::ClipRun()
{
    // Published before Load creates a character, and withdrawn in the destructor only after the
    // character and the root casts are gone.
    CastManager::SetInstance(&m_casts);
}

ClipRun::~ClipRun()
{
    m_character.reset();
    // Removing a cast shifts the rest down, so the loop takes index 0 until none are left.
    while (m_casts.GetRootCastCount() > 0)
        m_casts.RemoveCast(m_casts.GetRootCast(0));
    CastManager::SetInstance(nullptr);
}

bool ClipRun::Load(const std::string& id, const std::string& variation, std::string& error)
{
    const String path = String::Format("[CHARP]/%s/%s.gr2", id.c_str(), id.c_str());
    m_character = std::make_unique<Character>(String(id.c_str()), path, String(variation.c_str()));
    // On failure m_character stays set but has no event handler, so a caller should stop here, not
    // run frames.
    if (!m_character->IsLoaded())
    {
        error = "the character '" + id + "' does not load";
        return false;
    }
    // The handler keeps a pointer to this object, which stays valid because the class cannot be
    // copied and destroys the character first.
    m_character->SetNamedEventHandler(Character::NamedEventHandler(this, &ClipRun::OnEvent));
    return true;
}

void ClipRun::OnEvent(const String& name)
{
    m_events.emplace_back(name.GetCString());
}

bool ClipRun::Apply(const CharacterCommand& command)
{
    Character& character = *m_character;
    const std::vector<std::string>& a = command.arguments;
    if (command.verb == "register")
    {
        character.LoadAnimations(a[0].c_str(), a[1].c_str(), a[2] == "loop");
        // The answer comes from asking for the name afterwards, so a clip that did not register
        // shows as refused in the transcript.
        return character.IsAnimationRegistered(a[1].c_str());
    }
    if (command.verb == "play")
        return character.PlayAnimation(a[0].c_str(), a[1] == "fade", false) != nullptr;
    if (command.verb == "queue")
        return character.PlayAnimationAtOffset(a[0].c_str(), NumberOf(a[1]));
    if (command.verb == "mark")
    {
        // This call gives no result to pass on, so a mark is reported as taken; mood, talk and
        // silent do the same.
        character.SetAnimationEvent(a[0].c_str(), NumberOf(a[1]));
        return true;
    }
    if (command.verb == "mood")
    {
        character.SetMood(static_cast<std::int32_t>(std::strtol(a[0].c_str(), nullptr, 10)));
        return true;
    }
    if (command.verb == "moodplay")
        return character.PlayMoodAnimationAtOffset(a[0].c_str(), NumberOf(a[1]));
    if (command.verb == "talk")
        character.StartChinWag();
    else if (command.verb == "silent")
        character.StopChinWag();
    else
        return false;
    return true;
}

std::string ClipRun::DescribeControls() const
{
    std::string text;
    for (AnimationControl* control = m_character->GetAnimator()->GetSampler().GetFirstControl(); control != nullptr;
         control = control->GetNext())
    {
        char weight[32];
        std::snprintf(weight, sizeof(weight), "%.4f", static_cast<double>(control->GetWeight()));
        const char* name = control->GetAnimation().GetName();
        text += std::string(" ") + (name != nullptr ? name : "(unnamed)") + ":" + weight;
    }
    return text;
}

void ClipRun::RunFrame(std::int32_t frame, const std::vector<CharacterCommand>& script, std::ostream& transcript)
{
    const std::string number = TranscriptFrame(frame);
    // The whole script is searched on each frame, so its lines need not be sorted by frame.
    // Commands of the same frame run in script order.
    for (const CharacterCommand& command : script)
        if (command.frame == frame)
            transcript << number << " " << CommandText(command) << (Apply(command) ? "" : ": refused") << "\n";
    // Emptied after the commands and before the update, so the line lists the events that fire
    // during this frame's Update.
    m_events.clear();
    m_character->Update(FrameSeconds);
    char clock[32];
    std::snprintf(clock, sizeof(clock), "%.4f", static_cast<double>(m_character->GetAnimationQueue()->GetClock()));
    transcript << number << " clock " << clock << " controls" << DescribeControls() << " events";
    for (const std::string& event : m_events)
        transcript << " " << event;
    char pose[16];
    // Eight hex digits with leading zeros keep the checksum column the same width on each line.
    std::snprintf(pose, sizeof(pose), "%08x", WorldPoseChecksum(*m_character->GetAnimator()->GetWorldPose()));
    transcript << " pose " << pose << "\n";
}
