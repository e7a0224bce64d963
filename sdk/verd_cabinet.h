#pragma once
// Host cabinets: what SXExtra's cabinet operations report and take.

#include <cstdint>

#include "verd_types.h"

/// The type of a cabinet entry, as EnumerateCabinet reports it. The numbers
/// are part of the plug-in interface.
enum SXCabinetEntryType : std::int32_t {
  kCabinetBool = 0,
  kCabinetInt = 1,
  kCabinetAtom = 2,
  kCabinetDouble = 3,
  kCabinetString = 4,   // bytes of a C text
  kCabinetText = 5,     // a host text
  kCabinetBinary = 6,   // not made by this host; readers skip it
  kCabinetPointer = 7,  // a typed pointer, meaningful only in this process
  kCabinetCabinet = 8,  // a nested cabinet
  kCabinetNull = 9,
  kCabinetUns = 10,  // unsigned 32-bit integer
};

/// Called once per entry in insertion order; answers false to stop.
using SXCabinetEnumProc = bool (*)(SXCabinet cabinet, const char* key, SXCabinetEntryType type,
                                   void* clientData);

/// Releases what a pointer entry points to when the entry goes (replaced,
/// or its cabinet destroyed).
using SXCabinetPointerRelease = void (*)(void* pointer);
