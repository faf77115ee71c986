// The address sanitizer's defaults for every program of this project's sanitizer builds.
//
// The sanitizer gives each thread it starts an alternate signal stack of a few pages, and the crash
// handler's signal handler runs on the alternate stack of the thread that faulted. Writing the crash
// report reads the program's debug line tables, which takes far more stack than that: on a thread other
// than the one that installed the handler (which gets a large alternate stack of its own) the report
// overflowed the sanitizer's stack and the process died without a dump. Without the sanitizer's stacks
// the handler runs on the faulting thread's own stack, as it does in the build without sanitizers.
#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef VELMORA_ADDRESS_SANITIZER
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "use_sigaltstack=0";
}
#undef VELMORA_ADDRESS_SANITIZER
#endif
