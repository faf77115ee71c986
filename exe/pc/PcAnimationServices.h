#pragma once

#include "app/services/AnimationServices.h"

// The model and animation services as the engine starts them: the start-up connects the model runtime
// to the engine (InitializeGr2) and fills the vertex conversion tables (Gr2Conversion::InitTables) before
// any model is loaded, and the environment's model path resolver becomes the model resource manager's path
// mapper. Skinned meshes that ask for it are deformed on the application's task dispatcher
// (AsyncDeformer), which the application hands over at start and takes back (null) at exit. The program
// installs one instance before the engine starts and removes it after the engine has ended.
// The engine's shutdown of the runtime finds nothing to undo here: the hooks and the conversion tables stay
// for the program's life, since blocks the runtime made through the engine's allocation pair (files and
// graphs still held by singletons when the managers stop) must go back through that same pair.
//
//   PcAnimationServices animation;
//   ServiceSlot<AnimationServices>::Install(&animation);
class PcAnimationServices final : public AnimationServices
{
public:
    void Startup() override;
    void SetTaskDispatcher(AsyncTaskDispatcher* dispatcher) override;
    void SetModelPathMapper(const PathResolver* mapper) override;
};
