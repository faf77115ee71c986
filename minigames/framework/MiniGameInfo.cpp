/*
 * Declares a minigame's settings to a serializer and creates the settings object by class name.
 * The base settings and the platform-specific ones take separate paths: Serialize handles the
 * first directly, while a lazily made proxy forwards its own Serialize to the owner's
 * SerializePlatform. Both paths end by raising the same changed flag.
 */
#include "minigames/framework/MiniGameInfo.h"

#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/CastMember.h"
#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHintCombobox.h"
#include "data/serialization/SerializerHints.h"
#include "minigames/framework/ToolTipValue.h"
#include "minigames/framework/MiniGameRegistries.h"

namespace
{
constexpr std::uint8_t kInfoHintIndex = 0;

void AddSceneChoices(SerializerHintCombobox& choices, const Cast* scenes, const char* prefix)
{
    // A minigame whose data has no such scene cast offers no scenes of that kind.
    if (scenes == nullptr)
        return;
    for (std::int32_t i = 0; i < scenes->GetMemberCount(); ++i)
    {
        // Each entry pairs a label with the member's GUID text: prefix "Global::" and a scene
        // named "Intro" give "Global:: Intro". Scenes sharing a name still differ by GUID.
        const CastMember* member = scenes->GetMember(i);
        // Joined without Format's 511-character buffer: a long scene name is shown whole.
        choices.AddEntry(String(prefix) + String(" ") + member->GetObject()->GetName(), member->GetGuid().ToString());
    }
}
} // namespace

MiniGameInfo::MiniGameInfo() : Object(String("MiniGameInfo"))
{
}

MiniGameInfo::~MiniGameInfo() = default;

void MiniGameInfo::Serialize(Serializer& serializer)
{
    // Held for the whole declaration: the loading threads read and remove casts under the same lock.
    const CastManagerLock lock(CastManager::GetInstance()->GetLock());
    SerializeWithToolTip(serializer, "Skip Intro", m_skipIntro, "A value indicating whether the intro should be skipped.");
    // Rebuilt on every call, so the choices follow the casts as they stand now; global scenes come
    // before local ones.
    SerializerHintCombobox scenes;
    AddSceneChoices(scenes, m_globalScenes, "Global::");
    AddSceneChoices(scenes, m_scenes, "Local::");
    PassHint(serializer, scenes, kInfoHintIndex);
    SerializeWithToolTip(serializer, "Editor Mode Scene", m_editorModeScene, "Select one of the scenes (just for editor mode).");
    SerializeWithToolTip(serializer, "Fade-In Time", m_fadeInTime, "The time in seconds for the fade-in blend in first person mode.");
    SerializeWithToolTip(serializer, "Tie Breaker Display Time", m_tieBreakerDisplayTime,
          "The time in seconds for the tie breaker message to remain visible before fade out.");
    // No old values are compared, so writing or rereading identical settings raises the flag too.
    m_changed = true;
}

void MiniGameInfo::SerializePlatform(Serializer& /*serializer*/, const char* /*sectionName*/)
{
}

// The info keeps ownership: the pointer is valid only as long as this object, and repeated calls
// return the same proxy.
MiniGameInfo::PlatformProxy* MiniGameInfo::GetPlatformProxy()
{
    if (m_platformProxy == nullptr)
        m_platformProxy = std::make_unique<PlatformProxy>(*this);
    return m_platformProxy.get();
}

void MiniGameInfo::PlatformProxy::Serialize(Serializer& serializer)
{
    m_owner.SerializePlatform(serializer, GetName().GetCString());
    // Raised here because the platform hook is virtual and the base version does nothing;
    // overrides need not set it.
    m_owner.SetChanged(true);
}

// For "Quiz" the registry is asked for "QuizInfo"; a null answer falls back to the base settings.
// The caller receives a raw pointer, and nothing here keeps or deletes it.
MiniGameInfo* CreateMiniGameInfo(const String& miniGameClass)
{
    if (MiniGameInfo* info = Factory::Create(MiniGameInfoRegistry::Get(), miniGameClass + "Info", false))
        return info;
    return new MiniGameInfo();
}
