#pragma once

// Connects the model runtime to the engine before the first model is loaded: logs the runtime's version,
// checks it against the version the program was built with (a mismatch is fatal: "Detected Gr2
// DLL/.h/.lib mismatch!"), then installs the engine's log callback (Gr2Log.h), the file reader over the
// engine's file system (EngineFileReader.h) and the allocation pair (Gr2KitAllocator.h). The engine calls
// it once during its start-up, after the file system exists; the hooks stay installed for the program's
// life (calling it again installs the same hooks again).
//
//   InitializeGr2();
void InitializeGr2();

// The runtime's own hooks again (no log callback, the platform file reader, the default allocation pair),
// for tests that run the start-up and must leave the process as they found it.
void RestoreGr2RuntimeDefaults();
