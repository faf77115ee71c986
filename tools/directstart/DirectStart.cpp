/*
 * Replaces the registered creator of the start-up state with CreateStartState, which looks at the
 * settings when a start state is asked for. It then either calls the game's saved creator or
 * returns a DirectStartState that queues its own replacement. s_gameStartupState ties the steps
 * together: non-null means installed, and it has to be set before CreateStartState can run.
 */
#include "tools/directstart/DirectStart.h"

#include "app/GameApplication.h"
#include "app/gamestates/GameState.h"
#include "app/gamestates/GameStateParameters.h"
#include "app/gamestates/GameStateStack.h"
#include "data/serialization/Factory.h"
#include "data/xml/Settings.h"

#include <utility>
#include <vector>

namespace
{
constexpr const char* kStartStateSection = "Common/GameState";
constexpr const char* kStartStateName = "Common/GameState/name";

// The creator of the game's own start-up state while the direct start is installed.
GameStateRegistry::Creator s_gameStartupState = nullptr;

// Stands where the start-up state stands and hands over to the named state in its first update.
class DirectStartState : public GameState
{
public:
    String GetName() const override { return "DirectStartState"; }
    void Initialize(GameStateParameters&) override {}
    void Load(GameStateParameters&) override {}
    void OnLoaded(GameStateParameters&) override {}
    void Shutdown() override {}
    void PrepareRender() override {}
    void Render() override {}

    void Update(float dt, bool isTop) override
    {
        GameState::Update(dt, isTop);
        if (m_handedOver)
            return;
        // Set before the replacement is queued, so a further update of this state cannot queue a
        // second one.
        m_handedOver = true;
        const Settings& settings = *Settings::Instance();
        auto* parameters = new GameStateParameters(settings.GetString(kStartStateName));
        std::vector<std::pair<String, String>> attributes;
        settings.GetAttributes(kStartStateSection, attributes);
        for (const std::pair<String, String>& attribute : attributes)
            parameters->SetString(attribute.first, attribute.second);
        GetStack()->QueueReplace(parameters, this);
    }

private:
    bool m_handedOver = false;
};

GameState* CreateStartState()
{
    const String name = Settings::Instance()->GetString(kStartStateName);
    // The start-up state's own name must go to the saved creator too, because the registry now
    // holds this very function under that name.
    if (name.IsEmpty() || name == GameApplication::START_STATE)
        return s_gameStartupState();
    return new DirectStartState();
}
} // namespace

void InstallDirectStart()
{
    // A second install would save CreateStartState as the game's creator, and it would then call
    // itself without end.
    if (s_gameStartupState != nullptr)
        return;
    s_gameStartupState = GameStateRegistry::Get()->Find(GameApplication::START_STATE);
    GameStateRegistry::Register(GameApplication::START_STATE, &CreateStartState);
}

void RemoveDirectStart()
{
    if (s_gameStartupState == nullptr)
        return;
    GameStateRegistry::Register(GameApplication::START_STATE, s_gameStartupState);
    // Null marks the direct start as not installed, so it can be installed again.
    s_gameStartupState = nullptr;
}
