// Host preferences by section, key and type code.
#include "core/host/host_tables.h"
#include "core/prefs/owned_cabinet.h"
#include "core/prefs/pref_mgr.h"

namespace vidadi {

namespace {

const VerdViewTable& View() { return *gHost.verdView.table; }
const VerdViewUserInterfaceTable& Ui() { return *gHost.verdViewUI.table; }

// What a missing key reads as.
constexpr bool kMissingBool = true;
// A stored -1 and a missing key give the same result here, so a caller cannot tell them apart by
// the value alone.
constexpr std::int32_t kMissingInt = -1;
constexpr double kMissingDouble = -1.0;

/// A C text in host memory, freed with the owner.
class HostCText {
 public:
  // Takes over the text, which may be null; the destructor then frees nothing.
  explicit HostCText(char* text) : text_(text) {}
  ~HostCText() {
    if (text_ != nullptr) gHost.support->Free(text_);
  }
  // A copy would hold the same pointer, and the text would be freed twice.
  HostCText(const HostCText&) = delete;
  HostCText& operator=(const HostCText&) = delete;
  const char* get() const { return text_; }

 private:
  char* text_;
};

}  // namespace

// The type code picks both the host call and the kind of value that comes back. The result is a
// reference to scratch_, which GetHostPrefById also clears and fills, so copy it before reading
// another preference.
CAgg& CVXPrefMgr::ReadHostPref(const char* section, const char* key, std::int16_t type) {
  // Clearing first makes an unknown type code, or a cabinet the host does not have, answer an
  // empty value instead of the previous read's result.
  scratch_.Clear();
  switch (type) {
    case kHostPrefBool:
      scratch_ = CAgg(View().GetPrefBool(section, key, kMissingBool));
      break;
    case kHostPrefInt:
    case kHostPrefIntAlt:
      scratch_ = CAgg(View().GetPrefInt(section, key, kMissingInt));
      break;
    case kHostPrefAtom:
      scratch_ = CAgg(View().GetPrefAtom(section, key, kNullAtom));
      break;
    case kHostPrefDouble:
      scratch_ = CAgg(View().GetPrefDouble(section, key, kMissingDouble));
      break;
    case kHostPrefCText: {
      const HostCText text(View().GetPrefString(section, key));
      // The record is built while the host text is still held; both are released when this block
      // ends, after scratch_ has been assigned.
      const CTextStringPtr record(TextString::Create(text.get(), kTextHostScript));
      scratch_ = CAgg(record.get());
      break;
    }
    case kHostPrefHostText:
      scratch_ = CAgg(CHostText::Adopt(View().GetPrefText(section, key)));
      break;
    case kHostPrefCabinet: {
      const OwnedCabinet cabinet(View().GetPrefCabinet(section, key));
      if (cabinet.get() != nullptr) scratch_.AssignAtomCabinet(cabinet.get());
      break;
    }
    default:
      break;
  }
  return scratch_;
}

void CVXPrefMgr::WriteHostPref(const char* section, const char* key, std::int16_t type,
                               const CAgg& value) {
  CAgg copy = value;  // conversions must not change the caller's value
  switch (type) {
    case kHostPrefBool:
      Ui().SetPrefBool(section, key, copy.AsBool());
      break;
    case kHostPrefInt:
    case kHostPrefIntAlt:
      Ui().SetPrefInt(section, key, copy.AsInt());
      break;
    case kHostPrefAtom:
      Ui().SetPrefAtom(section, key, copy.AsAtom());
      break;
    case kHostPrefDouble:
      Ui().SetPrefDouble(section, key, copy.AsDouble());
      break;
    case kHostPrefCText: {
      // The text is converted to the host's script before its bytes are handed over, and the
      // record stays alive until the call returns.
      const CTextStringPtr text(TextString::CloneAs(copy.AsTextString(), kTextHostScript));
      Ui().SetPrefString(section, key, TextString::GetBytes(text.get()));
      break;
    }
    case kHostPrefHostText:
      // The store takes the text it is given.
      Ui().SetPrefText(section, key, CHostText(copy.AsHostText()).release());
      break;
    case kHostPrefCabinet: {
      const OwnedCabinet cabinet(copy.ToCabinet());
      Ui().SetPrefCabinet(section, key, cabinet.get());
      break;
    }
    default:
      break;
  }
  // Comes last, so an observer that reads the preference back sees the new value. A host error
  // thrown above skips it, and no observer is told of a failed write.
  NotifyHostPrefChanged(section, key, type);
}

}  // namespace vidadi
