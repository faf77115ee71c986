#pragma once

#include "app/GameApplication.h"

// The game's application published for the holder's life, as the main function publishes it: the states
// that draw through a post processor bind its window-resize listeners to it. Not started (no Init).
//
//   PublishedApplication m_application;   // a fixture member, before the states it outlives
class PublishedApplication
{
public:
    PublishedApplication() { GameApplication::SetInstance(&m_application); }
    ~PublishedApplication() { GameApplication::SetInstance(nullptr); }
    PublishedApplication(const PublishedApplication&) = delete;
    PublishedApplication& operator=(const PublishedApplication&) = delete;

    GameApplication& Get() { return m_application; }

private:
    GameApplication m_application;
};
