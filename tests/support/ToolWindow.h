#pragma once
// Loads a tool window for a test, with the game operator's high-score host pointed at a fixture
// server. Use inside a TestSandbox.

#include "FixtureHttpServer.h"
#include "core/Hosts.h"
#include "platform/Forms.h"
#include "tools/ToolsForms.h"

template <class W>
W *loadToolWindow(const QString &name, const FixtureHttpServer &highscores)
{
    registerToolsForms();
    HostSettings h = Hosts::defaults();
    h.gamehighscores = highscores.baseUrl();
    Hosts::set(h);
    return platform::Forms::get<W>(name);
}
