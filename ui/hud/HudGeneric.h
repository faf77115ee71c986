#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/text/String.h"
#include "ui/base/UiBase.h"

// Any movie driven by its owner through the UiBase operations (the pause menu, the credits): every
// callback string of the movie, the common commands included, goes to the owner's delegate.
//
//   HudGeneric pause("[CP]/Gui/menu/PauseMenu.swf", true, false);
class HudGeneric : public UiBase
{
public:
    // The movie is name itself when isPath is set, else "[CP]/Gui/hud/<name>.swf"; "Init" is called.
    HudGeneric(const String& name, bool isPath, bool visible);

    Delegate<void, const String&> onCallback;

protected:
    bool HandleCallback(const String& message) override;
};
