/*
 * Builds and reads the FDF document that carries a review invitation, working directly on its
 * object tree. The writing functions reach their place through DictEntry, which creates missing
 * dictionaries on the way, so they can be called in any order on a new document. File URL and
 * scripts are converted from UTF-8 to PDF text bytes going in, and scripts come back as UTF-8. A
 * script key holds either a single string or stream, or an array of them, and adding, removing and
 * listing each handle both shapes.
 */
#include "review/invite/invitation_package.h"

#include "core/files/owned_host_stream.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "review/mail/mail_package.h"
#include "review/workflow/utf8_texts.h"

namespace vidadi {

namespace {

const ZilTable& Zil() { return *gHost.zil.table; }
SXAtom Atom(const char* name) { return gHost.core->InternAtom(name); }

/// A dictionary under a key, made when the entry is not one.
ZilObj DictEntry(ZilObj dict, const char* key) {
  // An entry of another type is replaced, not kept. The new dictionary is read back from its
  // parent, so callers work on the entry as it is stored there.
  const ZilObj entry = Zil().DictGet(dict, Atom(key));
  if (Zil().ObjectType(entry) == kZilDict) return entry;
  const ZilObj made = Zil().NewDict(Zil().DocOfObject(dict), false, 2);
  Zil().DictPut(dict, Atom(key), made);
  return Zil().DictGet(dict, Atom(key));
}

ZilObj FDFDict(ZilDoc fdf) { return DictEntry(Zil().DocRoot(fdf), "FDF"); }

/// UTF-8 as the bytes of a PDF text string (single-byte where it can be).
std::string PDFTextBytes(const std::string& utf8) {
  const CHostText text(utf8.c_str(), utf8.size(), kUnicodeUTF8);
  std::size_t count = 0;
  char* bytes = gHost.sxExtra->TextPDFBytes(text.get(), &count);
  // Copied before the host's buffer is freed; a null result becomes an empty string.
  std::string out(bytes ? bytes : "", bytes ? count : 0);
  if (bytes) gHost.support->Free(bytes);
  return out;
}

std::string ScriptText(ZilObj object) {
  // Other types give an empty text, so an odd array element still keeps its position in the list
  // FDFScripts returns.
  if (Zil().ObjectType(object) != kZilString && Zil().ObjectType(object) != kZilStream) return {};
  return ReviewUtf8(CHostText(object, false));
}

}  // namespace

ZilDoc NewFDFDocument() {
  const ZilDoc fdf = Zil().NewDoc(0);
  if (fdf == nullptr) return nullptr;
  // Creates /FDF at once. A host error is caught here only to close the half-made document, which
  // the caller has no handle to yet, and is then raised again with its own code.
  const std::int32_t code = CatchHostError([&] { FDFDict(fdf); });
  if (code != 0) {
    WarnOfHostError("close the invitation's package", "", [&] { Zil().CloseDoc(fdf); });
    Reraise(code);
  }
  return fdf;
}

void SetFDFFile(ZilDoc fdf, const std::string& url) {
  const std::string bytes = PDFTextBytes(url);
  Zil().DictPut(FDFDict(fdf), Atom("F"), Zil().NewString(fdf, false, bytes.data(), bytes.size()));
}

void SetFDFIdentifier(ZilDoc fdf, const std::string& permanent, const std::string& instance) {
  const ZilObj dict = FDFDict(fdf);
  ZilObj id = Zil().DictGet(dict, Atom("ID"));
  if (Zil().ObjectType(id) != kZilArray) {
    Zil().DictPut(dict, Atom("ID"), Zil().NewArray(fdf, false, 2));
    id = Zil().DictGet(dict, Atom("ID"));
  }
  // The identifier parts are stored as raw bytes, without the text conversion used for the URL. An
  // empty part leaves its slot as it was, so a second call can replace just one of them.
  if (!permanent.empty())
    Zil().ArrayPut(id, 0, Zil().NewString(fdf, false, permanent.data(), permanent.size()));
  if (!instance.empty())
    Zil().ArrayPut(id, 1, Zil().NewString(fdf, false, instance.data(), instance.size()));
}

// Three calls with scripts A, B and C under one key leave first A, then [A B], then [A B C].
void AddFDFScript(ZilDoc fdf, const char* key, const std::string& script) {
  const std::string bytes = PDFTextBytes(script);
  const ZilObj scripts = DictEntry(FDFDict(fdf), "JavaScript");
  // The stream reads from `bytes`, which is declared earlier and therefore outlives it. The length
  // passed below is that of the converted bytes, which can differ from the script's UTF-8 length.
  const CHostStream source(gHost.support->OpenMemoryStream(bytes.data(), bytes.size()));
  const ZilObj stream = Zil().NewStream(fdf, source.get(), 0, false, Zil().NewNull(),
                                        Zil().NewNull(), static_cast<std::int64_t>(bytes.size()));
  const ZilObj entry = Zil().DictGet(scripts, Atom(key));
  switch (Zil().ObjectType(entry)) {
    case kZilString:
    case kZilStream: {
      const ZilObj both = Zil().NewArray(fdf, false, 2);
      Zil().ArrayPut(both, 0, entry);
      Zil().ArrayPut(both, 1, stream);
      Zil().DictPut(scripts, Atom(key), both);
      break;
    }
    case kZilArray:
      Zil().ArrayPut(entry, Zil().ElementCount(entry), stream);
      break;
    default:
      Zil().DictPut(scripts, Atom(key), stream);
      break;
  }
}

void RemoveFDFScript(ZilDoc fdf, const char* key) {
  const ZilObj scripts = DictEntry(FDFDict(fdf), "JavaScript");
  const ZilObj entry = Zil().DictGet(scripts, Atom(key));
  switch (Zil().ObjectType(entry)) {
    case kZilArray: {
      const std::int32_t count = Zil().ElementCount(entry);
      // Covers an empty array too: the key goes rather than staying with nothing under it.
      if (count <= 1) {
        Zil().DictRemove(scripts, Atom(key));
        break;
      }
      // The array stays an array, also with one script left.
      const ZilObj kept = Zil().NewArray(fdf, false, count - 1);
      // Copies all but the last element: with three scripts, i runs over 0 and 1, and the new
      // array of two replaces the old one.
      for (std::int32_t i = 0; i + 1 < count; ++i)
        Zil().ArrayPut(kept, i, Zil().ArrayGet(entry, i));
      Zil().DictPut(scripts, Atom(key), kept);
      break;
    }
    case kZilString:
    case kZilStream:
      Zil().DictRemove(scripts, Atom(key));
      break;
    default:
      break;
  }
}

std::vector<std::string> FDFScripts(ZilDoc fdf, const char* key) {
  std::vector<std::string> out;
  // Looks the dictionaries up without DictEntry, so that listing scripts doesn't add anything to
  // the document. A missing level means an empty list.
  const ZilObj fdfDict = Zil().DictGet(Zil().DocRoot(fdf), Atom("FDF"));
  if (Zil().ObjectType(fdfDict) != kZilDict) return out;
  const ZilObj scripts = Zil().DictGet(fdfDict, Atom("JavaScript"));
  if (Zil().ObjectType(scripts) != kZilDict) return out;
  const ZilObj entry = Zil().DictGet(scripts, Atom(key));
  if (Zil().ObjectType(entry) == kZilArray) {
    for (std::int32_t i = 0; i < Zil().ElementCount(entry); ++i)
      out.push_back(ScriptText(Zil().ArrayGet(entry, i)));
  } else if (Zil().ObjectType(entry) != kZilNull) {
    out.push_back(ScriptText(entry));
  }
  return out;
}

void SendFDFByMail(ZilDoc fdf, const InvitationMail& mail) {
  // Its callers tell the user of a failure, with the reason: one alert.
  SendFDFByMail(fdf, mail.attachmentName,
                ReviewMail{mail.to, mail.cc, mail.bcc, mail.subject, mail.message, false, false});
}

}  // namespace vidadi
