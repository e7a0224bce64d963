/*
 * Builds a file specification dictionary around a stream of the file's bytes, with the file's name
 * stored in two text forms.
 */
#include "types/attach/embedded_file_spec.h"

#include <string>

#include "core/files/file_stream_object.h"
#include "core/files/host_path.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/text_string.h"

namespace vidadi {

namespace {

const ZilTable& Zil() { return *gHost.zil.table; }

// Reads the name as host-script text, then converts it to the requested kind, so one name can
// serve both "F" and "UF".
ZilObj TextObject(ZilDoc doc, const std::string& utf8, TextKind kind) {
  CTextStringPtr text(TextString::Create(utf8.c_str(), kTextHostScript));
  TextString::ConvertTo(text.get(), kind);
  return Zil().NewString(doc, false, TextString::GetBytes(text.get()),
                         static_cast<std::size_t>(TextString::GetLength(text.get())));
}

}  // namespace

ZilObj NewEmbeddedFileSpec(ZilDoc doc, const CHostPath& path) {
  // Made first, so a file that cannot be read raises before the specification exists.
  const ZilObj stream = NewFileStreamObject(doc, path);
  Zil().DictPut(stream, pdf_names::gType.Get(),
                Zil().NewName(doc, false, pdf_names::gEmbeddedFile.Get()));
  const ZilObj params = Zil().NewDict(doc, false, 1);
  // The size is copied from the stream's "DL" entry; without that entry "Params" stays empty.
  if (Zil().DictHasKey(stream, pdf_names::gDL.Get()))
    Zil().DictPut(params, pdf_names::gSize.Get(), Zil().DictGet(stream, pdf_names::gDL.Get()));
  Zil().DictPut(stream, pdf_names::gParams.Get(), params);

  const std::string name = path.GetFileName();
  // Made indirect, unlike the helper dictionaries, which are written directly inside their
  // parents.
  const ZilObj spec = Zil().NewDict(doc, true, 4);
  Zil().DictPut(spec, pdf_names::gType.Get(),
                Zil().NewName(doc, false, pdf_names::gFilespec.Get()));
  // Readers of old files look at "F", newer ones at the Unicode "UF".
  Zil().DictPut(spec, pdf_names::gF.Get(), TextObject(doc, name, kTextPDF));
  Zil().DictPut(spec, pdf_names::gUF.Get(), TextObject(doc, name, kTextUnicode));
  const ZilObj files = Zil().NewDict(doc, false, 1);
  Zil().DictPut(files, pdf_names::gF.Get(), stream);
  Zil().DictPut(spec, pdf_names::gEF.Get(), files);
  return spec;
}

}  // namespace vidadi
