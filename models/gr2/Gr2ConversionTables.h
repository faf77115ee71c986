#pragma once

class Gr2LookupTables;

// The rows that connect the vertex records of model files to the engine's vertex elements
// (models/modelfile/Gr2LookupTables.h): member type -> (component type, component size) and vertex
// member name -> (usage, usage index). The engine fills its tables once at start-up on the main thread,
// before any model is loaded; afterwards they are only read (loader threads too). Filling them again
// changes nothing.
//
//   Gr2Conversion::InitTables(tables);
namespace Gr2Conversion
{
// Fills tables the caller owns and installs (Gr2LookupTables::Install) rather than process-wide ones:
// under the project's rule that every test and fuzz target leaves the process as it found it, an
// engine start's tables must go with its shutdown, not stay filled for the next start in the process.
void InitTables(Gr2LookupTables& tables);
} // namespace Gr2Conversion
