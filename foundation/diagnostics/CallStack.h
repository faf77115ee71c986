#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/text/String.h"

// Call stacks: capture, symbol names, the text form and reading that text back.
//
// The text form:
//   CallStack_s(<count>): {
//     [<address>] <symbol name, padded to 50>    (<source file> line <line>)
//   (in a crash report, "(<module file>+0x<offset> line 0)": see UseSignalSafeLookups)
//     ...
//   CallStack_e: }

// Prepares symbol lookup and stack walking once (so that a crash handler later finds them ready:
// the first walk and lookup load what later ones use). Returns whether symbols are ready.
bool InitSymbols();
// The same with a flag: 1 prepares as above; any other value marks symbols ready without the first
// walk and lookup, so nothing is loaded ahead and the first lookup loads what it needs. (Symbols come
// from the modules the loader has mapped, so there is no search path to choose.)
bool InitSymbols(std::int32_t flag);
// Forgets the preparation; the next lookup prepares again.
void ReleaseSymbols();

// Lookups that a fault handler may make: nothing that allocates or waits for a lock of our own. Symbol
// names are then not demangled, and in place of the source file and line (read from line tables,
// which allocates) a frame shows its module and offset, "<module file>+0x<offset> line 0", which
// `addr2line -e <module file> <offset>` resolves afterwards. Set by the crash handler while it reports.
void UseSignalSafeLookups(bool signalSafe);

// The name of the function holding the address, cut to size - 1; "symbol not found" and false when
// none is known.
bool LookupSymbolName(std::uintptr_t address, char* buffer, std::size_t size);
// The source file and line of the address, cut to size - 1, from the program's debug line tables;
// "symbol not found", line 0 and false where none covers the address (a build without debug
// information, a system library).
bool LookupSourceLine(std::uintptr_t address, char* buffer, std::size_t size, std::int32_t& line);

// Stores up to capacity return addresses of the calling thread, starting at the frame that is
// executing the instruction address (a faulting instruction, or a return address) and skipping the
// first skip frames. When that instruction is not on the stack (a context from elsewhere), only the
// instruction address is stored. The frame address is accepted for callers that have one; the
// unwinder does not need it. Returns the number stored.
std::uint32_t CaptureCallStack(std::uintptr_t instructionAddress, std::uintptr_t frameAddress,
                               std::uintptr_t* addresses, std::uint32_t capacity, std::uint32_t skip);
// The call stack of the caller's caller and on.
std::uint32_t CaptureCurrentCallStack(std::uintptr_t* addresses, std::uint32_t capacity);

// The text form of the calling thread's call stack (up to 32 frames).
void GetCallStackText(String& result);

// Appends the text form of the addresses.
void FormatCallStack(const std::uintptr_t* addresses, std::uint32_t count, String& result);
// Writes the text form into the buffer, adding no further frame once the buffer is full. Returns the
// number of characters written.
std::int32_t FormatCallStack(const std::uintptr_t* addresses, std::uint32_t count, char* buffer, std::int32_t size);

// Reads back the addresses of the next call-stack block in the text, from the position on. The
// position moves to the block's start and end is set behind the block (the text's length when the text
// ends with it). Returns the number of addresses stored; 0 when no complete block follows.
std::uint32_t ParseCallStack(std::uintptr_t* addresses, std::uint32_t capacity, const char* text,
                             std::int32_t& position, std::int32_t& end);
