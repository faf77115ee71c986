/*
 * Answers with a shared base object while none is installed, sparing callers a null check.
 */
#include "editor/components/EditorComponentLookup.h"

EditorComponentLookup& EditorComponentLookup::Current()
{
    static EditorComponentLookup nothingFound;
    EditorComponentLookup* installed = GetInstance();
    return installed != nullptr ? *installed : nothingFound;
}
