#pragma once

// The loading screen as the game-state stack drives it: a count of loads in progress that fades the
// screen in while it is above zero. The user interface provides the implementation the program uses;
// until it does, the stack runs with NoLoadingIndicator.
class LoadingIndicator
{
public:
    virtual ~LoadingIndicator() = default;

    virtual void StartShowing(float fadeSpeed) = 0;
    virtual void AddLoad(float fadeSpeed) = 0;
    virtual void RemoveLoad(float fadeSpeed) = 0;
    virtual void StartHiding(float fadeSpeed) = 0;
};

// No loading screen: nothing is shown.
class NoLoadingIndicator final : public LoadingIndicator
{
public:
    void StartShowing(float /*fadeSpeed*/) override {}
    void AddLoad(float /*fadeSpeed*/) override {}
    void RemoveLoad(float /*fadeSpeed*/) override {}
    void StartHiding(float /*fadeSpeed*/) override {}
};
