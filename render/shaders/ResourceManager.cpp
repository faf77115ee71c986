/*
 * Keeps records in registration order and finds them by a linear scan.
 */
#include "render/shaders/ResourceManager.h"

bool ResourceManager::Register(const String& name, const std::uint8_t* data, std::int32_t size)
{
    m_records.push_back(Record{name, data, size});
    return true;
}

// The pointer leads into m_records, which a later Register may regrow, so callers use it at once.
const ResourceManager::Record* ResourceManager::Find(const String& name) const
{
    for (const Record& record : m_records)
    {
        if (record.name == name)
            return &record;
    }
    return nullptr;
}

bool ResourceManager::Exists(const String& name) const
{
    return Find(name) != nullptr;
}

const std::uint8_t* ResourceManager::GetData(const String& name) const
{
    const Record* record = Find(name);
    return record != nullptr ? record->data : nullptr;
}

std::int32_t ResourceManager::GetSize(const String& name) const
{
    const Record* record = Find(name);
    // A record registered with size 0 gives 0 too; Exists tells the cases apart.
    return record != nullptr ? record->size : 0;
}
