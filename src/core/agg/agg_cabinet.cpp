// CAgg dictionaries and arrays to host cabinets and back. Text keys are
// escaped so any text can be a cabinet key; arrays become cabinets keyed
// "0", "1", "2" and so on.

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/agg/agg_text_numbers.h"
#include "core/cabinet/cabinet_key_escape.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"

namespace vidadi {

namespace {

const SXExtraTable& Sx() { return *gHost.sxExtra.table; }

constexpr const char* kStreamPointerType = "SXStm";
constexpr const char* kIconPointerType = "VXIcon";

/// Owns a cabinet until it is handed on.
class CabinetHolder {
 public:
  // A null cabinet is allowed, and the destructor then does nothing.
  explicit CabinetHolder(SXCabinet cabinet) : cabinet_(cabinet) {}
  ~CabinetHolder() {
    if (cabinet_) Sx().DestroyCabinet(cabinet_);
  }
  CabinetHolder(const CabinetHolder&) = delete;
  CabinetHolder& operator=(const CabinetHolder&) = delete;
  SXCabinet get() const { return cabinet_; }
  SXCabinet release() { return std::exchange(cabinet_, nullptr); }

 private:
  SXCabinet cabinet_;
};

// Frees just the heap cell that holds the stream handle. The stream itself is not closed.
void FreeStreamBox(void* box) { delete static_cast<SXStream*>(box); }

// What one walk over a cabinet shares with its callback. nextIndex is the number the next key must
// have for the cabinet to pass as an array, or -1 once a key has broken the run. Each nested
// cabinet gets a state of its own.
struct AssignState {
  std::int32_t nextIndex = 0;
  CAgg* value = nullptr;
  bool atomKeys = false;
  std::int32_t error = 0;  // raised again once the host's walk has returned
};

// Declared ahead because ReadEntry and Assign call each other for nested cabinets.
void Assign(CAgg& value, SXCabinet cabinet, bool atomKeys);

bool AllDigits(const char* key) {
  for (const char* c = key; *c; ++c)
    if (*c < '0' || *c > '9') return false;
  return true;
}

/// The entry's value by the type the cabinet reports; false for types that
/// no value holds.
bool ReadEntry(SXCabinet cabinet, const char* key, SXCabinetEntryType type, bool atomKeys,
               CAgg& into) {
  switch (type) {
    case kCabinetBool:
      into = CAgg(Sx().CabinetGetBool(cabinet, key, false));
      return true;
    case kCabinetInt:
      into = CAgg(Sx().CabinetGetInt(cabinet, key, 0));
      return true;
    case kCabinetAtom:
      into = CAgg(Sx().CabinetGetAtom(cabinet, key, kNullAtom));
      return true;
    case kCabinetDouble:
      into = CAgg(Sx().CabinetGetDouble(cabinet, key, 0.0));
      return true;
    case kCabinetUns:
      into = CAgg(static_cast<std::int32_t>(Sx().CabinetGetUns(cabinet, key, 0)));
      return true;
    case kCabinetString: {
      const CTextStringPtr text(
          TextString::Create(Sx().CabinetGetString(cabinet, key), kTextByMark));
      into = CAgg(text.get());
      return true;
    }
    case kCabinetText: {
      const CTextStringPtr text = CTextStringPtr::TakeHostText(Sx().CabinetGetText(cabinet, key));
      into = CAgg(text.get());
      return true;
    }
    case kCabinetPointer: {
      const auto* box =
          static_cast<SXStream*>(Sx().CabinetGetPointer(cabinet, key, kStreamPointerType));
      if (box == nullptr) return false;
      // The handle is copied out of the box, which stays the cabinet's. Emptying the value first
      // makes AsStream start from a fresh stream record.
      into = CAgg();
      into.AsStream() = *box;
      return true;
    }
    case kCabinetCabinet:
      // An error inside the nested walk is raised from here and caught by the outer callback, so
      // it climbs one level at a time.
      Assign(into, Sx().CabinetGetCabinet(cabinet, key), atomKeys);
      return true;
    case kCabinetNull:
      into = CAgg();
      return true;
    default:
      return false;
  }
}

bool AssignEntry(SXCabinet cabinet, const char* key, SXCabinetEntryType type, AssignState& state) {
  // The key is counted before its entry is read, so an entry that no value holds does not break
  // the run. With keys "0", "1" and "2" where "1" cannot be read, the result is a three-element
  // array with an empty middle element.
  if (state.nextIndex >= 0) {
    const bool inOrder = AllDigits(key) && std::atoi(key) == state.nextIndex;
    state.nextIndex = inOrder ? state.nextIndex + 1 : -1;
  }
  CAgg entry;
  if (!ReadEntry(cabinet, key, type, state.atomKeys, entry)) return true;
  const CTextStringPtr raw(TextString::Create(key, kTextPDF));
  CTextStringPtr unescaped(TextString::Create(nullptr, kTextPDF));
  UnescapeCabinetKey(raw.get(), unescaped.get());
  state.value->EntryByTextKey(unescaped.get()) = std::move(entry);
  return true;
}

bool AssignEntryCallback(SXCabinet cabinet, const char* key, SXCabinetEntryType type, void* data) {
  auto& state = *static_cast<AssignState*>(data);
  return Guarded(
      false, [&](std::int32_t code) { state.error = code; },
      [&] { return AssignEntry(cabinet, key, type, state); });
}

void Assign(CAgg& value, SXCabinet cabinet, bool atomKeys) {
  // Without the clear, a value that already is such a dictionary would keep its old entries, and
  // an array would bring its elements in under "0", "1" and so on.
  value.Clear();
  value.ConvertTo(atomKeys ? kAggAtomDict : kAggStringDict);
  // With no keys there is nothing to tell a dictionary from an array, so the result is an empty
  // array. An empty dictionary written to a cabinet therefore comes back as an array.
  if (cabinet == nullptr || Sx().CabinetCount(cabinet) <= 0) return value.ConvertTo(kAggArray);
  AssignState state{0, &value, atomKeys, 0};
  Sx().EnumerateCabinet(cabinet, &AssignEntryCallback, &state);
  Reraise(state.error);
  // Keys "0", "1", "2" ... in order: the cabinet was an array.
  if (state.nextIndex >= 0) value.ConvertTo(kAggArray);
}

}  // namespace

SXCabinet CAgg::ToCabinet() {
  // The holder destroys the half-filled cabinet if a conversion or a put below raises.
  CabinetHolder cabinet(Sx().NewCabinet());
  // Changes the value itself: an atom dictionary is left as a string dictionary, and an empty
  // value becomes an empty dictionary, because the fallback order puts dictionaries before arrays.
  ConvertToOneOf({kAggArray, kAggStringDict});
  if (GetKind() == kAggStringDict) {
    for (auto& [key, entry] : *Get<kAggStringDict>()) {
      const CTextStringPtr escaped(EscapeCabinetKey(key.get()));
      PutIntoCabinet(cabinet.get(), TextString::GetBytes(escaped.get()), entry);
    }
  } else if (GetKind() == kAggArray) {
    CAggArray& array = ArrayPayload();
    for (std::size_t i = 0; i < array.size(); ++i)
      PutIntoCabinet(cabinet.get(), IntText(static_cast<std::int32_t>(i)).c_str(), array[i]);
  }
  return cabinet.release();
}

void CAgg::PutIntoCabinet(SXCabinet cabinet, const char* key, CAgg& value) {
  // The caller's value changes kind here: a date is left as text, a rectangle as an array.
  // kAggEmpty has to be listed, because an empty value would otherwise turn into a stream, the
  // first of these kinds in the fallback order.
  value.ConvertToOneOf({kAggEmpty, kAggArray, kAggStringDict, kAggText, kAggAtom, kAggBool, kAggInt,
                        kAggDouble, kAggStream, kAggIcon});
  switch (value.GetKind()) {
    case kAggEmpty:
      return Sx().CabinetPutNull(cabinet, key);
    case kAggText: {
      // The length goes along with the bytes, since a UTF-16 text can hold zero bytes that would
      // end a C string early.
      const CTextStringPtr pdf(TextString::CloneAs(value.Get<kAggText>().get(), kTextByMark));
      return Sx().CabinetPutText(
          cabinet, key,
          Sx().TextFromSizedString(TextString::GetBytes(pdf.get()),
                                   static_cast<std::size_t>(TextString::GetLength(pdf.get()))));
    }
    case kAggAtom:
      return Sx().CabinetPutAtom(cabinet, key, value.Get<kAggAtom>());
    case kAggInt:
      return Sx().CabinetPutInt(cabinet, key, value.Get<kAggInt>());
    case kAggBool:
      return Sx().CabinetPutBool(cabinet, key, value.Get<kAggBool>());
    case kAggDouble:
      return Sx().CabinetPutDouble(cabinet, key, value.Get<kAggDouble>());
    case kAggArray:
    case kAggStringDict: {
      CabinetHolder nested(value.ToCabinet());
      Sx().CabinetPutCabinet(cabinet, key, nested.get());
      // Given up after the put, so that a put that raises leaves the nested cabinet to its holder.
      nested.release();
      return;
    }
    case kAggStream: {
      // The cabinet frees the box with the entry; the stream stays the value's.
      auto box = std::make_unique<SXStream>(value.Get<kAggStream>()->stream);
      Sx().CabinetPutPointer(cabinet, key, kStreamPointerType, box.get(), &FreeStreamBox);
      box.release();
      return;
    }
    case kAggIcon:
      return Sx().CabinetPutPointer(cabinet, key, kIconPointerType, value.Get<kAggIcon>(), nullptr);
    default:
      return;  // no cabinet entry holds the other kinds
  }
}

void CAgg::AssignCabinet(SXCabinet cabinet) { Assign(*this, cabinet, false); }
void CAgg::AssignAtomCabinet(SXCabinet cabinet) { Assign(*this, cabinet, true); }

SXCabinet ColorToCabinet(const ColorValue& color) {
  // RGB red, for example, gives the entries "0" = "RGB", "1" = 1.0, "2" = 0.0 and "3" = 0.0.
  CAgg value(color);
  value.ConvertTo(kAggArray);
  return value.ToCabinet();
}

}  // namespace vidadi
