#pragma once
// "Zil": low-level PDF objects and documents, on the PDF object model. Version 0x50000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_fixed.h"
#include "verd_table.h"

/// The type of a low-level object, as Zil.ObjectType answers it.
enum ZilObjType : std::int32_t {
  kZilNull = 0,
  kZilInteger = 1,
  kZilFixed = 2,  // a real number
  kZilBoolean = 3,
  kZilName = 4,
  kZilString = 5,
  kZilDict = 6,
  kZilArray = 7,
  kZilStream = 8,
};

/// How Zil.OpenStream presents a stream's data.
enum ZilStreamMode : std::int32_t {
  kZilStreamRaw = 0,      // the bytes as stored in the file
  kZilStreamGeneral = 1,  // general-purpose filters decoded (Flate, LZW, ASCII)
  kZilStreamDecoded = 2,  // also the lossless specialised ones (RunLength)
};

/// Told each entry of a dictionary (key: a name object) or each element of an
/// array (key: the null object). Answers false to stop the walk.
using ZilEnumProc = bool (*)(ZilObj key, ZilObj value, void* clientData);

/// Zil.OpenFDF's open-parameter record.
struct ZilOpenParams {
  std::uint32_t size;   // sizeof(ZilOpenParams)
  std::uint32_t flags;  // kZilOpenReadOnly
  SXFileSys fileSys;    // null or the default file system
  SXPath path;
  /// The text the file's first line must start with ("%FDF-1", "%QRV-").
  const char* headerPrefix;
};
inline constexpr std::uint32_t kZilOpenReadOnly = 1;

struct ZilTable {
  VerdTableHeader header;

  // Documents. A ZilObj stays valid while its document is open; used after
  // the close it raises kErrBadParameter. Direct objects that the host hands
  // out are kept by their document until it closes, or until DestroyObject
  // has given back every hand-out of that object (each operation that
  // answers it counts one). Code that makes or reads many temporaries gives
  // each back once it has stored or read it, so the document does not grow.
  /// A new empty document owned by the caller until CloseDoc. Flags: 0.
  ZilDoc (*NewDoc)(std::uint32_t flags);
  /// Closes a document made by NewDoc; its objects become invalid. Raises for
  /// a document that belongs to a document-model document (close that one).
  void (*CloseDoc)(ZilDoc doc);
  /// The document an object belongs to, direct objects included; null for
  /// the null object.
  ZilDoc (*DocOfObject)(ZilObj obj);

  // Making objects. `indirect` true gives the object a number in the document.
  /// The null object {0, 0}; it belongs to no document.
  ZilObj (*NewNull)();
  ZilObj (*NewBool)(ZilDoc doc, bool indirect, bool value);
  ZilObj (*NewInteger)(ZilDoc doc, bool indirect, std::int64_t value);
  ZilObj (*NewReal)(ZilDoc doc, bool indirect, double value);
  ZilObj (*NewFixed)(ZilDoc doc, bool indirect, Fixed value);
  /// A name from an atom (the name without its slash).
  ZilObj (*NewName)(ZilDoc doc, bool indirect, SXAtom name);
  /// A string of `length` bytes, copied.
  ZilObj (*NewString)(ZilDoc doc, bool indirect, const char* bytes, std::size_t length);
  /// Containers; `capacity` is a hint.
  ZilObj (*NewArray)(ZilDoc doc, bool indirect, std::int32_t capacity);
  ZilObj (*NewDict)(ZilDoc doc, bool indirect, std::int32_t capacity);

  // Reading objects. A getter raises kErrBadParameter when the object is of
  // another type; the message names the object and its file.
  std::int32_t (*ObjectType)(ZilObj obj);  // a ZilObjType
  bool (*IsIndirect)(ZilObj obj);
  bool (*BoolValue)(ZilObj obj);
  std::int64_t (*IntegerValue)(ZilObj obj);
  /// Integers and reals; reals beyond the range of Fixed saturate.
  Fixed (*FixedValueOf)(ZilObj obj);
  /// Integers and reals.
  double (*RealValue)(ZilObj obj);
  SXAtom (*NameValue)(ZilObj obj);
  /// Copies up to `capacity` bytes of a string into `buffer` (null with
  /// capacity 0 to ask) and answers the string's full length.
  std::size_t (*StringValue)(ZilObj obj, char* buffer, std::size_t capacity);
  /// The bytes of a string in a new host block followed by two zero bytes
  /// (not counted); the caller frees it with VerdSupport.Free.
  char* (*CopyStringBytes)(ZilObj obj, std::size_t* length);

