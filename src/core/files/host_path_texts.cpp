// CHostPath between paths and host texts.
#include <string>

#include "core/files/host_path.h"
#include "core/host/cached_atom.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/text/host_memory.h"
#include "core/text/host_text.h"

namespace vidadi {
namespace {

CachedAtom& gTextPathSpec = host_names::gDIPathWithSXText;
CachedAtom& gTextChildSpec = host_names::gFolderPathNameWithSXText;

const VerdSupportTable& Support() { return *gHost.support.table; }
const SXExtraTable& Texts() { return *gHost.sxExtra.table; }
std::int32_t DocumentScript() { return gHost.pdModel->HostEncoding(); }

// A text that the host filled: none when it answered a code or nothing.
CHostText Answered(std::int32_t code, CHostText text) {
  // Tests the code first, then emptiness, so callers get one form of "no text" for a host failure
  // and for an empty answer.
  if (code != kFileErrNone || text.IsEmpty()) return CHostText::Adopt(nullptr);
  return text;
}

// A new text of bytes in the document script; none without bytes.
CHostText FromDocumentBytes(const char* bytes) {
  if (bytes == nullptr) return CHostText::Adopt(nullptr);
  return CHostText::Adopt(Texts().TextFromScriptBytes(bytes, DocumentScript()));
}

}  // namespace

void CHostPath::SetFromText(SXText text, bool diPath) {
  fileSys_ = FileSysOrDefault();
  // Released before the text is looked at, so a null or empty text clears the holder rather than
  // keeping the old path.
  Release();
  if (text == nullptr || Texts().TextIsEmpty(text)) return;
  if (diPath) {
    path_ = Support().MakePath(fileSys_, gTextPathSpec.Get(), text, nullptr);
    return;
  }
  const CHostBlock bytes(Texts().CopyTextScriptBytes(text, DocumentScript()));
  // A text that is not empty may still yield no bytes in the document script; the holder then
  // stays without a path.
  if (bytes.get() != nullptr && *bytes.get() != '\0')
    path_ = Support().MakePath(fileSys_, host_names::gCstring.Get(), bytes.get(), nullptr);
}

void CHostPath::SetToChildText(SXText name, const char* extension) {
  if (name == nullptr || Texts().TextIsEmpty(name)) return;
  CHostText child(name);
  if (extension != nullptr) {
    // "report" with "pdf" and with ".pdf" both give "report.pdf".
    if (*extension != '.') child.AppendCString(".");
    child.Append(CHostText(extension, HostTextForm::kDocumentScript));
  }
  // The held folder is the parent here, so the child is made before Adopt releases it.
  SXPath made = Support().MakePath(FileSysOrDefault(), gTextChildSpec.Get(), path_, child.get());
  Adopt(made, nullptr);
}

CHostText CHostPath::ToHostText(PathTextForm form) const {
  if (path_ == nullptr) return CHostText::Adopt(nullptr);
  const SXFileSys fileSys = FileSysOrDefault();
  // There is no default case: a number outside the enum drops out of the switch and gets no text.
  switch (form) {
    case PathTextForm::kPath: {
      CHostText text;
      const std::int32_t code = Support().PathToText(fileSys, path_, text.get());
      return Answered(code, std::move(text));
    }
    case PathTextForm::kDIPath:
    case PathTextForm::kDIPathAlt: {
      CHostText text;
      const std::int32_t code = Support().PathToDIPathText(fileSys, path_, nullptr, text.get());
      return Answered(code, std::move(text));
    }
    case PathTextForm::kName: {
      CHostText text;
      const std::int32_t code = Support().PathNameText(fileSys, path_, text.get());
      return Answered(code, std::move(text));
    }
    case PathTextForm::kPlatformBytes: {
      // This call gives no code, so null bytes are the only sign of failure.
      const CHostBlock bytes(Support().PathToCString(fileSys, path_));
      return FromDocumentBytes(bytes.get());
    }
    case PathTextForm::kDisplayName:
    case PathTextForm::kDisplayNameBytes: {
      CHostText text;
      char* shown = nullptr;
      const std::int32_t code = gHost.verdView->FileDisplayName(fileSys, path_, text.get(), &shown);
      // Takes the block before the form or the code is examined, so each return below leaves it
      // with an owner.
      const CHostBlock bytes(shown);
      if (form == PathTextForm::kDisplayName) return Answered(code, std::move(text));
      // This form ignores the filled text and builds a new one from the bytes, read in the
      // document script.
      return code == kFileErrNone ? FromDocumentBytes(bytes.get()) : CHostText::Adopt(nullptr);
    }
  }
  return CHostText::Adopt(nullptr);
}

}  // namespace vidadi
