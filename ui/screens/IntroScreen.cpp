/*
 * Stages the opening of a show and reports when it is over. The constructor borrows the moderator,
 * the camera and the side characters, creates the members they do not cover, and starts the
 * flight, the announcement and the audience. Update advances all of this, places the characters
 * whenever the layout reports a change, and counts down once the camera and voice flags are both
 * set, by their callbacks or by the skip input. Because the callbacks are bound to this object,
 * the destructor detaches them before the object goes.
 */
#include "ui/screens/IntroScreen.h"

#include "audio/voice/VoiceApparatus.h"
#include "audio/voice/VoiceOverId.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/diagnostics/Log.h"
#include "input/InputController.h"
#include "ui/game/UiAssetLoader.h"
#include "ui/game/UiCamera.h"
#include "ui/game/UiCharacter.h"
#include "ui/game/UiGameWorld.h"
#include "ui/game/UiMiniGames.h"
#include "ui/game/UiScene.h"
#include "ui/screens/IntroScreenInfo.h"
#include "ui/screens/ScreenWorld.h"

#include <cstddef>

namespace
{
constexpr bool LOOPING = true;
constexpr bool NOT_REVERSED = false;
constexpr bool FADE_OUT = false;
constexpr bool WITH_AUDIENCE = true;
constexpr bool NO_MERGE = false;
constexpr std::int32_t INPUT_FLAGS = 0;
constexpr std::int32_t ANNOUNCED_SIDE = 0;

// The outfit's variation name: none for the first outfit.
String VariationName(std::int32_t outfit)
{
    // Outfit 2 gives "Variation2"; a negative number, like 0, gives the empty name.
    return outfit > 0 ? String::Format(IntroScreen::VARIATION_FORMAT, outfit) : String();
}

// Whether the character wears the outfit. The first outfit has two names: the intro and the menus
// create it without a variation name, the game creates the players' characters as "Variation0".
bool WearsOutfit(const UiCharacter& character, std::int32_t outfit)
{
    const String variation = character.GetVariationName();
    // The two comparisons differ only for outfits of 0 or below: outfit 0 accepts "" and
    // "Variation0", while outfit 2 is compared with "Variation2" twice.
    return variation == VariationName(outfit) || variation == String::Format(IntroScreen::VARIATION_FORMAT, outfit);
}

// Loops the animation from a random point of it.
void PlayFromRandomPoint(UiCharacter& character, const char* animation)
{
    // The random start keeps neighbours that loop the same animation from moving in step.
    character.PlayAnimation(String(animation), LOOPING, g_randomGenerator->GetFloat());
}
} // namespace

IntroScreen::IntroScreen()
{
    UiGameWorld& world = UiGameWorld::Current();
    world.SwitchStage(String(STAGE), String(SIDE_STAGE));

    const ScreenWorld& screens = ScreenWorld::Current();
    const UiMiniGames& games = UiMiniGames::Current();
    for (std::int32_t side = 0; side < SIDE_COUNT; ++side)
        AddSide(side, *screens.GetSideCharacter(side), games.GetPlayerList(side));

    m_moderator = screens.GetModerator();
    m_moderator->LoadAnimations(String(MODERATOR_ANIMATIONS));
    PlayFromRandomPoint(*m_moderator, MODERATOR_ANIMATION);

    m_camera = screens.GetGameCamera();
    m_camera->SetControllerMode(UiCamera::MODE_ANIMATED);
    m_cameraFile = UiAssetLoader::Current().CreateRequestList();
    m_cameraFile->AddModel(String(CAMERA_FILE));
    // The interface library lies below the scene library, so the intro cannot reach the camera's
    // timeline controller; the game camera's adapter registers this end event with the controller
    // for us, and the controller and event value it passes back are of no use to the intro.
    m_camera->AddEndEvent(UiCamera::EndEvent(this, &IntroScreen::OnCameraFinished));
    m_camera->SetControllerMode(UiCamera::MODE_ANIMATED);
    m_camera->PlayAnimation(String(CAMERA_FILE), NOT_REVERSED);

    m_voice = std::make_unique<VoiceApparatus>();
    m_voice->LoadVoiceOvers(String(VOICE_TABLE), String(VOICE_FOLDER), NO_MERGE);
    m_voice->SetSpeakers(m_moderator, screens.GetVoicePlayer(0), screens.GetVoicePlayer(1));
    m_voice->PlayVoiceOver(VoiceOverId::ID_INTRO_SHOW, 0.0f, ANNOUNCED_SIDE);
    m_voice->QueueCallback(VoiceApparatus::Callback(this, &IntroScreen::OnVoiceFinished), VOICE_TAIL);

    // Characters are not placed here: reading the layout raises its changed flag, and the first
    // Update that sees the flag does the placing.
    m_info = IntroScreenInfo::Load();

    UiScene::Current().NotifyMaterials();
    world.StartCheering(CHEER_PROBABILITY, CHEER_EXCITEMENT);
    world.PlayAudienceSound(String(AUDIENCE_SOUND), LOOPING);
}

IntroScreen::~IntroScreen()
{
    m_cameraFile.reset();
    // The camera is borrowed and its end event is bound to this object, so the event must be gone
    // before the object is.
    m_camera->ClearEvents();
    StopAudience();
    // The queued voice callback is bound to this object too, and the apparatus was given the
    // moderator as a speaker, so it goes before the characters are released.
    m_voice.reset();
    // Clearing deletes only the characters held in "owned"; the borrowed side characters have a
    // null "owned" and live on.
    for (std::vector<Placed>& side : m_sides)
        side.clear();
    IntroScreenInfo::Unload(m_info);
}

