#include "minigames/framework/MiniGameSettingsUi.h"

#include "minigames/framework/MiniGameManager.h"

std::int32_t MiniGameSettingsUi::GetDifficulty() const
{
    return MiniGameManager::GetInstance()->GetDifficulty();
}

void MiniGameSettingsUi::SetDifficulty(std::int32_t difficulty)
{
    MiniGameManager::GetInstance()->SetDifficulty(difficulty);
}

bool MiniGameSettingsUi::IsFirstPersonView() const
{
    return MiniGameManager::GetInstance()->IsFirstPersonView();
}

void MiniGameSettingsUi::SetFirstPersonView(bool firstPerson)
{
    MiniGameManager::GetInstance()->SetFirstPersonView(firstPerson);
}
