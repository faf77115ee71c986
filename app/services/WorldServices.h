#pragma once

// The game world as the application's exit releases it.
class WorldServices
{
public:
    virtual ~WorldServices() = default;

    virtual void ClearStage() {}
};
