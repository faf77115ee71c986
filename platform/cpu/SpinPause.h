#pragma once

// Tells the processor that the caller is in a spin loop (frees the pipeline for the other hardware
// thread and saves power); a no-op where there is no such instruction.
//
//   while (!flag.load()) PauseProcessor();
inline void PauseProcessor()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}
