#pragma once

#include "foundation/core/Singleton.h"

#include <cstdint>

class String;

// How the editor turns a full command name ("selection handler/get position") into the id that
// handlers and tools compare. A lookup is installed with SetInstance (and the previous one put back
// after); until one is, and in the game, where the editor is never switched on, this base answers 0 for
// every name, so no two commands can be told apart.
//
//   std::uint32_t id = EditorCommandIdLookup::Current().FindId(String("selection handler/get position"));
class EditorCommandIdLookup : public Singleton<EditorCommandIdLookup, 4, 1>
{
public:
    virtual ~EditorCommandIdLookup() = default;

    // The installed lookup, or the base.
    static EditorCommandIdLookup& Current();

    // The id of the full name. A lookup that tells commands apart gives distinct names distinct ids,
    // the same at every call.
    virtual std::uint32_t FindId(const String& /*fullName*/) { return 0; }
};
