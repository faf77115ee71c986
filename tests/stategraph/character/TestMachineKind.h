#pragma once

#include "stategraph/nodes/StateMachineNode.h"

#include <string>
#include <vector>

namespace modelfile
{
class DataTypeMember;
} // namespace modelfile
class StateGraphTokenBuilder;

// A root machine for the tests of character instances: a state machine kind ("test_machine", without a
// state machine part of its own) that records what the instance asks of it and answers poses with the
// rest pose of the instance's source model.
namespace stategraph_fixtures
{
extern const modelfile::DataTypeMember TestMachineTokenType[];

class test_machine final : public stategraph::state_machine
{
public:
    static constexpr const char* KindName = "test_machine";
    using state_machine::state_machine;

    // What the machines were asked, in order ("Bind", "Restart 0 2.5", "Advance 3 0.5", ...).
    static std::vector<std::string>& Calls();

    const char* GetTypeName() const override { return KindName; }
    void RefreshLinks() override;
    bool BindCharacter(stategraph::character_instance* instance) override;
    void UnbindCharacter() override;
    void RestartClockAt(std::int32_t output, float t) override;
    void AdvanceTime(float t, float dt) override;
    anim::gr2_local_pose* PoseAt(std::int32_t output, float t, float allowedError, anim::gr2_pose_cache* cache) override;
};

// Makes the graph's root a test machine with the node and container parts of the container token.
void SetTestMachineRoot(StateGraphTokenBuilder& graph, unsigned char* containerToken);
} // namespace stategraph_fixtures
