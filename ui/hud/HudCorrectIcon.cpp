/*
 * Toggles one answer's icon directly in the widget's movie.
 */
#include "ui/hud/HudCorrectIcon.h"

#include "foundation/text/String.h"
#include "ui/base/UiBase.h"
#include "ui/flash/FlashFile.h"

void HudCorrectIcon::SetVisible(UiBase& widget, std::int32_t answer, bool visible)
{
    if (!widget.HasMovie())
        return;
    // Widened before adding 1 so the largest int32 cannot overflow; answer 0 names "correctIcon1".
    const String icon = String::Format("correctIcon%lld", static_cast<long long>(answer) + 1);
    FlashFile::SetMemberBool(widget.GetMovie(), {"answerButtons", icon.GetCString()}, "visible", visible);
}
