#pragma once
// Basic values and handles shared by the host and its plug-ins.
//
// Every handle is an opaque pointer to a host record that a plug-in never
// looks inside. Distinct record types keep the handles apart at compile time.

#include <cstdint>

/// An interned name. Names from files are interned too, so atoms are 32 bits.
enum class SXAtom : std::uint32_t {};
/// The value of an atom that is not (yet) known.
inline constexpr SXAtom kNullAtom{0xFFFFFFFFu};

#define VERD_DECLARE_HANDLE(Name) \
  struct Name##Rec;               \
  using Name = Name##Rec*

VERD_DECLARE_HANDLE(SXText);           // host text: Unicode characters with a language
VERD_DECLARE_HANDLE(SXCabinet);        // host key-value dictionary, keys in insertion order
VERD_DECLARE_HANDLE(SXTime);           // host time value
VERD_DECLARE_HANDLE(SXPath);           // host file path, owned by whoever asked for it
VERD_DECLARE_HANDLE(SXFileSys);        // a file system that paths belong to
VERD_DECLARE_HANDLE(SXFile);           // an open host file
VERD_DECLARE_HANDLE(SXStream);         // a host byte stream (file, memory or PDF stream)
VERD_DECLARE_HANDLE(ZilDoc);           // low-level PDF document (object store)
VERD_DECLARE_HANDLE(PDDoc);            // document-model document
VERD_DECLARE_HANDLE(PDPage);           // document-model page, reference counted
VERD_DECLARE_HANDLE(PDAnnot);          // document-model annotation
VERD_DECLARE_HANDLE(VXDoc);            // viewer document (a document shown by the viewer)
VERD_DECLARE_HANDLE(VXPageView);       // a page view of a viewer document
VERD_DECLARE_HANDLE(VerdCallback);     // a procedure wrapped with the extension that owns it
VERD_DECLARE_HANDLE(VerdTableServer);  // provider of a table that a plug-in exports
VERD_DECLARE_HANDLE(VerdExtension);    // identifies one loaded plug-in to the host
/// A plug-in's own bundle or the host application's: the folder that holds
/// the shared object (or the program), with its resource folder.
VERD_DECLARE_HANDLE(VerdBundle);

/// A low-level PDF object: two words whose meaning is the host's.
/// Values are copied freely; copies of one direct object alias it.
struct ZilObj {
  std::uintptr_t word0 = 0;
  std::uintptr_t word1 = 0;
};

/// A procedure of any type, as tables and registrations pass it. Callers cast
/// it back to the type that the operation documents.
using VerdProc = void (*)();

template <typename Fn>
VerdProc ToVerdProc(Fn* fn) {
  return reinterpret_cast<VerdProc>(fn);
}
template <typename Fn>
Fn* FromVerdProc(VerdProc proc) {
  return reinterpret_cast<Fn*>(proc);
}

/// Host error codes that cross the tables. A file error is the host's file
/// code plus kFileErrorBase.
inline constexpr std::int32_t kErrGeneral = 1;
inline constexpr std::int32_t kErrNoMemory = 2;
inline constexpr std::int32_t kErrBadParameter = 0x40000001;
inline constexpr std::int32_t kErrBadIndex = 0x40000003;
inline constexpr std::int32_t kErrClipboard = 0x40030028;
/// A page's content streams cannot be parsed (damaged or of an unknown form).
inline constexpr std::int32_t kErrBadPageContent = 0x40030029;
inline constexpr std::int32_t kFileErrorBase = 0x400A0000;
