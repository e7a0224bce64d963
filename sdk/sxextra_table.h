#pragma once
// "SXExtra": host texts, cabinets and times. Version 0x60000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_cabinet.h"
#include "verd_table.h"

struct SXExtraTable {
  VerdTableHeader header;

  // ==== texts ====
  // ==== end texts ====

  // ==== cabinets ====
  // A cabinet maps keys (Unicode, as UTF-8 C texts) to typed entries and
  // enumerates them in insertion order; putting a key that exists replaces
  // its entry in place. Keys and C texts are copied. A handle that is not a
  // live cabinet raises kErrBadParameter.

  /// A new empty cabinet, the caller's until DestroyCabinet.
  SXCabinet (*NewCabinet)();
  /// Destroys a cabinet the caller owns with all its entries (nested
  /// cabinets, texts; pointer entries through their release procedure).
  /// Null is ignored; a cabinet nested in another raises kErrBadParameter.
  void (*DestroyCabinet)(SXCabinet cabinet);
  /// The number of entries.
  std::int32_t (*CabinetCount)(SXCabinet cabinet);
  /// True when both hold the same keys in the same order with equal values
  /// (texts by their characters, pointers by address and type name).
  bool (*CabinetsEqual)(SXCabinet a, SXCabinet b);
  /// Calls proc for each entry in insertion order until it answers false.
  /// The proc may change the cabinet: entries it removes are not reported,
  /// entries it adds are not reported in this walk.
  void (*EnumerateCabinet)(SXCabinet cabinet, SXCabinetEnumProc proc, void* clientData);

  void (*CabinetPutBool)(SXCabinet cabinet, const char* key, bool value);
  void (*CabinetPutInt)(SXCabinet cabinet, const char* key, std::int32_t value);
  void (*CabinetPutUns)(SXCabinet cabinet, const char* key, std::uint32_t value);
  void (*CabinetPutAtom)(SXCabinet cabinet, const char* key, SXAtom value);
  void (*CabinetPutDouble)(SXCabinet cabinet, const char* key, double value);
  /// Stores a copy of the C text's bytes.
  void (*CabinetPutString)(SXCabinet cabinet, const char* key, const char* value);
  /// The cabinet takes the text (it destroys it with the entry).
  void (*CabinetPutText)(SXCabinet cabinet, const char* key, SXText text);
  /// Stores a pointer under a type name; release (or null) runs when the
  /// entry goes. Pointer entries are never written to files.
  void (*CabinetPutPointer)(SXCabinet cabinet, const char* key, const char* typeName,
                            void* pointer, SXCabinetPointerRelease release);
  /// The cabinet takes the nested cabinet, which stays a live handle for
  /// reading and writing until the entry goes; it must not be the cabinet
  /// itself or one that holds it.
  void (*CabinetPutCabinet)(SXCabinet cabinet, const char* key, SXCabinet value);
  void (*CabinetPutNull)(SXCabinet cabinet, const char* key);
  /// Removes an entry; false when there was none.
  bool (*CabinetRemove)(SXCabinet cabinet, const char* key);

  // Getters answer the default (or null) when the key is missing or holds
  // another type.
  bool (*CabinetGetBool)(SXCabinet cabinet, const char* key, bool defaultValue);
  std::int32_t (*CabinetGetInt)(SXCabinet cabinet, const char* key, std::int32_t defaultValue);
  std::uint32_t (*CabinetGetUns)(SXCabinet cabinet, const char* key, std::uint32_t defaultValue);
  SXAtom (*CabinetGetAtom)(SXCabinet cabinet, const char* key, SXAtom defaultValue);
  double (*CabinetGetDouble)(SXCabinet cabinet, const char* key, double defaultValue);
  /// The stored C text, owned by the cabinet until the entry changes.
  const char* (*CabinetGetString)(SXCabinet cabinet, const char* key);
  /// A duplicate of the stored text, which the caller destroys.
  SXText (*CabinetGetText)(SXCabinet cabinet, const char* key);
  /// The pointer when the entry is a pointer of exactly that type name.
  void* (*CabinetGetPointer)(SXCabinet cabinet, const char* key, const char* typeName);
  /// The nested cabinet, owned by its parent until the entry changes.
  SXCabinet (*CabinetGetCabinet)(SXCabinet cabinet, const char* key);

  /// Reads a cabinet written by WriteCabinet from the stream's position to
  /// its end; a new cabinet the caller owns, or null when the stream holds
  /// nothing. Damaged or unknown contents raise kErrBadParameter naming the
  /// line and why; nothing is made then.
  SXCabinet (*ReadCabinet)(SXStream stream);
  /// Writes the cabinet as versioned text (numbers independent of the
  /// locale); pointer entries are left out. A short write raises a file error.
  void (*WriteCabinet)(SXCabinet cabinet, SXStream stream);
  // ==== end cabinets ====

  // ==== times ====
  // ==== end times ====
};

inline constexpr std::uint32_t kSXExtraVersion = 0x60000;
