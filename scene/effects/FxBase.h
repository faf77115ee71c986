#pragma once

// A stage effect that the FxManager advances and queues for drawing once per frame. Effects register
// with FxManager::Instance when they are made and unregister when they go.
class FxBase
{
public:
    virtual void Update(float frameTime) = 0;
    // Queues the effect's drawing on the current render queue.
    virtual void Render() = 0;
    virtual ~FxBase() = default;

protected:
    FxBase() = default;
    FxBase(const FxBase&) = default;
    FxBase& operator=(const FxBase&) = default;
};
