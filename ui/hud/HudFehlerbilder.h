#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/math/Vector2i.h"
#include "ui/base/UiBase.h"

#include <cstdint>

// The spot-the-difference picture: the point the player marked, the point of the resolved difference
// and the board's actions. The movie answers "confirmed" when the player confirms a mark.
class HudFehlerbilder : public UiBase
{
public:
    HudFehlerbilder();

    void Reset() { CallMethod("reset"); }
    void Resolve() { CallMethod("resolve"); }
    void ResolvePlayer() { CallMethod("resolvePlayer"); }
    void SetPlayerMarker() { CallMethod("setPlayerMarker"); }
    // The spot-the-difference game changes its pair of pictures between rounds and shows whether a mark
    // was right, so the board offers these beside the actions of every picture.
    // The pictures leave the movie, or the movie takes the substituted "texture1" and "texture2" anew.
    void RemoveTexture() { CallMethod("removeTexture"); }
    void ReplaceTexture() { CallMethod("replaceTexture"); }
    // Whether the resolved mark was right, for "resolvePlayer".
    void SetCorrect(bool correct) { SetBool("isCorrect", correct); }

    // Marks that the player has set a point, then the point.
    void SetPlayerCoordinates(std::int32_t x, std::int32_t y);
    void SetResolveCoordinates(std::int32_t x, std::int32_t y);
    // (0, 0) where unread.
    Vector2i GetPlayerCoordinates() const;

    Delegate<void> onConfirmed;

protected:
    bool HandleCallback(const String& message) override;
};
