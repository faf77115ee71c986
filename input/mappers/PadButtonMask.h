#pragma once

#include "input/mappers/InputIds.h"

#include <cstdint>

// The XInput button mask of a gamepad button number (0 ... 13); 0 for any other number.
std::uint32_t PadButtonMask(std::uint32_t button);
