/*
 * Walks two trees in lockstep and reports where they first part. CompareTrees starts at a single
 * root record; Records moves one cursor through each side and hands the members to Member, which
 * calls Records again for whatever lies behind a pointer. A non-empty answer passes straight up
 * through both, so the walk ends at the first difference. The set of visited address pairs lasts
 * as long as the object, which is why CompareTrees makes a new one for each comparison.
 */
#pragma once

#include "modelfile/types/DataTypeComparison.h"
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/UnalignedAccess.h"

#include <cstring>
#include <set>
#include <string>
#include <utility>

// Compares a tree read from a file with the tree it was written from, both in the host layout, member
// by member through the expected tree's definitions: every value byte for byte, every text, every
// count, and the records behind every pointer (a variant's stored definition must equal the expected
// one, names included). Answers "" when they are equal, else the member path of the first difference.
//
//   EXPECT_EQ(CompareTrees(FileInfoType, GetFileInfo(file), sample.Root()), "");
class TreeComparison
{
public:
    // Takes count records of one type laid end to end. Two null pointers are equal whatever the
    // count, and a count of zero compares nothing beyond whether the pointers are null. The path
    // grows on the way down, so a wrong label in the second element of an array reads
    // "root[0].Items[1].Label: texts differ".
    std::string Records(const modelfile::DataTypeMember* type, const unsigned char* actual, const unsigned char* expected,
                        std::int32_t count, const std::string& path)
    {
        if ((actual == nullptr) != (expected == nullptr))
            return path + ": one pointer is null";
        // The pair is entered before its members are walked, so a record that points back to
        // itself finds its own entry and the recursion ends.
        if (expected == nullptr || !m_visited.insert({actual, expected}).second)
            return "";
        for (std::int32_t record = 0; record < count; ++record)
            for (const modelfile::DataTypeMember* member = type; !member->IsEnd(); member = member->Next())
            {
                std::string at = path;
                at += '[';
                at += std::to_string(record);
                at += "].";
                at += member->Name();
                std::string difference = Member(*member, actual, expected, at);
                if (!difference.empty())
                    return difference;
                // Records have no padding, so after the last member both cursors stand at the next
                // record. A size taken from the definition fits both sides because they share the
                // host layout.
                actual += modelfile::MemberByteSize(*member);
                expected += MemberByteSize(*member);
            }
        return "";
    }

private:
    // Marks an element reached through an array of pointers: index 2 below "root[0].Meshes" gives
    // "root[0].Meshes->2", to which Records adds "[0]." and the member's name.
    static std::string ElementPath(const std::string& path, std::int32_t index)
    {
        std::string element = path;
        element += "->";
        element += std::to_string(index);
        return element;
    }

    // Packed members may lie at any address, as an array's pointer directly follows its 4-byte
    // count, so values are loaded without assuming alignment.
    template <typename Value>
    static Value At(const unsigned char* record, std::size_t offset)
    {
        return modelfile::LoadUnaligned<Value>(record + offset);
    }

    // Both pointers stand at the member itself, not at the start of its record, so the offsets
    // used here count from the member.
    std::string Member(const modelfile::DataTypeMember& member, const unsigned char* actual, const unsigned char* expected,
                       const std::string& path)
    {
        constexpr std::size_t Pointer = sizeof(void*);
        const modelfile::DataTypeMember* type = member.ReferenceType();
        switch (member.Type())
        {
        case modelfile::InlineMember:
            return Records(type, actual, expected, modelfile::MemberElementCount(member), path);
        case modelfile::ReferenceMember:
            return Records(type, At<const unsigned char*>(actual, 0), At<const unsigned char*>(expected, 0), 1, path);
        case modelfile::ReferenceToArrayMember:
        case modelfile::ArrayOfReferencesMember:
        {
            // The expected count drives the walk on both sides, so it has to match before any
            // element is read.
            const auto count = At<std::int32_t>(expected, 0);
            if (At<std::int32_t>(actual, 0) != count)
                return path + ": counts differ";
            const auto* actualArray = At<const unsigned char*>(actual, 4);
            const auto* expectedArray = At<const unsigned char*>(expected, 4);
            // An empty array of references also goes this way: Records then compares only whether
            // the array pointers are null, and no element pointer is loaded.
            if (member.Type() == modelfile::ReferenceToArrayMember || count == 0)
                return Records(type, actualArray, expectedArray, count, path);
            for (std::int32_t index = 0; index < count; ++index)
            {
                std::string difference = Records(type, At<const unsigned char*>(actualArray, index * Pointer),
                                                  At<const unsigned char*>(expectedArray, index * Pointer), 1,
                                                  ElementPath(path, index));
                if (!difference.empty())
                    return difference;
            }
            return "";
        }
        case modelfile::VariantReferenceMember:
        case modelfile::ReferenceToVariantArrayMember:
        {
            const auto* actualType = At<const modelfile::DataTypeMember*>(actual, 0);
            const auto* expectedType = At<const modelfile::DataTypeMember*>(expected, 0);
            // The expected definition is used to step through both records, so the two definitions
            // must agree before the records are read.
            if (!modelfile::DataTypesAreEqual(actualType, expectedType))
                return path + ": variant types differ";
            const bool array = member.Type() == modelfile::ReferenceToVariantArrayMember;
            const std::int32_t count = array ? At<std::int32_t>(expected, Pointer) : 1;
            if (array && At<std::int32_t>(actual, Pointer) != count)
                return path + ": counts differ";
            // With 8-byte pointers a single variant has its record pointer at 8, right after the
            // definition, while a variant array has its count at 8 and the pointer at 12.
            const std::size_t objectOffset = array ? Pointer + 4 : Pointer;
            return Records(expectedType, At<const unsigned char*>(actual, objectOffset),
                           At<const unsigned char*>(expected, objectOffset), count, path);
        }
        case modelfile::StringMember:
        {
            const char* actualText = At<const char*>(actual, 0);
            const char* expectedText = At<const char*>(expected, 0);
            // A null text and an empty one differ. Once the first test has passed, a non-null
            // expected text means that both are set, so strcmp gets no null.
            if ((actualText == nullptr) != (expectedText == nullptr) ||
                (expectedText != nullptr && std::strcmp(actualText, expectedText) != 0))
                return path + ": texts differ";
            return "";
        }
        case modelfile::EmptyReferenceMember:
            return "";
        default:
            // Bytes decide here, not numbers: 0.0f and -0.0f differ, while two NaNs with the same
            // bits are equal.
            return std::memcmp(actual, expected, static_cast<std::size_t>(modelfile::MemberByteSize(member))) == 0
                       ? ""
                       : path + ": values differ";
        }
    }

    std::set<std::pair<const void*, const void*>> m_visited;
};

inline std::string CompareTrees(const modelfile::DataTypeMember* type, const void* actual, const void* expected)
{
    return TreeComparison().Records(type, static_cast<const unsigned char*>(actual),
                                    static_cast<const unsigned char*>(expected), 1, "root");
}
