#pragma once

#include "foundation/text/Text.h"

#include <cstdint>

// One text of a row of a text file: column 1 is the first text after the row's id.
struct TextEntry
{
    std::int32_t column;
    Text text;
};
