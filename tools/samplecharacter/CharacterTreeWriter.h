#pragma once

#include "tools/modelwriter/TreeBuilder.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace anim
{
class curve2;
} // namespace anim

// The records of a character's model and animation files, made in a TreeBuilder for the model-file
// writer: a skeleton whose bones stand at their rest places (identity orientations) with the inverse rest
// world matrices the runtime needs, a model of it, curves made by the animation runtime's curve builder
// (owned here until the writer is done), tracks of a position and an orientation curve per bone, their
// track group and a looping clip, and the file root that lists them.
//
//   CharacterTreeWriter records;
//   unsigned char* rig = records.Skeleton("Rig", {{"Root", -1, {0, 0, 0}}, {"Head", 0, {0, 1.7f, 0}}});
//   const curve2* turn = records.Curve(CurveFormatId::DaK32fC32f, 1, 4, knots, quaternions);
//   unsigned char* nod = records.Clip("nod", records.Group("Model", {{"Head", place, turn}}), 1.0f);

struct CharacterBone
{
    std::string name;
    std::int32_t parent = -1;
    // The place relative to the parent.
    std::array<float, 3> position{};
};

struct CharacterTrack
{
    std::string name;
    const anim::curve2* position = nullptr;
    const anim::curve2* orientation = nullptr;
};

class CharacterTreeWriter
{
public:
    CharacterTreeWriter();
    ~CharacterTreeWriter();
    CharacterTreeWriter(const CharacterTreeWriter&) = delete;
    CharacterTreeWriter& operator=(const CharacterTreeWriter&) = delete;

    TreeBuilder& Tree() { return m_tree; }

    unsigned char* Skeleton(const std::string& name, const std::vector<CharacterBone>& bones);
    unsigned char* Model(const std::string& name, const unsigned char* skeleton);
    // A curve of the format over the knots (none: one per control) and controls.
    const anim::curve2* Curve(std::int32_t format, std::int32_t degree, std::int32_t dimension,
                        const std::vector<float>& knots, const std::vector<float>& controls);
    // Tracks without a scale (an identity curve); a missing position or orientation is an identity too.
    unsigned char* Group(const std::string& name, const std::vector<CharacterTrack>& tracks);
    // A clip of one track group that loops for ever, sampled in frames of the time step.
    unsigned char* Clip(const std::string& name, const unsigned char* group, float seconds, float timeStep);
    unsigned char* FileRoot(const std::vector<const void*>& skeletons, const std::vector<const void*>& models,
                            const std::vector<const void*>& clips);

private:
    struct CurveDeleter
    {
        void operator()(anim::curve2* curve) const;
    };

    void SetCurve(unsigned char* track, const char* member, const anim::curve2* curve);

    TreeBuilder m_tree;
    std::vector<std::unique_ptr<anim::curve2, CurveDeleter>> m_curves;
    const anim::curve2* m_identity = nullptr;
};