void IntroScreen::AddSide(std::int32_t side, UiCharacter& sideCharacter, const std::vector<PlayerListEntry>& members)
{
    std::vector<Placed>& placed = m_sides[static_cast<std::size_t>(side)];
    // Ensures that the side character stands on the stage once. If two members share its id and
    // outfit, the first is shown by it and the second gets a character created below.
    bool sideCharacterUsed = false;
    for (const PlayerListEntry& member : members)
    {
        const String variation = VariationName(member.outfit);
        Placed entry{nullptr, nullptr};
        if (!sideCharacterUsed && sideCharacter.GetCharacterId() == member.characterId &&
            WearsOutfit(sideCharacter, member.outfit))
        {
            entry.character = &sideCharacter;
            sideCharacterUsed = true;
        }
        else
        {
            // The id serves as both folder and file name: an id "Abc" gives "[CHARP]/Abc/Abc.gr2".
            const String model = String::Format(MODEL_FORMAT, member.characterId.GetCString(),
                                                 member.characterId.GetCString());
            entry.owned = UiGameWorld::Current().CreateCharacter(member.characterId, model, variation);
            // "character" is set for borrowed and created characters alike, so updating, drawing
            // and placing need not tell them apart; "owned" matters only for deletion.
            entry.character = entry.owned.get();
        }
        entry.character->LoadAnimations(String(MEMBER_ANIMATIONS));
        PlayFromRandomPoint(*entry.character, MEMBER_ANIMATION);
        // The entry must be moved because it holds a unique_ptr. The raw pointer beside it stays
        // valid, as the character itself does not move.
        placed.push_back(std::move(entry));
    }
    if (!sideCharacterUsed)
    {
        // Added after the members, the side character takes the next slot: behind two members it
        // stands in slot 2, behind four in slot 4, which shares the position of slot 3.
        placed.push_back(Placed{&sideCharacter, nullptr});
        PlayFromRandomPoint(sideCharacter, SIDE_CHARACTER_ANIMATION);
    }
}

bool IntroScreen::Update(float dt)
{
    UiGameWorld& world = UiGameWorld::Current();
    world.UpdateStage(dt);
    // The flag can rise again whenever the layout is serialized, so a layout changed during the
    // intro is applied on the next frame.
    if (m_info->IsChanged())
    {
        PlaceCharacters();
        UiScene::Current().SetLightingSetup(m_info->GetLightSetup());
        m_info->ClearChanged();
    }
    for (const std::vector<Placed>& side : m_sides)
        for (const Placed& entry : side)
            entry.character->Update(dt);
    m_moderator->Update(dt);
    m_voice->Update(dt);

    // Skipping only sets both flags, so it takes the same path as a natural end, including the
    // delay.
    if (InputController::GetInstance()->GetValue(SKIP_ACTION, ANY_PLAYER, INPUT_FLAGS) != 0.0f)
    {
        m_cameraDone = true;
        m_voiceDone = true;
    }
    // This runs on every frame of the delay, and the first frame that finds both flags set already
    // takes its dt off.
    if (m_cameraDone && m_voiceDone)
    {
        StopAudience();
        m_remainingTime -= dt;
    }
    // The time must drop below zero, not just reach it. With the delay of 2.0 and a dt of 0.5, the
    // fourth counted frame reaches 0.0 and still answers false; the fifth answers true.
    if (m_remainingTime >= 0.0f)
        return false;
    StopAudience();
    return true;
}

void IntroScreen::Render()
{
    UiGameWorld::Current().RenderStage(WITH_AUDIENCE);
    m_moderator->Draw();
    for (const std::vector<Placed>& side : m_sides)
        for (const Placed& entry : side)
            entry.character->Draw();
}

std::vector<UiCharacter*> IntroScreen::GetCharacters(std::int32_t side) const
{
    // The pointers are valid only as long as the intro, which owns some of the characters. A side
    // other than 0 or 1 gives an empty list.
    std::vector<UiCharacter*> characters;
    if (side < 0 || side >= SIDE_COUNT)
        return characters;
    for (const Placed& entry : m_sides[static_cast<std::size_t>(side)])
        characters.push_back(entry.character);
    return characters;
}

void IntroScreen::PlaceCharacters()
{
    for (std::size_t side = 0; side < m_sides.size(); ++side)
    {
        const auto layoutSide = side == 0 ? IntroScreenInfo::LEFT : IntroScreenInfo::RIGHT;
        const std::vector<Placed>& placed = m_sides[side];
        if (placed.size() > static_cast<std::size_t>(SIDE_POSITIONS))
            Log("IntroScreen: side %d has %d characters but %d positions; the others stand at the last one",
                static_cast<std::int32_t>(side), static_cast<std::int32_t>(placed.size()), SIDE_POSITIONS);
        // Slots past the last position are passed on as they are; GetPosition limits them.
        for (std::size_t slot = 0; slot < placed.size(); ++slot)
            placed[slot].character->SetPosition(m_info->GetPosition(layoutSide, static_cast<std::int32_t>(slot)));
    }
    m_moderator->SetPosition(m_info->GetHostPosition());
}

void IntroScreen::StopAudience()
{
    // Ends both things the constructor started, the cheering and the looping clap. It is called
    // repeatedly during the delay and again on destruction, so anything added here must bear
    // repetition.
    UiGameWorld& world = UiGameWorld::Current();
    world.StopCheering();
    world.StopAudienceSounds(FADE_OUT);
}

void IntroScreen::OnCameraFinished()
{
    // Only the flag is set; Update does the rest, so it does not matter whether the camera or the
    // voice finishes first.
    m_cameraDone = true;
}

void IntroScreen::OnVoiceFinished()
{
    m_voiceDone = true;
}
