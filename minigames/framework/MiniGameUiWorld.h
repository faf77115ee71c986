#pragma once

#include "ui/game/UiGameWorld.h"

class Audience;

// The game world as the menus and screens see it, where the minigame framework answers it: the stage is
// the game's current studio stage (switched without sky dome or effects), the audience is that stage's,
// and characters are game-world characters (MiniGameUiCharacter), built on any thread under the animation
// runtime's lock. Without a current stage the stage and audience calls do nothing and the stage reads as
// not loaded.
//
//   MiniGameUiWorld world;
//   UiGameWorld::SetInstance(&world);
class MiniGameUiWorld : public UiGameWorld
{
public:
    void SwitchStage(const String& stage, const String& sideStage) override;
    bool IsStageLoaded() const override;
    // Advances the stage's lights, cameras, effects and audience.
    void UpdateStage(float dt) override;
    void RenderStage(bool withAudience) override;
    void RegisterTextWalls(TextureBase<TextureImpl>* texture) override;

    // The audience's definition says which of its sounds loop: a looping one plays until stopped, a
    // single one to its end.
    void PlayAudienceSound(const String& label, bool loop) override;
    // The excitement is how long the audience cheers, in seconds.
    void StartCheering(float probability, float excitement) override;
    void StopCheering() override;
    void StopAudienceSounds(bool immediately) override;

    // Null when the model does not load.
    std::unique_ptr<UiCharacter> CreateCharacter(const String& id, const String& modelFile,
                                                 const String& variation) override;
    std::recursive_mutex* GetCharacterBuildLock() override;

private:
    static Audience* CurrentAudience();
};
