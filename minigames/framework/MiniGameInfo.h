#pragma once

#include "data/serialization/Object.h"

#include <memory>

class Cast;

// The tunable settings of one minigame, read from the minigame's settings file and shown in the editor.
// Every minigame has a settings class named after it with the suffix "Info", registered in the
// MiniGameInfoRegistry, which derives from this one: its Serialize calls this Serialize first and then
// declares its own fields (the programmer-only ones in the group "Programmer Settings"), and
// SerializePlatform declares the fields that differ per platform.
//
// The settings file holds the section "MiniGameInfo" (the active object) and one section per platform,
// "MiniGameInfo_pc", "_ps3", "_wii" and "_move", each read through the platform proxy of that platform's
// settings object; for the running platform that is the active object itself, so its platform fields
// come from "MiniGameInfo_pc". Every serialisation sets the changed flag; the running minigame clears it
// once it has applied the values.
//
//   MiniGameInfo* info = ...;                     // created through the registry
//   cast->CreateMember(info, 1);
//   cast->CreateMember(info->GetPlatformProxy(), 1);   // named "MiniGameInfo_pc"
class MiniGameInfo : public Object
{
public:
    OBJECT_CLASS_NAME(MiniGameInfo)

    // The section of one platform's settings object: reading or writing it runs the owner's platform
    // hook under the section's name.
    class PlatformProxy : public Object
    {
    public:
        explicit PlatformProxy(MiniGameInfo& owner) : m_owner(owner) {}
        const char* GetClassName() const override { return "MiniGameInfo::PlatformProxy"; }
        void Serialize(Serializer& serializer) override;

    private:
        MiniGameInfo& m_owner;
    };

    static constexpr float DEFAULT_FADE_IN_TIME = 2.0f;
    static constexpr float DEFAULT_TIE_BREAKER_DISPLAY_TIME = 2.0f;

    MiniGameInfo();
    ~MiniGameInfo() override;

    // Declares the four base settings under the cast manager's lock, then sets the changed flag.
    void Serialize(Serializer& serializer) override;
    // The platform hook: declares the fields that differ per platform; the base has none.
    virtual void SerializePlatform(Serializer& serializer, const char* sectionName);
    // Made on first use, without name; the cast names it after its section.
    PlatformProxy* GetPlatformProxy();

    bool GetSkipIntro() const { return m_skipIntro; }
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }
    const String& GetEditorModeScene() const { return m_editorModeScene; }
    float GetFadeInTime() const { return m_fadeInTime; }
    float GetTieBreakerDisplayTime() const { return m_tieBreakerDisplayTime; }
    // The minigame's two scene data sets, not owned: only the editor's choice of scene lists them.
    void SetSceneCasts(Cast* globalScenes, Cast* scenes)
    {
        m_globalScenes = globalScenes;
        m_scenes = scenes;
    }

private:
    bool m_skipIntro = false;
    bool m_changed = false;
    String m_editorModeScene;
    Cast* m_globalScenes = nullptr;
    Cast* m_scenes = nullptr;
    float m_fadeInTime = DEFAULT_FADE_IN_TIME;
    float m_tieBreakerDisplayTime = DEFAULT_TIE_BREAKER_DISPLAY_TIME;
    std::unique_ptr<PlatformProxy> m_platformProxy;
};
