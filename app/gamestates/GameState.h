#pragma once

#include "foundation/text/String.h"

class Camera;
class GameStateParameters;
class GameStateStack;
class OrthogonalCamera;
template <typename Base>
class FactoryRegistry;

// One screen of the game (start-up, menus, a minigame, pause ...) on the game-state stack. States are
// created by class name through the game-state factory:
//
//   class PauseState : public GameState { ... };
//   FACTORY_REGISTER(GameState, PauseState);
//
// The stack calls, in this order: Initialize (main thread, right after creation), Load (on the stack's
// "Loader" thread), OnLoaded (main thread, when the state goes on the stack); then every frame Update
// and PrepareRender, and Render while the state is on top; OnCovered and OnUncovered as others come and
// go; Shutdown when it is popped, before it is deleted. At exit a state whose push had not completed gets
// Shutdown after its Load but without OnLoaded: Shutdown then gives back what Initialize and Load took
// and undoes nothing of OnLoaded. Load may use only what the state's own Initialize set up; a Load that
// creates GPU objects takes the render device's lock.
class GameState
{
public:
    GameState() = default;
    virtual ~GameState() = default;
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // Names the state's scene camera.
    virtual String GetName() const = 0;
    virtual void Initialize(GameStateParameters& parameters) = 0;
    virtual void Load(GameStateParameters& parameters) = 0;
    virtual void OnLoaded(GameStateParameters& parameters) = 0;
    virtual void Shutdown() = 0;
    // Updates both cameras. isTop is true for the state on top while no push is pending.
    virtual void Update(float dt, bool isTop);
    // PrepareRender, Render and OnControllerAbort are the stack's names (elsewhere Render, RenderTop, OnAbort).
    // Under the render device's lock.
    virtual void PrepareRender() = 0;
    virtual void Render() = 0;
    virtual void OnCovered(GameState* newTop);
    virtual void OnUncovered(GameState* poppedState);
    // The player cancelled the lost-controller message.
    virtual void OnControllerAbort();

    // The stack that holds the state; null until the stack adopts it.
    GameStateStack* GetStack() const { return m_stack; }
    // The state's perspective camera, named "<state name>:DefaultCamera"; null when the camera layer
    // gives the state none. The scene layer above makes it a ZMKCamera, which this layer cannot name
    // (each folder uses only those below it), so callers there cast it.
    Camera* GetCamera() const { return m_sceneCamera; }
    // The state's screen camera, updated with dt by Update.
    OrthogonalCamera* GetOrthogonalCamera() const { return m_screenCamera; }

private:
    friend class GameStateStack;

    GameStateStack* m_stack = nullptr;
    Camera* m_sceneCamera = nullptr;
    OrthogonalCamera* m_screenCamera = nullptr;
};

// The family of the game states, by class name (data/serialization/Factory.h).
using GameStateRegistry = FactoryRegistry<GameState>;
