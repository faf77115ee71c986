/*
 * Falls back to one shared base object, so callers need no null check.
 */
#include "editor/core/EditorCommandIdLookup.h"

EditorCommandIdLookup& EditorCommandIdLookup::Current()
{
    static EditorCommandIdLookup everyNameIsZero;
    EditorCommandIdLookup* installed = GetInstance();
    return installed != nullptr ? *installed : everyNameIsZero;
}
