#pragma once

#include "foundation/text/String.h"

#include <vector>

// Preprocessor definitions handed to the shader compiler, in order: name and value texts.
struct ProgramDefine
{
    String name;
    String value;
};

using ProgramDefines = std::vector<ProgramDefine>;
