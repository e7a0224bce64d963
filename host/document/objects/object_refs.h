#pragma once
// What the two words of a ZilObj mean.
//
//   word0  the serial of the object's document; 0 only for the null object
//   word1  low two bits tell the form:
//          01  indirect: object number << 32 | generation << 2
//          10  direct, kept in a slot: slot index << 32 | stamp << 2
//          11  a value in the word: integer (60 bits), boolean, name atom, or
//              a real whose text is the shortest one of its double
//
// Indirect objects and values compare by what they are; direct containers,
// strings and other reals by identity, so copies of a handle alias the object.

#include <qpdf/QPDFObjectHandle.hh>

#include <optional>
#include <string>

#include "host/document/objects/low_level_document.h"
#include "verd_types.h"

namespace verdant {

/// An object resolved from its handle. `doc` is null for the null object.
struct ObjectRef {
  LowLevelDocument* doc = nullptr;
  QPDFObjectHandle object;
  ZilObj handle;
  /// The numbered object a change of it changes: itself when numbered, the
  /// known holder of a direct one, or none (the save then finds it).
  QPDFObjGen holder;
};

/// Marks the object of `ref` changed in its document.
void MarkChanged(const ObjectRef& ref);

/// The object of a handle; raises kErrBadParameter when its document is
/// closed or the handle no longer names an object. `operation` names the
/// caller in the message.
ObjectRef ResolveObject(ZilObj obj, const char* operation);

/// The same without raising: nothing when the handle names no live object.
std::optional<ObjectRef> FindObject(ZilObj obj);

/// The handle of an object of a document; `holder` is the numbered object
/// that holds a direct one, when known.
ZilObj WrapObject(LowLevelDocument& doc, const QPDFObjectHandle& object,
                  QPDFObjGen holder = QPDFObjGen());

/// Records that the numbered object `holder` holds `value` (just stored
/// there), so that a later change through a handle of it, or of a direct
/// object inside it, marks the holder.
void SetHolder(LowLevelDocument& doc, const QPDFObjectHandle& value, QPDFObjGen holder);

/// Lets a document forget a direct object it handed out; its handle is
/// refused from then on. Other handles are ignored.
void ForgetDirectObject(LowLevelDocument& doc, ZilObj obj);

/// A value read from the word of a value handle, no object made for it.
struct WordValue {
  enum class Kind { kBool, kInteger, kName, kReal } kind;
  std::int64_t integer = 0;  ///< kBool (0 or 1), kInteger, kName (the atom)
  double real = 0;           ///< kReal
};

/// The value of a value handle whose document is open; nothing for other
/// handles and for a closed document's (which ResolveObject then refuses).
std::optional<WordValue> ReadWordValue(ZilObj obj);

/// The handle of a plain value, made without an object: in the word where
/// it fits (a real whose text is its shortest one, as `Zil.NewReal` makes
/// it), otherwise kept as WrapObject keeps it.
ZilObj WordHandle(LowLevelDocument& doc, const WordValue& value);

/// True for handles whose value is in the word (not a slot or a number).
bool IsValueHandle(ZilObj obj);
bool IsIndirectHandle(ZilObj obj);
bool IsNullHandle(ZilObj obj);

/// "object 12 0 of /tmp/a.pdf", "a direct dictionary of /tmp/a.pdf".
std::string DescribeObject(const ObjectRef& ref);

/// The name without its slash, and back.
std::string NameText(const QPDFObjectHandle& name);
SXAtom NameAtom(const QPDFObjectHandle& name);
QPDFObjectHandle NameObject(SXAtom atom);

}  // namespace verdant
