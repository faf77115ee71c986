#pragma once

#include "app/ContentPaths.h"

class AsyncTaskDispatcher;

// The animation runtime and model services (models and animation) as the engine and the application
// start and stop them.
class AnimationServices
{
public:
    virtual ~AnimationServices() = default;

    // The runtime's start-up (version check, log, file and allocation hooks) and its conversion helpers.
    virtual void Startup() {}
    virtual void Shutdown() {}
    // The mesh deformer runs its jobs on the application's task dispatcher (null at exit).
    virtual void SetTaskDispatcher(AsyncTaskDispatcher*) {}
    // The path mapper of the model resource manager (a copy is kept); null removes it.
    virtual void SetModelPathMapper(const PathResolver*) {}
};
