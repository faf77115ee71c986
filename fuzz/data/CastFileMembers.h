#pragma once

#include "data/serialization/Factory.h"
#include "data/serialization/Object.h"
#include "data/serialization/ObjectLink.h"
#include "data/serialization/Serializer.h"
#include "foundation/math/Vector2i.h"

#include <cstdint>

// The member class of the cast-file fuzz target and its seeds: a settings object with a value of each
// kind such files hold and a link to another member.
class CastFileSettings final : public Object
{
public:
    OBJECT_CLASS_NAME(CastFileSettings)

    void Serialize(Serializer& serializer) override
    {
        serializer.Serialize("Offset_Default", offset);
        serializer.Serialize("count", count);
        serializer.Serialize("scale", scale);
        serializer.Serialize("label", label);
        serializer.Serialize("next", next);
    }

    Vector2i offset;
    std::int32_t count = 0;
    float scale = 0.0f;
    String label;
    ObjectLink<CastFileSettings> next;
};
FACTORY_REGISTER(Object, CastFileSettings);
