#include "models/gr2/MirrorSpecification.h"

#include "animation/api/Gr2PoseApi.h"
#include "animation/records/ModelRecords.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

namespace
{
constexpr std::string_view RightSide = "Right";
constexpr std::string_view LeftSide = "Left";

// The position of the first occurrence of the word, ASCII letters compared without case; npos when none.
std::size_t FindIgnoringCase(std::string_view text, std::string_view word)
{
    const auto found = std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return found != text.end() ? static_cast<std::size_t>(found - text.begin()) : std::string_view::npos;
}

std::string PartnerName(std::string_view name)
{
    std::string partner(name);
    if (const std::size_t right = FindIgnoringCase(name, RightSide); right != std::string_view::npos)
        partner.replace(right, RightSide.size(), LeftSide);
    else if (const std::size_t left = FindIgnoringCase(name, LeftSide); left != std::string_view::npos)
        partner.replace(left, LeftSide.size(), RightSide);
    return partner;
}
} // namespace

MirrorSpecification::MirrorSpecification(const anim::model* source, std::int32_t mirrorAxis, const NameMapper& mapper)
    : m_mapper(mapper)
{
    // The bone count and the pairing are read through the model's skeleton: without one (a model that
    // failed to load) there is nothing to pair, and the mirror table stays empty, which the runtime
    // refuses with its parameter check when asked to mirror.
    const anim::skeleton* rig = source != nullptr ? source->Skeleton : nullptr;
    if (rig == nullptr)
        return;
    m_specification = Gr2Api::NewMirrorSpecification(rig->BoneCount, mirrorAxis);
    if (m_specification != nullptr)
        Gr2Api::BuildMirrorRemap(m_specification, rig, &MapName, this);
}

MirrorSpecification::~MirrorSpecification()
{
    Gr2Api::FreeMirrorSpecification(m_specification);
}

bool MirrorSpecification::MapName(const char* boneName, char* buffer, std::int32_t size, void* self)
{
    const NameMapper& mapper = static_cast<MirrorSpecification*>(self)->m_mapper;
    // Calling an empty delegate would call through null: a mirror table made without a mapper pairs no
    // bone, so the pairing fails as it does for a name the mapper refuses.
    return mapper.IsBound() && mapper(boneName, buffer, size);
}

bool MirrorSpecification::StandardNameMapper(const char* boneName, char* buffer, std::int32_t size)
{
    if (buffer == nullptr || size < 1)
        return false;
    const std::string partner = PartnerName(boneName != nullptr ? boneName : "");
    // A partner name that does not fit with its terminator is refused rather than cut: a cut name could
    // pair the bone with another one, or leave the buffer without an end.
    if (partner.size() >= static_cast<std::size_t>(size))
    {
        buffer[0] = '\0';
        return false;
    }
    std::memcpy(buffer, partner.c_str(), partner.size() + 1);
    return true;
}
