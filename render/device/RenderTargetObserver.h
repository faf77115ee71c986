#pragma once

#include "foundation/core/ObserverList.h"

class RenderTarget;

// Told when a render target has been made and when one is about to go.
class RenderTargetObserver
{
public:
    virtual ~RenderTargetObserver() = default;
    virtual void OnRenderTargetCreated(RenderTarget* target) = 0;
    virtual void OnRenderTargetDestroyed(RenderTarget* target) = 0;

    // The process-wide list that every render target notifies.
    static ObserverList<RenderTargetObserver>& GetObservers();
};
