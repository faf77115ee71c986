#pragma once

// The rows that connect the vertex records of model files to the engine's vertex elements
// (models/modelfile/Gr2LookupTables.h): member type -> (component type, component size) and vertex
// member name -> (usage, usage index). The engine fills the tables once at start-up on the main thread,
// before any model is loaded; afterwards they are only read (loader threads too). Filling them again
// changes nothing.
//
//   Gr2Conversion::InitTables();
namespace Gr2Conversion
{
void InitTables();
} // namespace Gr2Conversion
