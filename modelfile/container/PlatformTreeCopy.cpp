#include "modelfile/container/PlatformTreeCopy.h"

#include "modelfile/container/ContainerFormat.h"
#include "modelfile/pointerhash/PointerHash.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "platform/common/ByteOrder.h"
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/FileDefinitionValidator.h"
#include "modelfile/types/MemberSizes.h"

#include <algorithm>
#include <cstring>

namespace modelfile
{
namespace
{
constexpr const char* CopySourceFile = "gr2_platform_convert";
constexpr std::uint64_t PlatformTreeCopyCountBytes = 4;
constexpr std::uint64_t NoAlignment = 1;

static_assert(sizeof(std::uintptr_t) >= 8, "visited keys hold a section and a 32-bit offset");

bool PlatformTreeCopyLogError(std::int32_t line, const char* message)
{
    Log(RuntimeLogType::Error, LogOrigin::FileReading, CopySourceFile, line, "%s", message);
    return false;
}

// The size of one value of a kind that is not inline; 0 for the withdrawn and unknown kinds, which
// occupy nothing.
std::uint64_t KindSize(std::int32_t kind, std::int32_t pointerWidth)
{
    if (kind == InlineMember || kind == RemovedMember || !IsKnownMemberKind(kind))
        return 0;
    return static_cast<std::uint64_t>(SizeOfMemberKind(kind, pointerWidth));
}

std::uint32_t RegionOfClass(std::int32_t swapClass)
{
    if (swapClass == MarshalAs32Bit)
        return ConversionRegions::Region32Bit;
    if (swapClass == MarshalAs16Bit)
        return ConversionRegions::Region16Bit;
    return ConversionRegions::RegionBytes;
}
} // namespace

std::int64_t PlatformTreeCopy::MemberRecord::Count() const
{
    if (IsPointerMemberKind(kind))
        return 1;
    return width < 0 ? -1 : (width == 0 ? 1 : width);
}

PlatformTreeCopy::PlatformTreeCopy(const ConversionPlatform& source, const ConversionPlatform& target,
                                   std::span<const ConversionSource> sections, ConversionRegions& regions)
    : m_source(source), m_target(target), m_sections(sections), m_regions(regions),
      m_visits(CopySourceFile), m_fixups(CopySourceFile), m_marshalling(CopySourceFile), m_swapRuns(CopySourceFile)
{
}

PlatformTreeCopy::~PlatformTreeCopy()
{
    DestroyPointerHash(m_visited);
}

bool PlatformTreeCopy::Initialize()
{
    m_visited = CreatePointerHashWithCapacity(0);
    return m_visited != nullptr;
}

bool PlatformTreeCopy::Traverse(const FileReference& object, const FileReference& type,
                                ConversionLocation* objectPlace, ConversionLocation* typePlace)
{
    return TraverseTree({object.Section, object.Offset}, {type.Section, type.Offset}, 0, objectPlace, typePlace);
}

// The lists are not sized once from the source's fixup count: the converted tree may hold more fixups
// and marshalling records than the source (two array-of-references fields sharing one pointer array each
// get an array and fixups of their own; a mixed-class array needs a record where the source had none), so
// lists of that size would drop records. They grow in the sizing pass, and the copying pass reserves here
// what that pass counted.
bool PlatformTreeCopy::Reset(std::size_t fixupCount, std::size_t marshallingCount)
{
    ClearPointerHash(m_visited);
    m_visits.Clear();
    m_fixups.Clear();
    m_marshalling.Clear();
    return m_fixups.Reserve(fixupCount) && m_marshalling.Reserve(marshallingCount);
}

bool PlatformTreeCopy::IsInSource(const FileReference& reference) const
{
    return SourceBytes({reference.Section, reference.Offset}, 1) != nullptr;
}

std::int32_t PlatformTreeCopy::FirstMemberKind(const FileReference& type) const
{
    MemberRecord member{};
    return ReadMember({type.Section, type.Offset}, 0, &member) ? member.kind : -1;
}

// Every read of the source goes through here: a damaged file's section, offset or count must not reach
// past the bytes that were loaded.
const std::uint8_t* PlatformTreeCopy::SourceBytes(const Source& at, std::uint64_t size) const
{
    if (at.section >= m_sections.size() || m_sections[at.section].data == nullptr)
        return nullptr;
    const std::uint64_t sectionSize = m_sections[at.section].size;
    if (at.offset > sectionSize || size > sectionSize - at.offset || (size == 0 && at.offset == sectionSize))
        return nullptr;
    return m_sections[at.section].data + at.offset;
}

bool PlatformTreeCopy::PointerTarget(const Source& field, Source* target) const
{
    // Fixups hold 32-bit offsets: a field past that (a damaged count or stride) has none, and a section
    // the file does not have has no fixups to search.
    if (field.section >= m_sections.size() || field.offset > UINT32_MAX)
        return false;
    const ConversionSource& section = m_sections[field.section];
    if (section.offsetSlots)
    {
        const std::uint8_t* slot = SourceBytes(field, static_cast<std::uint64_t>(m_source.pointerWidth / 8));
        if (slot == nullptr)
            return false;
        *target = {field.section, LoadPointerInOrder(slot, m_source.pointerWidth / 8, m_source.littleEndian)};
        return target->offset != 0;
    }
    // A section that stores no fixups has no array to search.
    if (section.fixups == nullptr)
        return false;
    const PointerFixup* end = section.fixups + section.fixupCount;
    const auto offset = static_cast<std::uint32_t>(field.offset);
    const PointerFixup* found = std::lower_bound(
        section.fixups, end, offset, [](const PointerFixup& fixup, std::uint32_t value) { return fixup.SourceOffset < value; });
    if (found == end || found->SourceOffset != offset)
        return false;
    *target = {found->TargetSection, found->TargetOffset};
    return true;
}

bool PlatformTreeCopy::StringTarget(const Source& field, Source* target) const
{
    return field.section < m_sections.size() && m_sections[field.section].followsStrings && PointerTarget(field, target);
}

bool PlatformTreeCopy::ReadMember(const Source& type, std::uint64_t index, MemberRecord* member) const
{
    const MemberRecordLayout layout = MemberRecordLayoutFor(m_source.pointerWidth);
    const Source record{type.section, type.offset + index * static_cast<std::uint64_t>(layout.size)};
    const std::uint8_t* bytes = SourceBytes(record, static_cast<std::uint64_t>(layout.size));
    if (bytes == nullptr)
        return false;
    member->kind = static_cast<std::int32_t>(LoadWordInOrder(bytes + layout.typeOffset, m_source.littleEndian));
    member->width = static_cast<std::int32_t>(LoadWordInOrder(bytes + layout.arrayWidthOffset, m_source.littleEndian));
    member->record = record;
    return true;
}

PlatformTreeCopy::Visit* PlatformTreeCopy::FindVisit(const Source& at)
{
    const auto key = (static_cast<std::uintptr_t>(at.section) + 1) << 32 | static_cast<std::uintptr_t>(at.offset);
    void* value = nullptr;
    if (!PointerHashGet(m_visited, reinterpret_cast<const void*>(key), &value))
        return nullptr;
    return &m_visits[reinterpret_cast<std::uintptr_t>(value) - 1];
}

const PlatformTreeCopy::Visit* PlatformTreeCopy::FindVisitAs(const Source& at, const Source& as, bool* conflict)
{
    const Visit* visit = FindVisit(at);
    *conflict = visit != nullptr && !(visit->as == as);
    if (*conflict)
        PlatformTreeCopyLogError(__LINE__, "PlatformConversion: one stored object is used as two different things");
    return visit;
}

bool PlatformTreeCopy::AddVisit(const Source& at, const ConversionLocation& place, std::uint64_t bytes,
                                const Source& as)
{
    const auto key = (static_cast<std::uintptr_t>(at.section) + 1) << 32 | static_cast<std::uintptr_t>(at.offset);
    if (!m_visits.Append({place, bytes, as, false, {}}))
        return false;
    return PointerHashAdd(m_visited, reinterpret_cast<const void*>(key),
                          reinterpret_cast<void*>(static_cast<std::uintptr_t>(m_visits.Count())));
}

bool PlatformTreeCopy::AddFixup(const ConversionLocation& field, std::uint64_t fieldOffset,
                                const ConversionLocation& target)
{
    const ConversionLocation slot{field.section, field.region, static_cast<std::uint32_t>(field.offset + fieldOffset)};
    // No cap at 1 + the source's fixup count (see Reset): a fixup dropped would leave a pointer of the
    // converted file unrebased, so one that cannot be stored fails the conversion instead.
    if (!m_fixups.Append({slot, target}))
        return PlatformTreeCopyLogError(__LINE__, "PlatformConversion: unable to record a converted fixup");
    return true;
}

bool PlatformTreeCopy::MeasureType(const Source& type, std::int32_t depth, TypeFacts* facts)
{
    // A damaged definition that holds itself inline would recurse until the stack overflows.
    if (depth > FileDefinitionValidator::MaximumInlineNesting)
        return false;
    if (const Visit* visit = FindVisit(type); visit != nullptr && visit->measured)
    {
        *facts = visit->facts;
        return true;
    }
    TypeFacts measured;
    MemberRecord member{};
    for (std::uint64_t index = 0;; ++index)
    {
        if (!ReadMember(type, index, &member))
            return false;
        if (member.kind == EndMember)
            break;
        // A negative array width in a damaged file would be taken as a huge count.
        const std::int64_t count = member.Count();
        if (count < 0)
            return false;
        const auto n = static_cast<std::uint64_t>(count);
        if (member.kind == InlineMember)
        {
            Source inner{};
            TypeFacts innerFacts;
            if (!ReferenceType(member, &inner) || !MeasureType(inner, depth + 1, &innerFacts))
                return false;
            measured.sourceSize += innerFacts.sourceSize * n;
            measured.targetSize += innerFacts.targetSize * n;
            measured.swapClass |= innerFacts.swapClass;
            measured.hasPointers = measured.hasPointers || innerFacts.hasPointers;
        }
        else
        {
            measured.sourceSize += KindSize(member.kind, m_source.pointerWidth) * n;
            measured.targetSize += KindSize(member.kind, m_target.pointerWidth) * n;
            measured.swapClass |= IsKnownMemberKind(member.kind) ? MemberKindMarshallingUnit(member.kind) : 0;
            measured.hasPointers = measured.hasPointers || IsPointerMemberKind(member.kind);
        }
        // Damaged widths multiplied together would wrap the sizes and let later reads pass their checks.
        if (measured.sourceSize > FileDefinitionValidator::MaximumRecordSize ||
            measured.targetSize > FileDefinitionValidator::MaximumRecordSize)
            return false;
    }
    if (Visit* visit = FindVisit(type); visit != nullptr)
    {
        visit->measured = true;
        visit->facts = measured;
    }
    *facts = measured;
    return true;
}

bool PlatformTreeCopy::TraverseTree(const Source& object, const Source& type, std::int32_t depth,
                                    ConversionLocation* objectPlace, ConversionLocation* typePlace)
{
    if (depth > MaximumDepth || SourceBytes(object, 1) == nullptr || SourceBytes(type, 1) == nullptr)
        return false;
    if (!CopyType(type, depth, typePlace))
        return PlatformTreeCopyLogError(__LINE__, "PlatformConversion::TraverseTree: Failed to copy type");
    bool placedNow = false;
    TypeFacts facts;
    if (!CopyRecords(object, type, 1, objectPlace, &placedNow, &facts))
        return PlatformTreeCopyLogError(__LINE__, "PlatformConversion::TraverseTree: Failed to ObjectData");
    if (placedNow && facts.hasPointers && !CopySubObjects(object, type, *objectPlace, depth + 1))
        return PlatformTreeCopyLogError(__LINE__, "PlatformConversion::TraverseTree: Failed to CopySubObjects");
    return true;
}

bool PlatformTreeCopy::CopyRecords(const Source& records, const Source& type, std::uint64_t count,
                                   ConversionLocation* place, bool* placedNow, TypeFacts* facts)
{
    *placedNow = false;
    if (!MeasureType(type, 0, facts))
        return false;
    const std::uint64_t targetBytes = count * facts->targetSize;
    bool conflict = false;
    if (const Visit* visit = FindVisitAs(records, type, &conflict); visit != nullptr)
    {
        // A shared object is copied once, as records of one definition. Read through another definition
        // (or as a definition or text) it would be laid out for the other one, its numbers taken for
        // pointers, so a damaged file that does this is refused; a later use may not ask for more than
        // the copy holds, which keeps its reads inside it.
        *place = visit->place;
        return !conflict && visit->bytes >= targetBytes;
    }
    // The stored count must not take the records past the end of their section.
    if (SourceBytes(records, count * facts->sourceSize) == nullptr)
        return false;
    // Every caller has carried the definition over before its records.
    const ConversionLocation typePlace = FindVisit(type)->place;
    const std::uint32_t alignment = m_sections[records.section].alignment;
    if (!m_regions.Place(records.section, RegionOfClass(facts->swapClass), targetBytes, alignment, place))
        return false;
    // An empty array holds nothing to share: it is not recorded, so that it cannot stand for the records
    // of another array at its place.
    if (targetBytes == 0)
        return true;
    if (m_regions.Writing())
    {
        std::uint8_t* target = m_regions.Bytes(*place, targetBytes);
        // A place that does not fit the buffer the sizing pass made would be written past its end.
        if (target == nullptr)
            return false;
        // Records without pointers have one layout for both widths: in one byte order they copy as bytes,
        // in the other run by run.
        const std::uint8_t* source = SourceBytes(records, targetBytes);
        if (!facts->hasPointers && m_source.littleEndian == m_target.littleEndian)
            std::memcpy(target, source, targetBytes);
        else if (!facts->hasPointers)
        {
            m_swapRuns.Clear();
            if (!MeasureSwapRuns(type, 0, 0))
                return false;
            CopySwapRuns(source, target, count, facts->sourceSize);
        }
        else
            for (std::uint64_t index = 0; index < count; ++index)
                if (!CopyObjectData({records.section, records.offset + index * facts->sourceSize}, type,
                                    target + index * facts->targetSize, 0))
                    return false;
    }
    if (!AddVisit(records, *place, targetBytes, type))
        return false;
    // Uncapped like the fixups (see Reset and AddFixup).
    if (SwapMaskIsMixed(facts->swapClass) &&
        !m_marshalling.Append({*place, typePlace, static_cast<std::uint32_t>(count)}))
        return PlatformTreeCopyLogError(__LINE__, "PlatformConversion: unable to record a marshalling entry");
    *placedNow = true;
    return true;
}

bool PlatformTreeCopy::CopyElementSubObjects(const Source& records, const Source& type, std::uint64_t count,
                                             const TypeFacts& facts, const ConversionLocation& place,
                                             std::int32_t depth)
{
    if (!facts.hasPointers)
        return true;
    for (std::uint64_t index = 0; index < count; ++index)
    {
        const ConversionLocation element{place.section, place.region,
                                         static_cast<std::uint32_t>(place.offset + index * facts.targetSize)};
        if (!CopySubObjects({records.section, records.offset + index * facts.sourceSize}, type, element, depth))
            return false;
    }
    return true;
}

bool PlatformTreeCopy::ReferenceType(const MemberRecord& member, Source* type) const
{
    const MemberRecordLayout layout = MemberRecordLayoutFor(m_source.pointerWidth);
    return PointerTarget({member.record.section, member.record.offset + static_cast<std::uint64_t>(layout.referenceTypeOffset)},
                         type);
}

template <typename Visitor>
bool PlatformTreeCopy::WalkMembers(const Source& type, Visitor visit)
{
    MemberStep step{};
    for (std::uint64_t index = 0; ReadMember(type, index, &step.member); ++index)
    {
        if (step.member.kind == EndMember)
            return true;
        // A negative array width in a damaged file would be taken as a huge count.
        const std::int64_t count = step.member.Count();
        if (count < 0)
            return false;
        step.count = static_cast<std::uint64_t>(count);
        if (step.member.kind == InlineMember)
        {
            if (!ReferenceType(step.member, &step.innerType) || !MeasureType(step.innerType, 0, &step.inner))
                return false;
            step.sourceBytes = step.count * step.inner.sourceSize;
            step.targetBytes = step.count * step.inner.targetSize;
        }
        else
        {
            step.sourceBytes = KindSize(step.member.kind, m_source.pointerWidth) * step.count;
            step.targetBytes = KindSize(step.member.kind, m_target.pointerWidth) * step.count;
        }
        if (!visit(step))
            return false;
        step.sourceOffset += step.sourceBytes;
        step.targetOffset += step.targetBytes;
    }
    return false;
}

bool PlatformTreeCopy::CopyObjectData(const Source& object, const Source& type, std::uint8_t* target,
                                      std::int32_t depth)
{
    // A damaged definition that holds itself inline would recurse until the stack overflows.
    if (depth > FileDefinitionValidator::MaximumInlineNesting)
        return false;
    return WalkMembers(type, [&](const MemberStep& step) {
        const Source field{object.section, object.offset + step.sourceOffset};
        if (step.member.kind != InlineMember)
            return step.sourceBytes == 0 || CopyValue(field, step.member.kind, step.sourceBytes, target + step.targetOffset);
        // Records of no bytes hold nothing, however many of them a damaged definition asks for.
        if (step.inner.sourceSize == 0)
            return true;
        for (std::uint64_t element = 0; element < step.count; ++element)
            if (!CopyObjectData({field.section, field.offset + element * step.inner.sourceSize}, step.innerType,
                                target + step.targetOffset + element * step.inner.targetSize, depth + 1))
                return false;
        return true;
    });
}

bool PlatformTreeCopy::MeasureSwapRuns(const Source& type, std::uint64_t base, std::int32_t depth)
{
    // A damaged definition that holds itself inline would recurse until the stack overflows.
    if (depth > FileDefinitionValidator::MaximumInlineNesting)
        return false;
    return WalkMembers(type, [&](const MemberStep& step) {
        const std::uint64_t offset = base + step.sourceOffset;
        if (step.member.kind == InlineMember)
        {
            for (std::uint64_t element = 0; step.inner.sourceSize != 0 && element < step.count; ++element)
                if (!MeasureSwapRuns(step.innerType, offset + element * step.inner.sourceSize, depth + 1))
                    return false;
            return true;
        }
        const std::int32_t unit = MemberKindMarshallingUnit(step.member.kind);
        if (step.sourceBytes == 0 || (unit != MarshalAs32Bit && unit != MarshalAs16Bit && unit != MarshalAsBytes))
            return true;
        // A run continues the one before when it follows it directly with whole values of the same size.
        const std::uint64_t valueBytes = unit == MarshalAs32Bit ? 4 : (unit == MarshalAs16Bit ? 2 : 1);
        if (m_swapRuns.Count() > 0)
        {
            SwapRun& last = m_swapRuns[m_swapRuns.Count() - 1];
            if (last.unit == unit && last.offset + last.bytes == offset && last.bytes % valueBytes == 0)
            {
                last.bytes += step.sourceBytes;
                return true;
            }
        }
        return m_swapRuns.Append({offset, step.sourceBytes, unit});
    });
}

void PlatformTreeCopy::CopySwapRuns(const std::uint8_t* source, std::uint8_t* target, std::uint64_t count,
                                    std::uint64_t recordBytes) const
{
    // Only used between the two byte orders, where every value is reversed; run by run over all records,
    // so that each inner loop does one thing.
    for (std::size_t index = 0; index < m_swapRuns.Count(); ++index)
    {
        const SwapRun& run = m_swapRuns[index];
        const std::uint8_t* from = source + run.offset;
        std::uint8_t* to = target + run.offset;
        if (run.unit == MarshalAs32Bit)
        {
            const std::uint64_t words = run.bytes / 4;
            for (std::uint64_t record = 0; record < count; ++record, from += recordBytes, to += recordBytes)
                for (std::uint64_t word = 0; word < words; ++word)
                {
                    std::uint32_t value;
                    std::memcpy(&value, from + word * 4, sizeof(value));
                    value = __builtin_bswap32(value);
                    std::memcpy(to + word * 4, &value, sizeof(value));
                }
        }
        else if (run.unit == MarshalAs16Bit)
        {
            const std::uint64_t halves = run.bytes / 2;
            for (std::uint64_t record = 0; record < count; ++record, from += recordBytes, to += recordBytes)
                for (std::uint64_t half = 0; half < halves; ++half)
                {
                    to[half * 2] = from[half * 2 + 1];
                    to[half * 2 + 1] = from[half * 2];
                }
        }
        else
            for (std::uint64_t record = 0; record < count; ++record, from += recordBytes, to += recordBytes)
                std::memcpy(to, from, run.bytes);
    }
}

bool PlatformTreeCopy::CopyValue(const Source& field, std::int32_t kind, std::uint64_t sourceBytes,
                                 std::uint8_t* target)
{
    // A field past the end of its section in a damaged file.
    const std::uint8_t* source = SourceBytes(field, sourceBytes);
    if (source == nullptr)
        return false;
    const bool sourceLittle = m_source.littleEndian;
    const bool targetLittle = m_target.littleEndian;
    const std::int32_t sourcePointer = m_source.pointerWidth / 8;
    const std::int32_t targetPointer = m_target.pointerWidth / 8;
    switch (kind)
    {
    case ReferenceToArrayMember:
    case ArrayOfReferencesMember:
        StoreWordInOrder(target, LoadWordInOrder(source, sourceLittle), targetLittle);
        return true;
    case ReferenceToVariantArrayMember:
        StoreWordInOrder(target + targetPointer, LoadWordInOrder(source + sourcePointer, sourceLittle), targetLittle);
        return true;
    case StringMember:
        // Without a fixup the slot holds a 32-bit value rather than a text.
        if (Source text{}; !StringTarget(field, &text))
            StorePointerInOrder(target, LoadPointerInOrder(source, sourcePointer, sourceLittle) & UINT32_MAX,
                                targetPointer, targetLittle);
        return true;
    default:
        break;
    }
    switch (MemberKindMarshallingUnit(kind))
    {
    case MarshalAs32Bit:
        for (std::uint64_t offset = 0; offset + 4 <= sourceBytes; offset += 4)
            StoreWordInOrder(target + offset, LoadWordInOrder(source + offset, sourceLittle), targetLittle);
        return true;
    case MarshalAs16Bit:
        for (std::uint64_t offset = 0; offset + 2 <= sourceBytes; offset += 2)
            StoreHalfInOrder(target + offset, LoadHalfInOrder(source + offset, sourceLittle), targetLittle);
        return true;
    case MarshalAsBytes:
        std::memcpy(target, source, sourceBytes);
        return true;
    default:
        // Pointers stay zero until the fixups fill them.
        return true;
    }
}

bool PlatformTreeCopy::CopySubObjects(const Source& object, const Source& type, const ConversionLocation& target,
                                      std::int32_t depth)
{
    if (depth > MaximumDepth)
        return false;
    return WalkMembers(type, [&](const MemberStep& step) {
        const Source field{object.section, object.offset + step.sourceOffset};
        const ConversionLocation fieldTarget{target.section, target.region,
                                             static_cast<std::uint32_t>(target.offset + step.targetOffset)};
        if (step.member.kind != InlineMember)
            return CopyMemberSubObjects(field, step.member, fieldTarget, depth);
        // An inline record's definition has been carried over with the definition that holds it.
        return FindVisit(step.innerType) != nullptr &&
               CopyElementSubObjects(field, step.innerType, step.count, step.inner, fieldTarget, depth + 1);
    });
}

bool PlatformTreeCopy::CopyMemberSubObjects(const Source& field, const MemberRecord& member,
                                            const ConversionLocation& target, std::int32_t depth)
{
    switch (member.kind)
    {
    case ReferenceMember:
    {
        Source type{};
        if (!ReferenceType(member, &type))
            return false;
        Source object{};
        if (!PointerTarget(field, &object))
            return true;
        ConversionLocation objectPlace{};
        ConversionLocation typePlace{};
        return TraverseTree(object, type, depth + 1, &objectPlace, &typePlace) && AddFixup(target, 0, objectPlace);
    }
    case StringMember:
    {
        Source text{};
        ConversionLocation textPlace{};
        return !StringTarget(field, &text) || (CopyString(text, &textPlace) && AddFixup(target, 0, textPlace));
    }
    case ReferenceToArrayMember:
        return CopyReferenceToArray(field, member, target, depth);
    case ArrayOfReferencesMember:
        return CopyArrayOfReferences(field, member, target, depth);
    case VariantReferenceMember:
        return CopyVariant(field, target, depth);
    case ReferenceToVariantArrayMember:
        return CopyVariantArray(field, target, depth);
    default:
        return true;
    }
}

bool PlatformTreeCopy::CopyArray(const Source& array, const Source& type, std::uint64_t count,
                                 const ConversionLocation& fieldTarget, std::uint64_t pointerOffset,
                                 std::int32_t depth, const char* dataFailure, const char* subObjectFailure)
{
    bool placedNow = false;
    TypeFacts facts;
    ConversionLocation place{};
    if (!CopyRecords(array, type, count, &place, &placedNow, &facts))
        return PlatformTreeCopyLogError(__LINE__, dataFailure);
    if (placedNow && !CopyElementSubObjects(array, type, count, facts, place, depth + 1))
        return PlatformTreeCopyLogError(__LINE__, subObjectFailure);
    return AddFixup(fieldTarget, pointerOffset, place);
}

// An array pointer without a fixup (an empty array) has nothing to follow; the same holds for a pointer
// array. Its definition must still name the element type.
bool PlatformTreeCopy::CopyReferenceToArray(const Source& field, const MemberRecord& member,
                                            const ConversionLocation& target, std::int32_t depth)
{
    Source type{};
    if (!ReferenceType(member, &type) || FindVisit(type) == nullptr)
        return false;
    const std::uint8_t* countBytes = SourceBytes(field, PlatformTreeCopyCountBytes);
    Source array{};
    if (countBytes == nullptr || !PointerTarget({field.section, field.offset + PlatformTreeCopyCountBytes}, &array))
        return countBytes != nullptr;
    return CopyArray(array, type, LoadWordInOrder(countBytes, m_source.littleEndian), target, PlatformTreeCopyCountBytes, depth,
                     "PlatformConversion::CopySubObjects: Failed to copy ReferenceToArrayMember object data",
                     "PlatformConversion::CopySubObjects: Failed to copy ReferenceToArrayMember SubObjects");
}

bool PlatformTreeCopy::CopyArrayOfReferences(const Source& field, const MemberRecord& member,
                                             const ConversionLocation& target, std::int32_t depth)
{
    Source type{};
    if (!ReferenceType(member, &type))
        return false;
    const std::uint8_t* countBytes = SourceBytes(field, PlatformTreeCopyCountBytes);
    Source array{};
    if (countBytes == nullptr || !PointerTarget({field.section, field.offset + PlatformTreeCopyCountBytes}, &array))
        return countBytes != nullptr;
    const std::uint64_t count = LoadWordInOrder(countBytes, m_source.littleEndian);
    const auto sourcePointer = static_cast<std::uint64_t>(m_source.pointerWidth / 8);
    const auto targetPointer = static_cast<std::uint64_t>(m_target.pointerWidth / 8);
    // Every field gets a pointer array of its own, even where the file shares one. It starts on a
    // multiple of the pointer width, as the pointers are read in place.
    ConversionLocation reserved{};
    if (SourceBytes(array, count * sourcePointer) == nullptr ||
        !m_regions.Place(array.section, ConversionRegions::RegionBytes, count * targetPointer, targetPointer, &reserved))
        return false;
    for (std::uint64_t index = 0; index < count; ++index)
    {
        Source element{};
        if (!PointerTarget({array.section, array.offset + index * sourcePointer}, &element))
            continue;
        ConversionLocation objectPlace{};
        ConversionLocation typePlace{};
        if (!TraverseTree(element, type, depth + 1, &objectPlace, &typePlace) ||
            !AddFixup(reserved, index * targetPointer, objectPlace))
            return false;
    }
    return AddFixup(target, PlatformTreeCopyCountBytes, reserved);
}

bool PlatformTreeCopy::CopyVariant(const Source& field, const ConversionLocation& target, std::int32_t depth)
{
    const auto sourcePointer = static_cast<std::uint64_t>(m_source.pointerWidth / 8);
    const auto targetPointer = static_cast<std::uint64_t>(m_target.pointerWidth / 8);
    Source type{};
    if (!PointerTarget(field, &type))
        return true;
    Source object{};
    ConversionLocation typePlace{};
    // A variant without an object keeps its type, as the same file read at its own width does.
    if (!PointerTarget({field.section, field.offset + sourcePointer}, &object))
        return CopyType(type, depth + 1, &typePlace) && AddFixup(target, 0, typePlace);
    ConversionLocation objectPlace{};
    return TraverseTree(object, type, depth + 1, &objectPlace, &typePlace) &&
           AddFixup(target, 0, typePlace) && AddFixup(target, targetPointer, objectPlace);
}

bool PlatformTreeCopy::CopyVariantArray(const Source& field, const ConversionLocation& target, std::int32_t depth)
{
    const auto sourcePointer = static_cast<std::uint64_t>(m_source.pointerWidth / 8);
    const auto targetPointer = static_cast<std::uint64_t>(m_target.pointerWidth / 8);
    Source elementType{};
    if (!PointerTarget(field, &elementType))
        return true;
    ConversionLocation typePlace{};
    const std::uint8_t* countBytes = SourceBytes({field.section, field.offset + sourcePointer}, PlatformTreeCopyCountBytes);
    if (countBytes == nullptr || !CopyType(elementType, depth + 1, &typePlace) || !AddFixup(target, 0, typePlace))
        return false;
    Source array{};
    if (!PointerTarget({field.section, field.offset + sourcePointer + PlatformTreeCopyCountBytes}, &array))
        return true;
    return CopyArray(array, elementType,
                     LoadWordInOrder(countBytes, m_source.littleEndian), target, targetPointer + PlatformTreeCopyCountBytes, depth,
                     "PlatformConversion::CopySubObjects: Failed to copy ReferenceToVariantArrayMember object data",
                     "PlatformConversion::CopySubObjects: Failed to copy ReferenceToVariantArrayMember SubObjects");
}

bool PlatformTreeCopy::CopyType(const Source& type, std::int32_t depth, ConversionLocation* place)
{
    if (depth > MaximumDepth || SourceBytes(type, 1) == nullptr)
        return false;
    bool conflict = false;
    if (const Visit* visit = FindVisitAs(type, DefinitionMark, &conflict); visit != nullptr)
    {
        *place = visit->place;
        return !conflict;
    }
    MemberRecord member{};
    std::uint64_t records = 0;
    for (; ReadMember(type, records, &member) && member.kind != EndMember; ++records)
    {
    }
    // A definition that runs to the end of its section without an end member has no size to copy.
    if (member.kind != EndMember || !ReadMember(type, records, &member))
        return false;
    ++records;
    const MemberRecordLayout targetLayout = MemberRecordLayoutFor(m_target.pointerWidth);
    const auto recordSize = static_cast<std::uint64_t>(targetLayout.size);
    if (!m_regions.Place(type.section, ConversionRegions::Region32Bit, records * recordSize, NoAlignment, place))
        return false;
    const ConversionLocation definition = *place;
    if (m_regions.Writing())
    {
        std::uint8_t* bytes = m_regions.Bytes(definition, records * recordSize);
        // A place that does not fit the buffer the sizing pass made would be written past its end.
        if (bytes == nullptr)
            return false;
        for (std::uint64_t index = 0; index < records; ++index)
        {
            ReadMember(type, index, &member);
            std::uint8_t* record = bytes + index * recordSize;
            StoreWordInOrder(record + targetLayout.typeOffset, static_cast<std::uint32_t>(member.kind), m_target.littleEndian);
            StoreWordInOrder(record + targetLayout.arrayWidthOffset, static_cast<std::uint32_t>(member.width),
                             m_target.littleEndian);
        }
    }
    if (!AddVisit(type, definition, records * recordSize, DefinitionMark))
        return false;
    const MemberRecordLayout sourceLayout = MemberRecordLayoutFor(m_source.pointerWidth);
    for (std::uint64_t index = 0; index + 1 < records; ++index)
    {
        ReadMember(type, index, &member);
        const std::uint64_t record = index * recordSize;
        Source name{};
        ConversionLocation namePlace{};
        if (PointerTarget({type.section, member.record.offset + static_cast<std::uint64_t>(sourceLayout.nameOffset)}, &name) &&
            (!CopyString(name, &namePlace) ||
                                !AddFixup(definition, record + static_cast<std::uint64_t>(targetLayout.nameOffset), namePlace)))
            return false;
        const bool followsType = member.kind == InlineMember || member.kind == ReferenceMember ||
                                 member.kind == ReferenceToArrayMember || member.kind == ArrayOfReferencesMember;
        Source referenced{};
        ConversionLocation referencedPlace{};
        if (followsType && ReferenceType(member, &referenced) &&
            (!CopyType(referenced, depth + 1, &referencedPlace) ||
             !AddFixup(definition, record + static_cast<std::uint64_t>(targetLayout.referenceTypeOffset), referencedPlace)))
            return false;
    }
    return true;
}

bool PlatformTreeCopy::CopyString(const Source& text, ConversionLocation* place)
{
    bool conflict = false;
    if (const Visit* visit = FindVisitAs(text, TextMark, &conflict); visit != nullptr)
    {
        *place = visit->place;
        return !conflict;
    }
    const std::uint8_t* bytes = SourceBytes(text, 1);
    if (bytes == nullptr)
        return false;
    const std::uint64_t available = m_sections[text.section].size - text.offset;
    const void* end = std::memchr(bytes, 0, available);
    // A text without its zero in the section would be copied from past the section's end.
    if (end == nullptr)
        return false;
    const auto size = static_cast<std::uint64_t>(static_cast<const std::uint8_t*>(end) - bytes) + 1;
    if (!m_regions.Place(text.section, ConversionRegions::RegionBytes, size, NoAlignment, place))
        return false;
    if (m_regions.Writing())
    {
        std::uint8_t* target = m_regions.Bytes(*place, size);
        // A place that does not fit the buffer the sizing pass made would be written past its end.
        if (target == nullptr)
            return false;
        std::memcpy(target, bytes, size);
    }
    return AddVisit(text, *place, size, TextMark);
}
} // namespace modelfile
