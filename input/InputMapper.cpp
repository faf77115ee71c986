/*
 * Gives mappers default queries that claim nothing and an empty update.
 */
#include "input/InputMapper.h"

bool InputMapper::QueryFirst(std::int32_t)
{
    return false;
}

bool InputMapper::QuerySecond(std::int32_t)
{
    return false;
}

void InputMapper::Update(float)
{
}
