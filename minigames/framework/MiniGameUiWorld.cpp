#include "minigames/framework/MiniGameUiWorld.h"

#include "animation/runtime/AnimationRuntimeLock.h"
#include "minigames/framework/MiniGameUiCharacter.h"
#include "render/device/TextureBase.h"
#include "world/stage/Audience.h"
#include "world/stage/Stage.h"

namespace
{
// A crowd sound without a time limit of its own.
constexpr float kUiCrowdSoundUnlimited = 0.0f;
} // namespace

void MiniGameUiWorld::SwitchStage(const String& stage, const String& sideStage)
{
    Stage::SwitchTo(stage, sideStage, String(), String());
}

// No stage is current before the first switch, after the last one is destroyed, and in the menus' tests
// that run without one: the calls below would go through a null pointer, so they answer not loaded, no
// audience, and do nothing.
bool MiniGameUiWorld::IsStageLoaded() const
{
    const Stage* stage = Stage::GetCurrent();
    return stage != nullptr && stage->IsLoaded();
}

void MiniGameUiWorld::UpdateStage(float dt)
{
    if (Stage* stage = Stage::GetCurrent())
        stage->Update(dt);
}

void MiniGameUiWorld::RenderStage(bool withAudience)
{
    if (Stage* stage = Stage::GetCurrent())
        stage->Render(withAudience);
}

void MiniGameUiWorld::RegisterTextWalls(TextureBase<TextureImpl>* texture)
{
    if (Stage* stage = Stage::GetCurrent())
        stage->RegisterTextWalls(texture);
}

Audience* MiniGameUiWorld::CurrentAudience()
{
    const Stage* stage = Stage::GetCurrent();
    return stage != nullptr ? stage->GetAudience() : nullptr;
}

void MiniGameUiWorld::PlayAudienceSound(const String& label, bool /*loop*/)
{
    if (Audience* audience = CurrentAudience())
        audience->PlaySound(label, kUiCrowdSoundUnlimited);
}

void MiniGameUiWorld::StartCheering(float probability, float excitement)
{
    if (Audience* audience = CurrentAudience())
        audience->StartCheering(probability, excitement);
}

void MiniGameUiWorld::StopCheering()
{
    if (Audience* audience = CurrentAudience())
        audience->StopCheering();
}

void MiniGameUiWorld::StopAudienceSounds(bool immediately)
{
    if (Audience* audience = CurrentAudience())
        audience->StopSounds(immediately);
}

std::unique_ptr<UiCharacter> MiniGameUiWorld::CreateCharacter(const String& id, const String& modelFile,
                                                              const String& variation)
{
    return std::make_unique<MiniGameUiCharacter>(id, modelFile, variation);
}

std::recursive_mutex* MiniGameUiWorld::GetCharacterBuildLock()
{
    return &anim::AnimationRuntimeLock();
}
