#pragma once

#include "animation/records/AnimationRecords.h"
#include "stategraph/character/CharacterInfoType.h"
#include "stategraph/character/CharacterInstance.h"
#include "stategraph/context/TokenContext.h"
#include "stategraph/factory/CreateFromToken.h"
#include "stategraph/nodes/AnimSource.h"
#include "stategraph/nodes/NodeEvent.h"
#include "stategraph/tokens/TokenRecords.h"
#include "tests/stategraph/nodes/OwnedGraphObject.h"
#include "tests/support/animation/AnimationRecordFixture.h"
#include "tools/stategraphwriter/AnimSourceTokens.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// A character with a two-bone skeleton ("Root", "Hip") and model "Character", one animation file of three
// clips of ClipSeconds and a graph of animation sources over the file's slots, bound to an instance of the
// character on request:
// - "Walk": track group "CHARACTER" (named like the model but for case); loops that end where they start:
//   the root moves along x to 1 at 1 second and back to 0 at the end, vector track "Stride" rises to 2 and
//   falls back the same way; text track "Footsteps";
// - "Run": track group "Character" with fixed loop motion of RunLoopDistance along x per loop;
// - "Other": only a track group "Somebody".
//
//   AnimSourceWorld world;
//   unsigned char* token = world.Add({"Walk", world.Slot(0), false, 1.0f, {}});
//   world.Finish();
//   stategraph::anim_source& walk = world.Node(token);
//   walk.BindCharacter(world.Instance());
namespace anim_source_fixtures
{
inline constexpr float ClipSeconds = 2.0f;
inline constexpr float RunLoopDistance = 4.0f;
inline constexpr std::uint32_t StrideKey = 7;

struct SlotSpec
{
    std::string name;
    std::int32_t animationIndex;
    std::string expectedName;
};

inline const std::vector<SlotSpec> StandardSlots = {{"Walk", 0, "walk"}, {"Run", 1, "Run"}, {"Other", 2, ""}};

// Footsteps: the texts at their animation times.
inline const std::vector<animation_fixtures::TextEntrySpec> FootstepEntries = {
    {0.0f, "Step"}, {0.5f, "Left"}, {1.0f, "Step"}, {2.0f, "End"}};

class AnimSourceWorld
{
public:
    explicit AnimSourceWorld(const std::vector<SlotSpec>& slots = StandardSlots)
    {
        MakeRecords();
        unsigned char* set = graph.AddAnimationSet("Base");
        m_file = graph.AddSourceFile(set, "character.gr2", 3, 0);
        for (std::size_t s = 0; s < slots.size(); ++s)
        {
            m_slots.push_back(graph.AddAnimationSlot(slots[s].name));
            graph.SetAnimationSpec(set, static_cast<std::int32_t>(s), m_file, slots[s].animationIndex,
                                   slots[s].expectedName);
        }
    }

    const unsigned char* Slot(std::size_t index) const { return m_slots.at(index); }
    unsigned char* Add(const AnimSourceSpec& description)
    {
        unsigned char* token = AddAnimSourceToken(graph, description);
        m_tokens.push_back(token);
        return token;
    }

    // Lays the graph out, points the source file at the records and makes every node.
    void Finish()
    {
        m_info = reinterpret_cast<stategraph::character_info*>(graph.CharacterInfo());
        reinterpret_cast<stategraph::source_file_reference*>(m_file)->SourceInfo = m_fileRoot;
        m_instance = stategraph::character_instance{character, character, nullptr, &context, m_info, 0, nullptr,
                                                    0.0f, stategraph::NotAdvanced};
        for (unsigned char* token : m_tokens)
        {
            stategraph::tokenized* made = stategraph::CreateFromToken(&context, graph.TokenTypeOf(token), token);
            if (made == nullptr || made->AsAnimSource() == nullptr)
                throw std::runtime_error("the animation source was not made");
            m_nodes[token].reset(made->AsAnimSource());
        }
    }

    stategraph::anim_source& Node(const unsigned char* token) { return *m_nodes.at(token); }
    stategraph::character_instance* Instance() { return &m_instance; }
    stategraph::source_file_reference& File() { return *reinterpret_cast<stategraph::source_file_reference*>(m_file); }

    animation_fixtures::AnimationRecordFixture records;
    anim::model* character = nullptr;
    anim::animation* walk = nullptr;
    StateGraphTokenBuilder graph;
    stategraph::token_context context{0};

private:
    void MakeRecords()
    {
        anim::skeleton* rig = records.Skeleton({{"Root", -1}, {"Hip", 0}});
        character = records.Model(rig, "Character");
        const std::vector<animation_fixtures::TrackSpec> moving = {
            {"Root", records.Position({0, 1, ClipSeconds}, {0, 0, 0, 1, 0, 0, 0, 0, 0})}, {"Hip"}};
        anim::track_group* walking = records.Group("CHARACTER", moving);
        records.TimedTextTracks(walking, {{"Footsteps", FootstepEntries}});
        records.CurveVectorTracks(walking, {{"Stride", StrideKey, records.Spline(1, 1, {0, 1, ClipSeconds}, {0, 2, 0})}});
        walk = records.Animation("Walk", {walking}, ClipSeconds);
        anim::track_group* running = records.Group("Character", {{"Root"}, {"Hip"}}, 1);
        records.LoopTranslation(running, RunLoopDistance, 0, 0);
        anim::animation* run = records.Animation("Run", {running}, ClipSeconds);
        anim::animation* other = records.Animation("Other", {records.Group("Somebody", moving)}, ClipSeconds);
        m_fileRoot = records.FileRoot({rig}, {character}, {walk, run, other});
    }

    unsigned char* m_fileRoot = nullptr;
    unsigned char* m_file = nullptr;
    std::vector<const unsigned char*> m_slots;
    std::vector<unsigned char*> m_tokens;
    stategraph::character_info* m_info = nullptr;
    stategraph::character_instance m_instance{};
    std::map<const unsigned char*, OwnedGraphObject<stategraph::anim_source>> m_nodes;
};
} // namespace anim_source_fixtures
