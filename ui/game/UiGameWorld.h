#pragma once

#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

class UiCharacter;
class TextureImpl;
template <typename Impl>
class TextureBase;

// What the menus and screens need of the game world, which is built on top of the interface: the studio
// stage with its audience, and the characters that stand on it. The seven character ids and their order
// are fixed here. The game installs its implementation (SetInstance); until then, and in programs
// without a world, this base answers: the stage loads at once and draws nothing, the audience is
// silent, and no character can be created.
//
//   UiGameWorld& world = UiGameWorld::Current();
//   world.SwitchStage("MainStage", "StageMinigame");
//   world.PlayAudienceSound("clap_big", false);
class UiGameWorld : public Singleton<UiGameWorld, 4, 1>
{
public:
    static constexpr std::int32_t CHARACTER_COUNT = 7;
    // The slot of the host in the character-id list, and the slot an unknown id stands for.
    static constexpr std::int32_t TAMO_INDEX = 0;
    static constexpr std::int32_t UNKNOWN_CHARACTER_INDEX = 1;

    virtual ~UiGameWorld() = default;

    // The installed implementation, or the base.
    static UiGameWorld& Current();

    // The character ids in their fixed order (CharacterIdTable::CHARACTERS): the host "Tamo", the five
    // player characters, the moderator "Marvik".
    static const std::array<const char*, CHARACTER_COUNT>& GetCharacterIdList();
    // The id's index in that list; UNKNOWN_CHARACTER_INDEX for an id that is not listed.
    static std::int32_t GetCharacterIndex(const String& id);
    // True for "SchoolTeacher" and "HippyGirl".
    static bool IsFemaleCharacter(const String& id);
    static const char* GetTamoCharacterId() { return GetCharacterIdList().front(); }
    static const char* GetMarvikCharacterId() { return GetCharacterIdList().back(); }

    // The stage: switched to a stage with its side stage (without sky dome or effects) and loaded in
    // the background; updated each frame and drawn with or without its audience.
    virtual void SwitchStage(const String& /*stage*/, const String& /*sideStage*/) {}
    virtual bool IsStageLoaded() const { return true; }
    virtual void UpdateStage(float /*dt*/) {}
    virtual void RenderStage(bool /*withAudience*/) {}
    // The stage's screens show the texture.
    virtual void RegisterTextWalls(TextureBase<TextureImpl>* /*texture*/) {}

    // The audience: a sound by its label, looping or once; cheering with a probability and an
    // excitement; StopSounds ends the sounds at once or lets them fade.
    virtual void PlayAudienceSound(const String& /*label*/, bool /*loop*/) {}
    virtual void StartCheering(float /*probability*/, float /*excitement*/) {}
    virtual void StopCheering() {}
    virtual void StopAudienceSounds(bool /*immediately*/) {}

    // A character of the id with the model file and the outfit's variation name (empty for the first
    // outfit); null when it cannot be created (always in the base). The character may be created on a
    // loader thread.
    virtual std::unique_ptr<UiCharacter> CreateCharacter(const String& /*id*/, const String& /*modelFile*/,
                                                         const String& /*variation*/);
    // The lock that a thread other than the main thread holds while it builds, sets up and first updates
    // a character: the animation runtime's process-wide one. Null (the base) when none is needed.
    virtual std::recursive_mutex* GetCharacterBuildLock() { return nullptr; }
    // That lock taken, or an empty lock where there is none.
    std::unique_lock<std::recursive_mutex> LockCharacterBuild();
};
