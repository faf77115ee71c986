#include "ui/menu/CharacterSelectionScreen.h"

#include "ui/menu/MainMenu.h"

void CharacterSelectionScreen::HoverCharacterAt(float x, float y)
{
    MainMenu& menu = GetOwner();
    const std::int32_t slot = menu.PickCharacter(x, y);
    if (slot == MainMenu::NO_SLOT)
        menu.SetHoverLightVisible(false);
    else
        menu.HoverCharacter(slot);
}

void CharacterSelectionScreen::ClickCharacter(float x, float y)
{
    MainMenu& menu = GetOwner();
    menu.SelectCharacter(menu.PickCharacter(x, y));
}