  // Containers. A stream answers for its dictionary.
  /// Entries of a dictionary, elements of an array.
  std::int32_t (*ElementCount)(ZilObj obj);
  /// The value of a key, or the null object when absent.
  ZilObj (*DictGet)(ZilObj dict, SXAtom key);
  bool (*DictHasKey)(ZilObj dict, SXAtom key);
  /// Stores a value under a key; a null value removes the key. The value
  /// must belong to the dictionary's document (numbers, booleans and names
  /// from anywhere are accepted as values).
  void (*DictPut)(ZilObj dict, SXAtom key, ZilObj value);
  void (*DictRemove)(ZilObj dict, SXAtom key);
  /// The element at an index, or the null object beyond the end. Raises
  /// kErrBadIndex for a negative index.
  ZilObj (*ArrayGet)(ZilObj array, std::int32_t index);
  /// Replaces the element at an index; beyond the end the array grows,
  /// padded with nulls.
  void (*ArrayPut)(ZilObj array, std::int32_t index, ZilObj value);
  /// Walks a snapshot of the entries or elements; answers false when the
  /// procedure stopped the walk.
  bool (*Enumerate)(ZilObj obj, ZilEnumProc proc, void* clientData);

  // Identity and values.
  /// A strict weak order for maps: indirect objects by document, number and
  /// generation; direct ones by identity (numbers, booleans and names by value).
  std::int32_t (*CompareObjects)(ZilObj a, ZilObj b);
  /// True when the two objects hold equal values (deeply).
  bool (*ObjectsEqual)(ZilObj a, ZilObj b);

  // Copying, destroying and streams.
  /// A copy of an object in a document, with the source's directness. With
  /// `copyIndirects` the indirect objects it refers to are copied too (always
  /// across documents); stream data is copied at once, so the source may
  /// close. Pages reached by reference from another document become null.
  ZilObj (*CopyObject)(ZilObj obj, ZilDoc doc, bool copyIndirects);
  /// Indirect objects are freed in their document. For a direct one this
  /// gives back one hand-out; after the last its handle is invalid
  /// (containers that hold the object keep it).
  void (*DestroyObject)(ZilObj obj);
  /// The data of a stream object as a new read-only host stream, in a
  /// ZilStreamMode; the caller ends it with VerdSupport.CloseStream.
  SXStream (*OpenStream)(ZilObj stream, std::int32_t mode);

  /// A new stream object of the document (PDF streams are always indirect),
  /// owned by the document. Its data are `length` bytes of `source` from
  /// position `start` (a negative length: to the end); the source stays the
  /// caller's. The entries of `attributes` (a dictionary or the null object)
  /// are copied into the stream's dictionary. With `encode` the bytes are
  /// plain and the host encodes them for the filters that /Filter names
  /// (ASCII85Decode, ASCIIHexDecode, FlateDecode); without, they are stored
  /// as given. `decodeParms` (null or a dictionary) becomes /DecodeParms and
  /// must be null with `encode`. Raises kErrBadParameter for a source that
  /// ends early, a filter the host cannot encode or attributes of another kind.
  ZilObj (*NewStream)(ZilDoc doc, SXStream source, std::int64_t start, bool encode,
                      ZilObj attributes, ZilObj decodeParms, std::int64_t length);

  /// The document's root (catalog) dictionary, owned by the document.
  ZilObj (*DocRoot)(ZilDoc doc);
  /// Opens a saved low-level file (header line, objects, cross-reference
  /// table, trailer) whose first line starts with the record's header prefix
  /// (kErrBadParameter otherwise, naming the file). The new document is the
  /// caller's until CloseDoc; the file is read at once and not kept open.
  ZilDoc (*OpenFDF)(const ZilOpenParams* params);
  /// A new array of `count` numbers, each as NewReal or NewFixed would make
  /// it: the many small arrays of an appearance (rectangles, matrices,
  /// points, colours) in one call. kErrBadParameter for a negative count,
  /// no values, or a number NewReal refuses.
  ZilObj (*NewRealArray)(ZilDoc doc, bool indirect, const double* values, std::int32_t count);
  ZilObj (*NewFixedArray)(ZilDoc doc, bool indirect, const Fixed* values, std::int32_t count);
};

inline constexpr std::uint32_t kZilVersion = 0x50000;
