#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/text/String.h"
#include "ui/base/UiBase.h"

#include <cstdint>

// The number pad of the estimate and mental-arithmetic games: the value typed, the number of digits
// allowed, the correct answer and the pad's state. The movie answers "numPadValueChanged:" and the value
// as typed (comma included) and "closeNumPad"; the selection moves along the keys' rows and columns.
class HudNumPad : public UiBase
{
public:
    // Whether the pad has a comma key; the movie learns it before its "Init".
    explicit HudNumPad(bool commaVisible);

    void SetNumPadValue(const Text& value) { SetWideString("numPadValue", value); }
    void SetMaxNumberOfDigits(std::int32_t digits) { SetInt("maxNumberOfDigits", digits); }
    void SetAnswerValue(const Text& value) { SetWideString("answerValue", value); }
    void SetAnswerVisible(bool visible) { SetBool("isAnswerVisible", visible); }
    void SetStateNormal() { CallFunction("SetStateNormal"); }
    void SetStateRight() { CallFunction("SetStateRight"); }
    void SetStateWrong() { CallFunction("SetStateWrong"); }

    std::int32_t NextHotspot(std::int32_t index, std::int32_t direction) const override;

    Delegate<void> onClose;
    Delegate<void, const String&> onValueChanged;

protected:
    bool HandleCallback(const String& message) override;
};
