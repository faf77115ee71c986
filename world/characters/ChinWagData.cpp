/*
 * Passes both talking settings through the serializer by name, "Intensity" before "Speed".
 */
#include "world/characters/ChinWagData.h"

#include "data/serialization/Serializer.h"

void ChinWagData::Serialize(Serializer& serializer)
{
    serializer.Serialize("Intensity", m_intensity);
    serializer.Serialize("Speed", m_speed);
}
