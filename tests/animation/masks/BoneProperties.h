/*
 * Attaches test records to a bone's ExtendedData so that a search for the number "UpperBody" meets
 * different shapes of data. The constructor registers the record types in the fixture's tree; each
 * public method then adds objects of those types, fills them in and hands the outermost one to
 * Attach. The shapes differ in how far the number lies from the bone, and in the looped case it
 * cannot be found.
 */
#pragma once

#include "animation/records/ModelRecords.h"
#include "modelfile/schema/FileInfoType.h"
#include "tests/support/animation/AnimationRecordFixture.h"
#include "tools/modelwriter/TreeBuilder.h"

namespace animation_fixtures
{
// Exporter properties: a record with the number, one that holds it in a nested reference, one that
// refers to itself without it, and a chain of records that reaches the number at its end.
class BoneProperties
{
public:
    // Keeps a reference to the fixture's tree, which must therefore outlive this object.
    explicit BoneProperties(AnimationRecordFixture& records) : m_tree(records.Tree())
    {
        m_direct = m_tree.AddDefinition(DirectType);
        m_inner = m_tree.AddDefinition(InnerType);
        m_nested = m_tree.AddDefinition(NestedType);
        // The static tables leave reference types empty, so they are filled in on the tree's
        // definitions; index 1 is "Details".
        m_nested[1].SetReferenceType(m_inner);
        m_looped = m_tree.AddDefinition(LoopedType);
        m_looped[0].SetReferenceType(m_looped);
        m_link = m_tree.AddDefinition(LinkType);
    }

    void Direct(anim::bone& target, float weight)
    {
        unsigned char* object = m_tree.Add(m_direct);
        m_tree.SetReal32(object, m_direct, "UpperBody", {weight});
        Attach(target, m_direct, object);
    }

    // The number is an Int32 here, not a Real32 as in Direct.
    void Nested(anim::bone& target, std::int32_t weight)
    {
        unsigned char* inner = m_tree.Add(m_inner);
        m_tree.SetInt32(inner, m_inner, "UpperBody", weight);
        unsigned char* object = m_tree.Add(m_nested);
        m_tree.SetReference(object, m_nested, "Details", inner);
        Attach(target, m_nested, object);
    }

    // Both the type and the object point back to themselves, so a search that follows references
    // without a limit would never end.
    void Looped(anim::bone& target)
    {
        unsigned char* object = m_tree.Add(m_looped);
        m_tree.SetReference(object, m_looped, "Self", object);
        Attach(target, m_looped, object);
    }

    // The bone's properties are the first of links records, each a variant reference to the next; the
    // last refers to a record with the number.
    void Chained(anim::bone& target, std::int32_t links, float weight)
    {
        // Builds the chain from its end, as each link needs the type and address of its successor.
        // With links = 2 the bone refers to a link, that to a second link, and that to the number;
        // with links = 0 the bone refers to the number's record directly.
        unsigned char* next = m_tree.Add(m_direct);
        m_tree.SetReal32(next, m_direct, "UpperBody", {weight});
        const modelfile::DataTypeMember* nextType = m_direct;
        for (std::int32_t i = 0; i < links; ++i)
        {
            unsigned char* link = m_tree.Add(m_link);
            m_tree.SetVariant(link, m_link, "Next", nextType, next);
            next = link;
            nextType = m_link;
        }
        Attach(target, nextType, next);
    }

private:
    // The empty entry at the end of each table marks where its members stop.
    static inline const modelfile::DataTypeMember DirectType[] = {{modelfile::Int32Member, "Other"}, {modelfile::Real32Member, "UpperBody"}, {}};
    static inline const modelfile::DataTypeMember InnerType[] = {{modelfile::Int32Member, "UpperBody"}, {}};
    static inline const modelfile::DataTypeMember NestedType[] = {{modelfile::StringMember, "Label"}, {modelfile::ReferenceMember, "Details"}, {}};
    static inline const modelfile::DataTypeMember LinkType[] = {{modelfile::VariantReferenceMember, "Next"}, {}};
    static inline const modelfile::DataTypeMember LoopedType[] = {{modelfile::ReferenceMember, "Self"}, {modelfile::Real32Member, "Other"}, {}};

    void Attach(anim::bone& target, const modelfile::DataTypeMember* type, unsigned char* object)
    {
        // Treats the bone as raw bytes laid out by BoneType; the variant stores the type with the
        // object, so a reader can tell which shape it has.
        m_tree.SetVariant(reinterpret_cast<unsigned char*>(&target), modelfile::BoneType, "ExtendedData", type, object);
    }

    TreeBuilder& m_tree;
    modelfile::DataTypeMember* m_direct;
    modelfile::DataTypeMember* m_inner;
    modelfile::DataTypeMember* m_nested;
    modelfile::DataTypeMember* m_looped;
    modelfile::DataTypeMember* m_link;
};
} // namespace animation_fixtures
