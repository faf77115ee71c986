#pragma once

#include "app/gamestates/LoadingIndicator.h"

class LoadingScreen;

// The game-state stack's loads shown on the loading screen: showing and hiding fade the logo layer, each
// load in progress holds the ring up.
//
//   LoadingScreenIndicator indicator(*LoadingScreen::GetInstance());
//   stack.SetLoadingIndicator(&indicator);
class LoadingScreenIndicator final : public LoadingIndicator
{
public:
    explicit LoadingScreenIndicator(LoadingScreen& screen) : m_screen(screen) {}

    void StartShowing(float fadeSpeed) override;
    void AddLoad(float fadeSpeed) override;
    void RemoveLoad(float fadeSpeed) override;
    void StartHiding(float fadeSpeed) override;

private:
    LoadingScreen& m_screen;
};
