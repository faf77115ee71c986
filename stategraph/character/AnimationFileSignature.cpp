/*
 * Computes a checksum over the order and names of a file's animations, with their count, so that a
 * binding can tell whether a file is the expected one.
 */
#include "stategraph/character/AnimationFileSignature.h"

#include "animation/records/AnimationRecords.h"
#include "animation/records/FileRootLists.h"
#include "animation/api/Gr2AnimationApi.h"

#include <array>
#include <cstring>

namespace stategraph
{
namespace
{
constexpr std::size_t IndexBytes = 4;

// Shifting fixes the byte order whatever the host's is: 258 becomes 2, 1, 0, 0.
std::array<std::uint8_t, IndexBytes> LittleEndianBytes(std::uint32_t value)
{
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 24)};
}
} // namespace

AnimationFileSignature SignAnimationFile(const void* fileInfo)
{
    const FileRootList animations = GetFileRootList(fileInfo, "Animations");
    AnimationFileSignature signature;
    signature.AnimationCount = animations.count;
    Gr2Api::BeginCRC32(&signature.AnimCRC);
    for (std::int32_t i = 0; i < animations.count; ++i)
    {
        const auto index = LittleEndianBytes(static_cast<std::uint32_t>(i));
        // The index is hashed even for a null or unnamed animation, so moving such a gap changes
        // the CRC.
        Gr2Api::UpdateCRC32(&signature.AnimCRC, IndexBytes, index.data());
        const auto* clip = static_cast<const animation*>(animations.At(i));
        const char* name = clip != nullptr ? clip->Name : nullptr;
        if (name != nullptr)
            Gr2Api::UpdateCRC32(&signature.AnimCRC, static_cast<std::int64_t>(std::strlen(name)), name);
    }
    // The CRC has to be finished before the signature is returned; until then AnimCRC holds a
    // running value.
    Gr2Api::EndCRC32(&signature.AnimCRC);
    return signature;
}
} // namespace stategraph
