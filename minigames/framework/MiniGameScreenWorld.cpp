#include "minigames/framework/MiniGameScreenWorld.h"

#include "minigames/framework/MiniGameManager.h"
#include "world/players/Player.h"

UiCharacter* MiniGameScreenWorld::Adapt(Character* character, std::unique_ptr<MiniGameUiCharacter>& slot,
                                        Character*& adapted)
{
    if (character != adapted)
    {
        slot = character != nullptr ? std::make_unique<MiniGameUiCharacter>(*character) : nullptr;
        adapted = character;
    }
    return slot.get();
}

UiCharacter* MiniGameScreenWorld::GetModerator() const
{
    return Adapt(MiniGameManager::GetInstance()->GetModerator(), m_moderator, m_moderatorCharacter);
}

UiCamera* MiniGameScreenWorld::GetGameCamera() const
{
    ZMKCamera* camera = MiniGameManager::GetInstance()->GetCamera();
    if (camera == nullptr)
        m_camera.reset();
    else if (m_camera == nullptr || &m_camera->GetCamera() != camera)
        m_camera = std::make_unique<MiniGameUiCamera>(*camera);
    return m_camera.get();
}

UiCharacter* MiniGameScreenWorld::GetSideCharacter(std::int32_t side) const
{
    if (side != 0 && side != 1)
        return nullptr;
    // The player's own character is the team character too: a side that plays as a team has its player
    // built from its current team member (and rebuilt between games), so no other character stands for it.
    const Player* player = MiniGameManager::GetInstance()->GetPlayer(side);
    const auto index = static_cast<std::size_t>(side);
    return Adapt(player != nullptr ? player->GetCharacter() : nullptr, m_sides[index], m_sideCharacters[index]);
}

VoiceOverPlayer* MiniGameScreenWorld::GetVoicePlayer(std::int32_t side) const
{
    return MiniGameManager::GetInstance()->GetPlayer(side);
}
