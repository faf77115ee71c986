#pragma once

#include "app/gamestates/GameState.h"

class FlashFile;

// A developer state: the main-menu movie over a black screen with a red square; the back action pops
// it while it is on top. It answers the name "TestState", as the model test state does.
class SwfTestState : public GameState
{
public:
    static constexpr const char* STATE_NAME = "TestState";
    static constexpr const char* MOVIE = "[CP]/Gui/Menu/mainmenu.swf";

    SwfTestState();
    ~SwfTestState() override;

    String GetName() const override { return STATE_NAME; }
    void Initialize(GameStateParameters& parameters) override;
    void Load(GameStateParameters& /*parameters*/) override {}
    void OnLoaded(GameStateParameters& /*parameters*/) override {}
    void Shutdown() override;
    void Update(float dt, bool isTop) override;
    void PrepareRender() override {}
    void Render() override;

    FlashFile* GetMovie() const { return m_movie; }

private:
    FlashFile* m_movie = nullptr;
};
