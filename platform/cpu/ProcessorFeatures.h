#pragma once

// What the processor offers the vectorised routines: one process-wide answer, true on x86-64 (where SSE
// is always present) and false on other processors, so that the scalar routines serve there. Tests force
// the scalar (or the SSE) paths with an override; routine tables read the answer when they are filled.
//
//   if (ProcessorHasSse()) table = sseRoutines;
//
//   ProcessorFeaturesOverride scalar(false);   // in a test: the scalar paths from here on

bool ProcessorHasSse();

// While it lives, ProcessorHasSse answers the given value; the previous answer comes back when it ends.
// Asking for SSE on a processor without it is refused (the real answer stays).
class ProcessorFeaturesOverride
{
public:
    explicit ProcessorFeaturesOverride(bool hasSse);
    ~ProcessorFeaturesOverride();
    ProcessorFeaturesOverride(const ProcessorFeaturesOverride&) = delete;
    ProcessorFeaturesOverride& operator=(const ProcessorFeaturesOverride&) = delete;

private:
    int m_previous;
};
