#pragma once
// The binder: a registry of shared suites of procedures, found by suite name,
// entry name and entry type name. The host keeps the registry; a client looks
// entries up with the procedure that VerdSupport.BinderLookup answers.
//
// All binder procedures run on the main thread. Errors are reported by
// answering null or an error handle, never by raising a host error.

#include <cstddef>
#include <cstdint>

#include "verd_types.h"

/// Answers the entry of a suite, or null when the suite has no entry of that
/// name or the entry is of another type.
using VerdBinderLookup = VerdProc (*)(const char* suite, const char* entry, const char* type);

VERD_DECLARE_HANDLE(DUXError);       // a binder error, reference counted
VERD_DECLARE_HANDLE(DUXStringAtom);  // an interned binder string, reference counted
VERD_DECLARE_HANDLE(DUXSharedBuff);  // a shared byte buffer, reference counted

// ---- suite "DUX": the binder's own entries (entry and type names are equal) ----
/// Adds or replaces an entry; the names are copied. False for a null name or proc.
using DUXRegisterProcAddress = bool (*)(const char* suite, const char* entry, const char* type,
                                        VerdProc proc);
/// Reports an error to the binder, which writes it to standard error. The
/// caller keeps its reference.
using DUXReportError = void (*)(DUXError error);
/// Removes every entry of a suite and counts one unregistration; false when
/// the suite has none.
using DUXUnregisterInterface = bool (*)(const char* suite);
/// The counter that each unregistration increments; lives until the process ends.
using DUXGetUnregisterCountAddr = const std::uint32_t* (*)();
/// Whether the binder may be called from several threads (it may not).
using DUXIsMultiThreaded = bool (*)();

// ---- suite "DUXMemoryInterface" ----
/// Binder memory: Alloc answers null when there is none; Free ignores null.
using DUXMemAllocProc = void* (*)(std::size_t size);
using DUXMemReallocProc = void* (*)(void* block, std::size_t size);
using DUXMemFreeProc = void (*)(void* block);
/// The size a block was allocated with (0 for null).
using DUXMemGetBlockSizeProc = std::size_t (*)(const void* block);

// ---- suite "DUXStringInterface" ----
/// The atom of a text with one new reference; equal texts give the same atom.
using DUXNewStringAtomProc = DUXStringAtom (*)(const char* text);
/// Drops one reference; the atom goes when the last one does.
using DUXDeleteStringAtomProc = void (*)(DUXStringAtom atom);
/// The atom's text, valid while the atom is referenced.
using DUXGetCStringProc = const char* (*)(DUXStringAtom atom);
using DUXAddRefStringAtomProc = void (*)(DUXStringAtom atom);

// ---- suite "DUXErrorInterface" ----
/// A new error with one reference; the texts are copied.
using DUXNewErrorProc = DUXError (*)(const char* message, const char* component, std::int32_t id,
                                     std::int32_t info1, std::int32_t info2);
/// The binder's own error of that number (0: general failure, 1: out of
/// memory) with one new reference; null for another number.
using DUXGetCoreErrorProc = DUXError (*)(std::int32_t number);
using DUXErrorAddRefProcV2 = void (*)(DUXError error);
using DUXErrorReleaseProc = void (*)(DUXError error);
/// Texts of the error, valid while it is referenced.
using DUXErrorGetMessageProc = const char* (*)(DUXError error);
using DUXErrorGetComponentProc = const char* (*)(DUXError error);
using DUXErrorGetIDProc = std::int32_t (*)(DUXError error);
/// Writes the two numbers given at creation.
using DUXGetErrorInfoProc = void (*)(DUXError error, std::int32_t* info1, std::int32_t* info2);

// ---- suite "DUXSharedBuffInterface" ----
/// A new buffer holding a copy of the bytes (zeroed when bytes is null), not
/// yet owned by anyone; null when there is no memory.
using DUXSharedBuffNewBufferV2Proc = DUXSharedBuff (*)(const void* bytes, std::size_t size);
/// Frees a buffer that was never referenced; false (and nothing freed) for an owned one.
using DUXSharedBuffDelUnownedProc = bool (*)(DUXSharedBuff buffer);
using DUXSharedBuffAddRefProc = void (*)(DUXSharedBuff buffer);
/// Drops one reference; the buffer goes with the last one.
using DUXSharedBuffReleaseProc = void (*)(DUXSharedBuff buffer);
using DUXSharedBuffGetBufferProc = void* (*)(DUXSharedBuff buffer);
using DUXSharedBuffGetSizeProc = std::size_t (*)(DUXSharedBuff buffer);

// ---- suite "DUXContainerInterface" (not served by this host) ----
/// The one container entry a client calls on binding: the offset from an
/// instance to its primary instance.
using DUXGetOffsetToPrimaryInstProc = std::ptrdiff_t (*)();
