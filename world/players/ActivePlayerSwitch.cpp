/*
 * Holds the one installed switch as a plain pointer, so it must outlive its installation; Current
 * falls back to a do-nothing base.
 */
#include "world/players/ActivePlayerSwitch.h"

namespace
{
ActivePlayerSwitch* g_installedActivePlayerSwitch = nullptr;
} // namespace

ActivePlayerSwitch& ActivePlayerSwitch::Current()
{
    static ActivePlayerSwitch base;
    return g_installedActivePlayerSwitch != nullptr ? *g_installedActivePlayerSwitch : base;
}

void ActivePlayerSwitch::Install(ActivePlayerSwitch* activeSwitch)
{
    g_installedActivePlayerSwitch = activeSwitch;
}
