#pragma once

#include "foundation/core/Singleton.h"

class GameStateStack;

// What the menus and screens need of the game flow above them: the game-state stack whose message popup
// they give way to and whose controller checks they steer. The game installs its implementation
// (SetInstance); until then this base answers the running application's stack, or none without an
// application.
//
//   GameStateStack* stack = UiGameFlow::Current().GetGameStateStack();
//   if (stack != nullptr && stack->IsPopupVisible()) ...
class UiGameFlow : public Singleton<UiGameFlow, 4, 1>
{
public:
    virtual ~UiGameFlow() = default;

    // The installed implementation, or the base.
    static UiGameFlow& Current();

    virtual GameStateStack* GetGameStateStack();
};
