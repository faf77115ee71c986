/*
 * Ends a failed creation by name in a fatal error.
 */
#include "data/serialization/Factory.h"

#include "foundation/diagnostics/FatalError.h"

void Factory::ReportUnknownClass(const String& className)
{
    ReportFatalError("Factory: could not create\n\"%s\"", className.GetCString());
}
