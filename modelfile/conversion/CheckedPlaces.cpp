/*
 * Finds a pair by hashing its address alone, then following that address's chain back through the
 * list, so one address can be kept under several definitions.
 */
#include "modelfile/conversion/CheckedPlaces.h"

#include "modelfile/pointerhash/PointerHash.h"
#include "modelfile/types/DataTypesLog.h"

namespace modelfile
{
namespace
{
// Most files' trees meet a few hundred places; the hash grows in blocks beyond that.
constexpr std::int32_t InitialPlaces = 256;
} // namespace

CheckedPlaces::CheckedPlaces()
    : m_lastPlaces(CreatePointerHashWithCapacity(InitialPlaces)), m_places(DataTypesSourceFile)
{
}

CheckedPlaces::~CheckedPlaces()
{
    DestroyPointerHash(m_lastPlaces);
}

std::int64_t* CheckedPlaces::Meet(const void* address, const void* definition, bool* met)
{
    *met = false;
    // The constructor cannot report a failed allocation, so every call does.
    if (m_lastPlaces == nullptr)
        return nullptr;
    void* last = nullptr;
    PointerHashGet(m_lastPlaces, address, &last);
    const auto lastPlace = reinterpret_cast<std::size_t>(last);
    for (std::size_t place = lastPlace; place != 0; place = m_places[place - 1].previous)
        if (m_places[place - 1].definition == definition)
        {
            *met = true;
            return &m_places[place - 1].number;
        }
    // Append runs first, so Count() is already 1 + the new index: with two pairs listed and the
    // first met at this address, the new pair gets previous 1 and the hash stores 3.
    if (!m_places.Append({definition, 0, lastPlace}) ||
        !PointerHashSet(m_lastPlaces, address, reinterpret_cast<void*>(m_places.Count())))
        return nullptr;
    return &m_places[m_places.Count() - 1].number;
}
} // namespace modelfile
