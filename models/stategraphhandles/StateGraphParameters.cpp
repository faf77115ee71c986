/*
 * Finds, sets and reads the ranges of a parameters node's values. Names are resolved to an index
 * by FindIndex, and the index then goes to the node, which does the range checking. GetMin, GetMax
 * and GetRange share ReadRange, so they accept and refuse the same indices.
 */
#include "models/stategraphhandles/StateGraphParameters.h"

#include "stategraph/nodes/Parameters.h"

#include <cstring>

StateGraphParameters::StateGraphParameters(stategraph::tokenized* object, StateGraphFile* file)
    : StateGraphNode(object, file, object != nullptr ? object->AsParameters() : nullptr)
{
}

stategraph::parameters* StateGraphParameters::GetParameters() const
{
    return IsValid() ? Get()->AsParameters() : nullptr;
}

std::int32_t StateGraphParameters::GetCount() const
{
    stategraph::parameters* node = GetParameters();
    return node != nullptr ? node->GetParameterCount() : 0;
}

std::int32_t StateGraphParameters::FindIndex(const char* name) const
{
    stategraph::parameters* node = GetParameters();
    if (node == nullptr || name == nullptr)
        return -1;
    for (std::int32_t p = 0; p < node->GetParameterCount(); ++p)
    {
        const char* parameterName = node->GetOutputName(p);
        // The comparison is exact and skips unnamed outputs: with "Speed", null, "speed", a search
        // for "speed" returns 2, not 0.
        if (parameterName != nullptr && std::strcmp(parameterName, name) == 0)
            return p;
    }
    return -1;
}

bool StateGraphParameters::SetValue(std::int32_t index, float value)
{
    stategraph::parameters* node = GetParameters();
    return node != nullptr && node->SetParameterValue(index, value);
}

bool StateGraphParameters::SetValueByName(const char* name, float value)
{
    const std::int32_t index = FindIndex(name);
    // GetParameters needs no null test here, because FindIndex returns 0 or more only when the
    // node exists; the index test must therefore stay first.
    return index >= 0 && GetParameters()->SetParameterValue(index, value);
}

bool StateGraphParameters::ReadRange(std::int32_t index, float& minimum, float& maximum) const
{
    stategraph::parameters* node = GetParameters();
    // On an empty handle the node call is skipped, so minimum and maximum keep the values the
    // caller gave them.
    return node != nullptr && node->ScalarRange(index, &minimum, &maximum);
}

float StateGraphParameters::GetMin(std::int32_t index) const
{
    float minimum = 0.0f;
    float maximum = 0.0f;
    // Failure gives 0, which a parameter can also have as its real minimum; GetRange tells the two
    // apart by its result.
    return ReadRange(index, minimum, maximum) ? minimum : 0.0f;
}

float StateGraphParameters::GetMax(std::int32_t index) const
{
    float minimum = 0.0f;
    float maximum = 0.0f;
    return ReadRange(index, minimum, maximum) ? maximum : 0.0f;
}

bool StateGraphParameters::GetRange(std::int32_t index, float& minimum, float& maximum) const
{
    return ReadRange(index, minimum, maximum);
}

bool StateGraphParameters::SetRange(std::int32_t index, float minimum, float maximum)
{
    stategraph::parameters* node = GetParameters();
    return node != nullptr && node->SetParameterRange(index, minimum, maximum);
}
