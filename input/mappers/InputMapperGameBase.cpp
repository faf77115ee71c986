/*
 * Redirects each alias id to a menu id and leaves other ids unmapped.
 */
#include "input/mappers/InputMapperGameBase.h"

#include "input/mappers/GameInputIds.h"

float InputMapperGameBase::GetValue(std::uint32_t id, std::int32_t player, std::int32_t flags)
{
    switch (id)
    {
    case GameInputIds::ALIAS_UP:
        // GetValue is virtual, so this call starts again in the derived mapper, which answers the
        // menu id; on this class alone it would end in the default.
        return GetValue(GameInputIds::MENU_UP, player, flags);
    case GameInputIds::ALIAS_DOWN:
        return GetValue(GameInputIds::MENU_DOWN, player, flags);
    case GameInputIds::ALIAS_CONFIRM:
        return GetValue(GameInputIds::MENU_CONFIRM, player, flags);
    case GameInputIds::ALIAS_BACK:
        return GetValue(GameInputIds::MENU_BACK, player, flags);
    case GameInputIds::ALIAS_SPACE:
        return GetValue(GameInputIds::MENU_SPACE, player, flags);
    default:
        return INPUT_VALUE_UNMAPPED;
    }
}
