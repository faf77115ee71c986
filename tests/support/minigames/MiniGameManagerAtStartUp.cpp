// The minigame manager lives from its first use to the end of the process, and in the application that
// first use comes after start-up has opened the render device: the intro logo's screen camera takes the
// back buffer's size when the manager is made. A test program that links this object makes the manager
// the same way before its first test, on a stand-in device that is closed again at once, so no test
// depends on which test happened to touch the manager first.
#include "platform/windows/ManualClock.h"
#include "tests/support/minigames/MiniGameManagerOnDevice.h"

#include <gtest/gtest.h>

namespace
{
// Around all the tests; a death test's child process runs it too.
class AllTests : public testing::Environment
{
    void SetUp() override
    {
        const ManualClock clock;
        MakeMiniGameManagerOnStandInDevice();
    }
};

// Registered before main: GoogleTest's main then makes the manager before the first test.
const bool kMiniGameManagerMadeAtStartUp = [] {
    testing::AddGlobalTestEnvironment(new AllTests);
    return true;
}();
} // namespace
