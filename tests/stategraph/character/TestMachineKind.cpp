/*
 * Provides a state machine kind that records the calls made on it, and a helper that puts it at
 * the root of a test graph. The kind registers itself with the factory during static
 * initialisation, so instances build it from its token like any other node. Linking, binding,
 * unbinding and advancing are recorded and then passed on to the real state machine, while
 * restarting and posing are answered here.
 */
#include "tests/stategraph/character/TestMachineKind.h"

#include "animation/pose/PosePool.h"
#include "modelfile/types/UnalignedAccess.h"
#include "stategraph/character/CharacterInfoType.h"
#include "stategraph/character/CharacterInstance.h"
#include "stategraph/factory/FactoryRegistry.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/TokenTypes.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

#include <sstream>

using namespace stategraph;
using namespace anim;
using namespace modelfile;

namespace stategraph_fixtures
{
namespace
{
constexpr std::uint32_t TestMachineUID = 9000;

stategraph::tokenized* CreateTestMachine(stategraph::token_context* context, const DataTypeMember* tokenType,
                                         void* tokenObject)
{
    return stategraph::Create<test_machine>(__FILE__, __LINE__, context, tokenType, tokenObject, false);
}

stategraph::factory_entry s_testMachineEntry{test_machine::KindName, "ContextUID_test_machine", &CreateTestMachine,
                                             nullptr, TestMachineTokenType, nullptr};
// Statics within a file are initialised in the order they are written, so the entry has to stand
// above its registration.
stategraph::FactoryRegistration s_testMachineRegistration(s_testMachineEntry);

// The stream drops trailing zeros, so a time of 3.0 and a step of 0.5 read "Advance 3 0.5";
// expected strings in the tests must follow that form.
std::string Describe(const char* call, float a, float b)
{
    std::ostringstream text;
    text << call << ' ' << a << ' ' << b;
    return text.str();
}
} // namespace

// SetTestMachineRoot looks up the two references by these names, so both places must change
// together.
const DataTypeMember TestMachineTokenType[] = {
    {UInt32Member, "ContextUID_test_machine"},
    {ReferenceMember, "nodeToken", stategraph::NodeTokenType},
    {ReferenceMember, "containerToken", stategraph::ContainerTokenType},
    {},
};

std::vector<std::string>& test_machine::Calls()
{
    // Built on first use and shared by all test machines: the calls of several instances land in
    // one list, in the order they happen.
    static std::vector<std::string> calls;
    return calls;
}

void test_machine::RefreshLinks()
{
    Calls().emplace_back("RefreshLinks");
    state_machine::RefreshLinks();
}

bool test_machine::BindCharacter(stategraph::character_instance* instance)
{
    Calls().emplace_back("Bind");
    return state_machine::BindCharacter(instance);
}

void test_machine::UnbindCharacter()
{
    Calls().emplace_back("Unbind");
    state_machine::UnbindCharacter();
}

// Not passed on to state_machine; only the output and the start time are recorded.
void test_machine::RestartClockAt(std::int32_t output, float t)
{
    Calls().push_back(Describe("Restart", static_cast<float>(output), t));
}

void test_machine::AdvanceTime(float t, float dt)
{
    Calls().push_back(Describe("Advance", t, dt));
    state_machine::AdvanceTime(t, dt);
}

gr2_local_pose* test_machine::PoseAt(std::int32_t output, float t, float, gr2_pose_cache* cache)
{
    Calls().push_back(Describe("PoseAt", static_cast<float>(output), t));
    // The model comes from the bound instance, so the machine must be bound before it is asked for
    // a pose. The pose belongs to the cache and has to be returned there.
    return TakePooledRestPose(cache, GetInstance()->SourceModel);
}

void SetTestMachineRoot(StateGraphTokenBuilder& graph, unsigned char* containerToken)
{
    unsigned char* info = graph.CharacterInfo();
    TreeBuilder& tree = graph.Tree();
    unsigned char* token = tree.Add(TestMachineTokenType);
    // The UID is the first member of the token type, so it goes at the token's very start.
    StoreUnaligned(token, TestMachineUID);
    tree.SetReference(token, TestMachineTokenType, "nodeToken", graph.Part(containerToken, "nodeToken"));
    tree.SetReference(token, TestMachineTokenType, "containerToken", graph.Part(containerToken, "containerToken"));
    tree.SetVariant(info, stategraph::CharacterInfoType, "StateMachine", TestMachineTokenType, token);
}
} // namespace stategraph_fixtures
