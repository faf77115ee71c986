#pragma once

#include <cstdint>

class UiBase;

// The correct-answer icon of an answer button: the "visible" property of the object
// "answerButtons.correctIcon<i + 1>" of the widget's movie, set under the Flash lock. The write does not
// mark the widget dirty; without a movie nothing happens.
namespace HudCorrectIcon
{
void SetVisible(UiBase& widget, std::int32_t answer, bool visible);
}
