#pragma once

#include "foundation/core/NonCopyable.h"
#include "modelfile/container/ConversionRegions.h"
#include "modelfile/runtime/RuntimeList.h"

#include <cstdint>

#include <span>

namespace modelfile
{
struct FileReference;
struct PointerFixup;
struct PointerHash;

// A pointer width (32 or 64 bits) and a byte order: the layout a file was written for, or is converted to.
struct ConversionPlatform
{
    std::int32_t pointerWidth;
    bool littleEndian;
};

// One section of the data to convert: its bytes, its alignment and its fixups sorted by offset. A section
// of a raw image has no fixups: its pointer slots hold offsets into the section itself (0 for null), and
// its strings are followed only when followsStrings is set.
struct ConversionSource
{
    const std::uint8_t* data;
    std::uint64_t size;
    std::uint32_t alignment;
    const PointerFixup* fixups;
    std::uint32_t fixupCount;
    bool offsetSlots;
    bool followsStrings;
};

// A converted pointer: the field it lives in and the place it names.
struct ConvertedFixup
{
    ConversionLocation field;
    ConversionLocation target;
};

// Count objects of a mixed record type (values of several sizes) from a place, described by the
// converted definition at type.
struct ConvertedMarshalling
{
    ConversionLocation objects;
    ConversionLocation type;
    std::uint32_t count;
};

// One walk of a file's tree for the platform conversion. The stored pointers are not applied yet, so the
// walk follows the file's fixups (or a raw image's stored offsets) (each section's array sorted by offset) from the root object and its
// definition, and places every object, array, text and definition it reaches once in the regions: a
// record type's region follows its values (32-bit, 16-bit, else bytes; mixed types get a marshalling
// record), definitions go to region 0 as converted member records, texts and arrays of references to
// region 2. Every pointer it carries over becomes a converted fixup. Once the regions have buffers, the
// same walk writes the converted bytes. Every read stays inside the source sections and every write
// inside the region buffers; a place outside them, a definition without an end, a shared object asked
// for more bytes than its first copy holds, or a walk deeper than MaximumDepth fails the walk.
//
//   PlatformTreeCopy copy(source, target, sections, regions);
//   if (copy.Initialize() && copy.Traverse(rootObject, rootType, &object, &type)) ...

class PlatformTreeCopy : private NonCopyable
{
public:
    // The walk recurses for every object and type it follows (and for every level of inline records,
    // bounded as the definition validator bounds them): a damaged file with a long enough chain must fail
    // its conversion rather than overflow the stack of the thread that reads it.
    static constexpr std::int32_t MaximumDepth = 512;

    // The sections are kept by reference and must outlive the walk.
    PlatformTreeCopy(const ConversionPlatform& source, const ConversionPlatform& target,
                     std::span<const ConversionSource> sections, ConversionRegions& regions);
    ~PlatformTreeCopy() override;

    // The visited map; false when memory cannot be had.
    bool Initialize();
    // The walk from the root: the converted places of the root object and its definition.
    bool Traverse(const FileReference& object, const FileReference& type, ConversionLocation* objectPlace,
                  ConversionLocation* typePlace);
    // Forgets what was visited and the records made, for the next pass (the lists keep their blocks, and
    // grow to the given counts now so that the next pass cannot run out).
    bool Reset(std::size_t fixupCount, std::size_t marshallingCount);

    const RuntimeList<ConvertedFixup>& Fixups() const { return m_fixups; }
    const RuntimeList<ConvertedMarshalling>& Marshalling() const { return m_marshalling; }

    // True when the reference names a loaded section and an offset inside it.
    bool IsInSource(const FileReference& reference) const;
    // The member kind of the first member record of the definition (end member included); -1 outside.
    std::int32_t FirstMemberKind(const FileReference& type) const;

private:
    struct Source
    {
        std::uint32_t section;
        std::uint64_t offset;

        bool operator==(const Source&) const = default;
    };
    // What a definition and a text are carried over as (no section has these numbers).
    static constexpr Source DefinitionMark{0xFFFFFFFFu, 0};
    static constexpr Source TextMark{0xFFFFFFFEu, 0};
    // Sizes of one record of a definition in the source and target layouts, its marshalling class and
    // whether it holds pointers.
    struct TypeFacts
    {
        std::uint64_t sourceSize = 0;
        std::uint64_t targetSize = 0;
        std::int32_t swapClass = 0;
        bool hasPointers = false;
    };
    // A source place already carried over: where it went, how many bytes its copy holds, what it was
    // carried over as (a record's definition, or DefinitionMark or TextMark), and a definition's measure.
    struct Visit
    {
        ConversionLocation place;
        std::uint64_t bytes;
        Source as;
        bool measured;
        TypeFacts facts;
    };
    struct MemberRecord
    {
        std::int32_t kind;
        std::int32_t width;
        Source record;
        // Values of the member: 1 for pointer kinds, else the array width (0 meaning 1); -1 when negative.
        std::int64_t Count() const;
    };
    // One member met by WalkMembers: its record and value count, where it starts in the source record
    // and in the target record, its bytes in both, and for an
    // inline member its definition and that definition's facts.
    struct MemberStep
    {
        MemberRecord member;
        std::uint64_t count;
        std::uint64_t sourceOffset;
        std::uint64_t targetOffset;
        std::uint64_t sourceBytes;
        std::uint64_t targetBytes;
        Source innerType;
        TypeFacts inner;
    };

