// Forms: stamp files opened, edited and saved as hidden documents.
#include "host/forms/stamp_file_ops.h"

#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "host/document/model/model_document.h"
#include "host/document/objects/low_level_document.h"
#include "host/document/objects/object_refs.h"
#include "host/document/objects/object_table_access.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/notification_center.h"
#include "host/runtime/files/file_errors.h"
#include "verd_files.h"

namespace verdant::forms {

namespace {

// Sends one notice about a run of pages, first and last included; a single page passes its number
// twice. Members not set here stay zero.
void Tell(VerdNotification number, PDDoc doc, std::int32_t first, std::int32_t last) {
  VerdNotice notice{};
  notice.number = number;
  notice.document = doc;
  notice.pageNumber = first;
  notice.lastPageNumber = last;
  Notify(notice);
}

// What CompressDoc does next: decoded data is packed again, kept data is left alone, and a broken
// stream ends the whole run.
enum class Decoding { kDecoded, kKept, kBroken };

/// The stream's data decoded. Data of lossy or special filters (pictures)
/// is kept as it is: it is compressed already.
Decoding Decode(QPDFObjectHandle stream, std::string& out) {
  try {
    Pl_Buffer buffer("decoded");
    bool attempted = false;
    // The 0 asks for no new encoding on the way out. The generalized level undoes filters such as
    // LZW and ASCII85 but not JPEG, and the last argument keeps qpdf's warnings quiet.
    const bool done = stream.pipeStreamData(&buffer, &attempted, 0, qpdf_dl_generalized, true);
    // A failed decoding answers false (and "not attempted"); filters the
    // level leaves alone answer true without an attempt.
    if (!done) return Decoding::kBroken;
    if (!attempted) return Decoding::kKept;
    const auto data = buffer.getBufferSharedPointer();
    out.assign(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    return Decoding::kDecoded;
  } catch (const std::exception&) {
    return Decoding::kBroken;
  }
}

std::string Deflated(const std::string& data) {
  Pl_Buffer collected("deflated");
  Pl_Flate deflate("deflate", &collected, Pl_Flate::a_deflate);
  deflate.write(reinterpret_cast<const unsigned char*>(data.data()), data.size());
  // Flushes what the compressor still holds and closes the buffer behind it; the buffer can be
  // read only after this.
  deflate.finish();
  const auto out = collected.getBufferSharedPointer();
  return std::string(reinterpret_cast<const char*>(out->getBuffer()), out->getSize());
}

}  // namespace

PDDoc OpenDocFile(const char* path) {
  return GuardHostOp("Forms.OpenDocFile", [&] {
    if (path == nullptr || *path == '\0')
      RaiseError(kErrBadParameter, "Forms.OpenDocFile: no path");
    // Stamp files are no documents of the viewer's: no one is told.
    return OpenDocument(path, {}, false);
  });
}

void SaveDocFile(PDDoc doc, const char* path) {
  GuardHostOp("Forms.SaveDocFile", [&] {
    if (path == nullptr || *path == '\0')
      RaiseError(kErrBadParameter, "Forms.SaveDocFile: no path");
    SaveDocument(doc, path, false);
  });
}

// Without an information dictionary and with `create` false, the answer is an empty object and the
// document stays unchanged.
ZilObj DocInfoDict(PDDoc doc, bool create) {
  return GuardHostOp("Forms.DocInfoDict", [&] {
    ModelDocument& document = ModelDocumentOf(doc, "Forms.DocInfoDict");
    QPDF& pdf = document.low().pdf();
    QPDFObjectHandle trailer = pdf.getTrailer();
    QPDFObjectHandle info = trailer.getKey("/Info");
    if (!info.isDictionary()) {
      if (!create) return ZilObj{};
      // PDF wants this dictionary to be an indirect object, so it is made one before the trailer
      // refers to it. The trailer is then marked, since it is the trailer that gained an entry.
      info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
      trailer.replaceKey("/Info", info);
      document.low().MarkTrailerChanged();
    }
    return WrapObject(document.low(), info);
  });
}

// Pages count from 0: a document of 3 pages takes 0 to 2. A bad number is refused before any
// notice goes out.
void DeletePage(PDDoc doc, std::int32_t number) {
  GuardHostOp("Forms.DeletePage", [&] {
    ModelDocument& document = ModelDocumentOf(doc, "Forms.DeletePage");
    QPDFPageDocumentHelper pages(document.low().pdf());
    const std::vector<QPDFPageObjectHelper> list = pages.getAllPages();
    if (number < 0 || number >= static_cast<std::int32_t>(list.size()))
      RaiseError(kErrBadIndex, "Forms.DeletePage: no page " + std::to_string(number) + " in " +
                                   document.low().name());
    // Sent while the page is still there, so listeners can still look at it.
    Tell(VerdNotification::kPagesWillDelete, doc, number, number);
    pages.removePage(list[static_cast<std::size_t>(number)]);
    document.ForgetPageOrder();
    // Taking a page off flattens the page tree: every page names its new parent.
    LowLevelDocument& low = document.low();
    low.MarkChanged(low.pdf().getRoot().getKey("/Pages"));
    for (const QPDFObjectHandle& page : low.pdf().getAllPages()) low.MarkChanged(page);
    // Sent last, when the removal, the page order and the change marks are all done.
    Tell(VerdNotification::kPagesDidDelete, doc, number, number);
  });
}

// Packs the document's streams with Flate. False means that a stream could not be decoded and
// nothing was changed; true also covers a document with nothing to pack.
bool CompressDoc(PDDoc doc) {
  return GuardHostOp("Forms.CompressDoc", [&] {
    LowLevelDocument& low = ModelDocumentOf(doc, "Forms.CompressDoc").low();
    QPDF& pdf = low.pdf();
    // Everything is decoded first, so a failure changes nothing.
    std::vector<std::pair<QPDFObjectHandle, std::string>> streams;
    ResolveEveryObject(pdf);
    for (QPDFObjectHandle object : pdf.getAllObjects()) {
      if (!object.isStream()) continue;
      QPDFObjectHandle filter = object.getDict().getKey("/Filter");
      // Plain Flate streams are skipped as already packed. Flate with "/DecodeParms", a filter
      // given as an array, or no filter at all goes on to Decode.
      if (filter.isName() && filter.getName() == "/FlateDecode" &&
          !object.getDict().hasKey("/DecodeParms"))
        continue;
      std::string data;
      const Decoding decoding = Decode(object, data);
      if (decoding == Decoding::kBroken) return false;
      if (decoding == Decoding::kDecoded) streams.emplace_back(object, std::move(data));
    }
    for (auto& [stream, data] : streams) {
      // The data now has one plain Flate layer, so the old filter and its parameters must go with
      // the old data; parameters left behind would make readers undo a step that was never
      // applied.
      stream.replaceStreamData(Deflated(data), QPDFObjectHandle::newName("/FlateDecode"),
                               QPDFObjectHandle::newNull());
      low.MarkChanged(stream);
    }
    return true;
  });
}

// Calls `proc` for each item in order of path until it answers false. Stopping early still counts
// as success; a folder that cannot be read gives a file error and no calls.
std::int32_t ListFolder(const char* folder, FormsFolderItemProc proc, void* clientData) {
  return GuardHostOp("Forms.ListFolder", [&] {
    if (folder == nullptr || proc == nullptr)
      RaiseError(kErrBadParameter, "Forms.ListFolder: no folder or no procedure");
    std::error_code error;
    // The list is complete before the first call, so `proc` may add or remove files without
    // disturbing the walk through the folder.
    std::vector<std::filesystem::directory_entry> items;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error))
      items.push_back(*it);
    if (error) return FileErrorFromErrno(error.value());
    // A directory iterator promises no order; sorting gives the same sequence for the same items.
    std::sort(items.begin(), items.end(),
              [](const auto& a, const auto& b) { return a.path() < b.path(); });
    for (const auto& item : items) {
      std::error_code kindError;
      // An item whose kind cannot be found out is reported as no folder instead of ending the
      // list.
      const bool isFolder = item.is_directory(kindError);
      if (!proc(item.path().c_str(), isFolder, clientData)) break;
    }
    return kFileErrNone;
  });
}

}  // namespace verdant::forms
