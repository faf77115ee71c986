#pragma once

// What the processor offers the vectorised routines: one answer, worked out on the first question and kept
// for the run, true on x86-64 (where SSE is always present) and false on other processors, so that the
// scalar routines serve there. Routine tables read the answer when they are filled.
//
//   if (ProcessorHasSse()) table = sseRoutines;

bool ProcessorHasSse();
