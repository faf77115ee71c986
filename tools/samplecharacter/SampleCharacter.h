#pragma once

#include "tools/modelwriter/ContainerWriter.h"

#include <cstdint>
#include <string>
#include <vector>

// The sample character "SchoolTeacher", written with the project's writers for the sample data, tests and
// benchmarks: a model file with the character's 61-bone humanoid skeleton ("bj" names, "Left"/"Right"
// sides), its model and one skinned mesh; an animation file with its looping clips (one track group per
// clip, named like the model, with a track for every bone); and its state graph, a root state machine
// over the clips (SampleCharacterGraph.h has its states, transitions, parameters and events). The mesh's
// vertices and indices lie in the deformable vertex and index sections unless the options map their
// types elsewhere. Paths are relative to the data folder ("DvdPc/..."); the files lie where the game looks
// for a contestant: "[CHARP]/SchoolTeacher/SchoolTeacher.gr2", and the graph in
// "[CHARP]/Animation/SchoolTeacher/General/" with its animation file beside it.
//
//   std::vector<std::uint8_t> model = WriteSampleCharacterModel();
//   std::vector<std::uint8_t> clips = WriteSampleCharacterAnimations();
//   std::vector<std::uint8_t> graph = WriteSampleCharacterGraph();

inline constexpr const char* SampleCharacterName = "SchoolTeacher";
inline constexpr const char* SampleCharacterModelPath = "DvdPc/Common/Characters/SchoolTeacher/SchoolTeacher.gr2";
inline constexpr const char* SampleCharacterGraphFolder = "DvdPc/Common/Characters/Animation/SchoolTeacher/General/";
inline constexpr const char* SampleCharacterGraphFile = "SchoolTeacherGeneral.gsf";
// The file the graph's animation set names, beside the graph.
inline constexpr const char* SampleCharacterAnimationFile = "SchoolTeacherGeneral.gr2";

struct SampleClip
{
    const char* name;
    float seconds;
};

// The clips in file order (also the graph's slot order): "idle" 2 s, "walk" 1 s, "run" 0.6 s, "wave"
// 1.5 s, "cheer" 2.5 s, "think" 3 s, "lose" 1.8 s.
const std::vector<SampleClip>& SampleCharacterClips();

// The layout the game's data ships in: 32-bit pointers, little-endian, Lz1-compressed sections.
ContainerWriterOptions SampleCharacterLayout();

std::vector<std::uint8_t> WriteSampleCharacterModel(const ContainerWriterOptions& options = SampleCharacterLayout());

// Another character's model file over the sample character's skeleton. With meshes: a model and a mesh
// named after the character, the mesh made of the boxes of the bones whose names hold one of the parts
// (every bone but the fingers when none is given). Without: the skeleton file of a model folder, one model of the rig
// named like the sample character (the name every clip's track group carries) and no mesh.
struct SampleModelLayout
{
    std::string name;
    bool meshes = true;
    std::vector<std::string> meshBoneParts;
};
std::vector<std::uint8_t> WriteSampleCharacterModelFile(const SampleModelLayout& layout,
                                                        const ContainerWriterOptions& options = SampleCharacterLayout());

// A file of one clip for the sample character's rig: the bone turns about x by offset + amplitude x
// sin(2 pi t / seconds), every other bone breathes as in the sample clips.
struct SampleClipLayout
{
    std::string name;
    float seconds;
    std::string bone;
    float offset;
    float amplitude;
};
std::vector<std::uint8_t> WriteSampleCharacterClip(const SampleClipLayout& layout,
                                                   const ContainerWriterOptions& options = SampleCharacterLayout());
std::vector<std::uint8_t> WriteSampleCharacterAnimations(const ContainerWriterOptions& options = SampleCharacterLayout());
std::vector<std::uint8_t> WriteSampleCharacterGraph(const ContainerWriterOptions& options = SampleCharacterLayout());

// The main menu's selection graph of a contestant, "[CHARP]/Animation/Common/select<id>.gsf": a root
// state machine "select<id>" whose states play the looping clips of their names, "selectEnter" (the
// start), "selectIdle" and "selected", with the transitions on request "selectEnter_to_selectIdle",
// "selectIdle_to_selected" and "selected_to_selectIdle" (the menu requests "selectIdle" right after
// loading and forces "selectIdle_to_selected" when a contestant is chosen). Every selection graph takes
// its clips from one animation file beside it, SampleSelectAnimationFile (WriteSampleSelectAnimations).
inline constexpr const char* SampleSelectFolder = "DvdPc/Common/Characters/Animation/Common/";
inline constexpr const char* SampleSelectAnimationFile = "selectAnimations.gr2";
std::vector<std::uint8_t> WriteSampleSelectGraph(const std::string& characterId,
                                                 const ContainerWriterOptions& options = SampleCharacterLayout());
std::vector<std::uint8_t> WriteSampleSelectAnimations(const ContainerWriterOptions& options = SampleCharacterLayout());
