#pragma once

#include "minigames/framework/MiniGameUiCamera.h"
#include "minigames/framework/MiniGameUiCharacter.h"
#include "ui/screens/ScreenWorld.h"

#include <array>
#include <memory>

// The screens' view of the show (ScreenWorld) over the minigame manager: its moderator, its game camera,
// and per side the side's player's character and the player as the voice-overs' speaker. The adapters
// are made when first asked and made again when the manager's character or camera has changed. Main
// thread only.
//
//   MiniGameScreenWorld screens;
//   ScreenWorld::SetInstance(&screens);
class MiniGameScreenWorld final : public ScreenWorld
{
public:
    UiCharacter* GetModerator() const override;
    UiCamera* GetGameCamera() const override;
    UiCharacter* GetSideCharacter(std::int32_t side) const override;
    VoiceOverPlayer* GetVoicePlayer(std::int32_t side) const override;

private:
    // The adapter of the character, kept in the slot (none for no character).
    static UiCharacter* Adapt(Character* character, std::unique_ptr<MiniGameUiCharacter>& slot,
                              Character*& adapted);

    mutable std::unique_ptr<MiniGameUiCharacter> m_moderator;
    mutable Character* m_moderatorCharacter = nullptr;
    mutable std::array<std::unique_ptr<MiniGameUiCharacter>, 2> m_sides;
    mutable std::array<Character*, 2> m_sideCharacters{};
    mutable std::unique_ptr<MiniGameUiCamera> m_camera;
};
