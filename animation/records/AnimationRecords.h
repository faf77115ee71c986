#pragma once

#include "animation/AnimNamespace.h"
#include "animation/curves/Curve.h"
#include "animation/records/ModelRecords.h"
#include "modelfile/types/TransformRecord.h"

#include <cstdint>

namespace anim
{
struct periodic_loop;

// The animation records of model files as they lie in loaded file data, in the host layout of the
// built-in definitions (AnimationType, TrackGroupType and the track types): packed structs, valid at any
// address, read by value (see ModelRecords.h). An animation holds track groups; a track group animates
// one model: a transform track per animated bone, vector tracks of any dimension, text tracks of timed
// strings, a level-of-detail error per transform track, the model's initial placement and loop data.
//
//   const track_group& group = *animation.TrackGroups[0];
//   const curve2& orientation = group.TransformTracks[t].OrientationCurve;

// transform_track Flags bit 0: sampling keeps the track's orientation signs as stored.
inline constexpr std::int32_t TrackKeepsOrientationSigns = 1 << 0;

// curve2 is a class of alignment 1, which the packed attribute does not reach: the other members are
// packed one by one.
struct transform_track
{
    const char* Name __attribute__((packed));
    std::int32_t Flags __attribute__((packed));
    // Dimension 4 (x, y, z, w).
    curve2 OrientationCurve;
    // Dimension 3.
    curve2 PositionCurve;
    // Dimension 9, a 3x3 matrix row by row.
    curve2 ScaleShearCurve;
};

struct vector_track
{
    const char* Name __attribute__((packed));
    std::uint32_t TrackKey __attribute__((packed));
    std::int32_t Dimension __attribute__((packed));
    curve2 ValueCurve;
};

static_assert(alignof(transform_track) == 1 && alignof(vector_track) == 1, "track records lie at any address");

struct __attribute__((packed)) text_track_entry
{
    float TimeStamp;
    const char* Text;
};

struct __attribute__((packed)) text_track
{
    const char* Name;
    std::int32_t EntryCount;
    text_track_entry* Entries;
};

// AccumulationFlags: the low 16 bits are flags, the high 16 bits a signed value kept with them.
// Bit 1: the transform tracks are sorted by name in ascending byte order (name lookups bisect).
inline constexpr std::int32_t TrackGroupTracksSorted = 1 << 1;

struct __attribute__((packed)) track_group
{
    const char* Name;
    std::int32_t VectorTrackCount;
    vector_track* VectorTracks;
    std::int32_t TransformTrackCount;
    transform_track* TransformTracks;
    // One per transform track, or none.
    std::int32_t TransformLODErrorCount;
    float* TransformLODErrors;
    std::int32_t TextTrackCount;
    text_track* TextTracks;
    gr2_transform InitialPlacement;
    std::int32_t AccumulationFlags;
    float LoopTranslation[3];
    periodic_loop* PeriodicLoop;
    variant_reference ExtendedData;
};

struct __attribute__((packed)) animation
{
    const char* Name;
    float Duration;
    float TimeStep;
    float Oversampling;
    std::int32_t TrackGroupCount;
    track_group** TrackGroups;
    std::int32_t DefaultLoopCount;
    std::int32_t Flags;
    variant_reference ExtendedData;
};
} // namespace anim