    const std::uint8_t* SourceBytes(const Source& at, std::uint64_t size) const;
    // The place a pointer field names (through its fixup or, in a raw image, its stored offset).
    bool PointerTarget(const Source& field, Source* target) const;
    bool StringTarget(const Source& field, Source* target) const;
    bool ReferenceType(const MemberRecord& member, Source* type) const;
    bool ReadMember(const Source& type, std::uint64_t index, MemberRecord* member) const;
    bool MeasureType(const Source& type, std::int32_t depth, TypeFacts* facts);
    Visit* FindVisit(const Source& at);
    // The visit of a place already carried over as the same thing (a record of that definition, a
    // definition or a text); null when it was not carried over. A place carried over as something else
    // fails the walk (one stored object is never two), reported in *conflict.
    const Visit* FindVisitAs(const Source& at, const Source& as, bool* conflict);
    bool AddVisit(const Source& at, const ConversionLocation& place, std::uint64_t bytes, const Source& as);
    bool AddFixup(const ConversionLocation& field, std::uint64_t fieldOffset, const ConversionLocation& target);

    bool TraverseTree(const Source& object, const Source& type, std::int32_t depth, ConversionLocation* objectPlace,
                      ConversionLocation* typePlace);
    // Places and writes count records (once per source place) and their marshalling record; placedNow
    // tells whether they were new, so that their sub-objects are still to be copied.
    bool CopyRecords(const Source& records, const Source& type, std::uint64_t count, ConversionLocation* place,
                     bool* placedNow, TypeFacts* facts);
    bool CopyElementSubObjects(const Source& records, const Source& type, std::uint64_t count, const TypeFacts& facts,
                               const ConversionLocation& place, std::int32_t depth);
    // Calls visit with each member of the definition, in order, with its place in a record; false when
    // the definition leaves the source, a member cannot be measured, or visit answers false.
    template <typename Visitor>
    bool WalkMembers(const Source& type, Visitor visit);
    bool CopyObjectData(const Source& object, const Source& type, std::uint8_t* target, std::int32_t depth);
    // A record without pointers has one layout for both widths, so in another byte order its values are
    // reversed run by run: the runs of values of one size, measured once per array (m_swapRuns) and then
    // applied to count records of recordBytes each.
    struct SwapRun
    {
        std::uint64_t offset;
        std::uint64_t bytes;
        std::int32_t unit;
    };
    bool MeasureSwapRuns(const Source& type, std::uint64_t base, std::int32_t depth);
    void CopySwapRuns(const std::uint8_t* source, std::uint8_t* target, std::uint64_t count,
                      std::uint64_t recordBytes) const;
    bool CopyValue(const Source& field, std::int32_t kind, std::uint64_t sourceBytes, std::uint8_t* target);
    bool CopySubObjects(const Source& object, const Source& type, const ConversionLocation& target,
                        std::int32_t depth);
    bool CopyMemberSubObjects(const Source& field, const MemberRecord& member, const ConversionLocation& target,
                              std::int32_t depth);
    bool CopyArray(const Source& array, const Source& type, std::uint64_t count, const ConversionLocation& fieldTarget,
                   std::uint64_t pointerOffset, std::int32_t depth, const char* dataFailure,
                   const char* subObjectFailure);
    bool CopyReferenceToArray(const Source& field, const MemberRecord& member, const ConversionLocation& target,
                              std::int32_t depth);
    bool CopyArrayOfReferences(const Source& field, const MemberRecord& member, const ConversionLocation& target,
                               std::int32_t depth);
    bool CopyVariant(const Source& field, const ConversionLocation& target, std::int32_t depth);
    bool CopyVariantArray(const Source& field, const ConversionLocation& target, std::int32_t depth);
    bool CopyType(const Source& type, std::int32_t depth, ConversionLocation* place);
    bool CopyString(const Source& text, ConversionLocation* place);

    ConversionPlatform m_source;
    ConversionPlatform m_target;
    std::span<const ConversionSource> m_sections;
    ConversionRegions& m_regions;
    PointerHash* m_visited = nullptr;
    RuntimeList<Visit> m_visits;
    // The record lists grow as the walk needs: a converted tree can hold more pointers than the file has
    // fixups (every field gets a pointer array of its own), and a record left out would leave a pointer null.
    RuntimeList<ConvertedFixup> m_fixups;
    RuntimeList<ConvertedMarshalling> m_marshalling;
    RuntimeList<SwapRun> m_swapRuns;
};
} // namespace modelfile
