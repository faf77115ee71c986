/*
 * Checks that the task dispatcher handed to the animation services becomes the one the shared
 * AsyncDeformer reports, and that passing null takes it away again.
 */
#include "exe/pc/PcAnimationServices.h"

#include "foundation/core/AsyncTaskDispatcher.h"
#include "models/deformation/AsyncDeformer.h"

#include <gtest/gtest.h>

TEST(PcAnimationServicesTest, ApplicationsTaskDispatcherRunsTheMeshDeformation)
{
    PcAnimationServices services;
    AsyncTaskDispatcher dispatcher(1);
    services.SetTaskDispatcher(&dispatcher);
    EXPECT_EQ(AsyncDeformer::GetInstance()->GetDispatcher(), &dispatcher);
    services.SetTaskDispatcher(nullptr);
    EXPECT_EQ(AsyncDeformer::GetInstance()->GetDispatcher(), nullptr);
}
