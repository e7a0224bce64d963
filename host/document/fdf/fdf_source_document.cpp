#include "host/document/fdf/fdf_source_document.h"

#include <qpdf/QPDF.hh>

#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "host/document/annots/annot_ops.h"
#include "host/document/fdf/fdf_pages.h"
#include "host/document/model/model_document.h"
#include "host/document/model/model_ops.h"
#include "host/document/objects/low_level_document.h"

namespace verdant::fdf {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileKey = "/F";
constexpr const char* kIdKey = "/ID";
constexpr const char* kAnnotsKey = "/Annots";
constexpr std::string_view kFileUrl = "file://";
constexpr std::string_view kUtf16Mark = "\xFE\xFF";

/// The path of a file URL's percent-escaped part after "file://".
std::string PathOfFileURL(const std::string& escaped) {
  std::string path;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] == '%' && i + 2 < escaped.size() &&
        std::isxdigit(static_cast<unsigned char>(escaped[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(escaped[i + 2]))) {
      path += static_cast<char>(std::stoi(escaped.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      path += escaped[i];
    }
  }
  return path;
}

/// Where a path leads, for comparing two spellings of it; the path itself
/// when the system cannot tell.
fs::path Resolved(const fs::path& path) {
  std::error_code failed;
  fs::path resolved = fs::weakly_canonical(path, failed);
  return failed ? path.lexically_normal() : resolved;
}

/// The first part of a trailer's or FDF's /ID, which stays with the document.
std::string PermanentId(QPDFObjectHandle id) {
  if (!id.isArray() || id.getArrayNItems() < 1 || !id.getArrayItem(0).isString()) return {};
  return id.getArrayItem(0).getStringValue();
}

/// Whether the document holds a comment of the name of one of the FDF's
/// entries on the entry's page.
bool HoldsAnEntry(PDDoc doc, QPDFObjectHandle annots) {
  const std::int32_t pages = pdmodel::PageCount(doc);
  for (QPDFObjectHandle entry : annots.aitems()) {
    if (!entry.isDictionary()) continue;
    QPDFObjectHandle name = entry.getKey(kNameKey);
    QPDFObjectHandle page = entry.getKey(kPageKey);
    if (!name.isString() || !page.isInteger() || page.getIntValue() < 0 ||
        page.getIntValue() >= pages)
      continue;
    const std::string bytes = name.getStringValue();
    if (pdmodel::FindAnnotByName(doc, static_cast<std::int32_t>(page.getIntValue()), bytes.data(),
                                 bytes.size()) != nullptr)
      return true;
  }
  return false;
}

}  // namespace

void NameSourceDocument(QPDFObjectHandle fdfDict, PDDoc doc, const std::string& fdfPath) {
  ModelDocument& document = ModelDocumentOf(doc, "naming the document of an FDF file");
  if (!document.path().empty()) {
    const fs::path folder = Resolved(fs::absolute(fs::path(fdfPath)).parent_path());
    const fs::path source = Resolved(fs::absolute(fs::path(document.path())));
    fs::path named = source.lexically_relative(folder);
    // A path that climbs out of the FDF's folder reads better whole.
    if (named.empty() || *named.begin() == "..") named = source;
    fdfDict.replaceKey(kFileKey, QPDFObjectHandle::newString(named.generic_string()));
  }
  QPDFObjectHandle id = document.low().pdf().getTrailer().getKey(kIdKey);
  if (!PermanentId(id).empty() && id.getArrayNItems() == 2 && id.getArrayItem(1).isString()) {
    QPDFObjectHandle copy = QPDFObjectHandle::newArray();
    copy.appendItem(QPDFObjectHandle::newString(id.getArrayItem(0).getStringValue()));
    copy.appendItem(QPDFObjectHandle::newString(id.getArrayItem(1).getStringValue()));
    fdfDict.replaceKey(kIdKey, copy);
  }
}

std::string NamedText(QPDFObjectHandle fdfDict) {
  QPDFObjectHandle file = fdfDict.getKey(kFileKey);
  if (!file.isString()) return {};
  // A path is bytes; only a text marked as UTF-16 is decoded.
  const std::string raw = file.getStringValue();
  std::string text = raw.starts_with(kUtf16Mark) ? file.getUTF8Value() : raw;
  // An invitation names the document by its file URL.
  if (text.starts_with(kFileUrl)) text = PathOfFileURL(text.substr(kFileUrl.size()));
  return text;
}

std::string NamedPath(QPDFObjectHandle fdfDict, const std::string& fdfPath) {
  const std::string text = NamedText(fdfDict);
  if (text.empty()) return {};
  const fs::path named(text);
  return named.is_absolute() ? named.string() : (fs::path(fdfPath).parent_path() / named).string();
}

PDDoc FindOpenSource(QPDFObjectHandle fdfDict, const std::string& fdfPath) {
  const std::vector<PDDoc> open = OpenModelDocuments();
  const std::string path = NamedPath(fdfDict, fdfPath);
  if (!path.empty()) {
    const fs::path wanted = Resolved(fs::absolute(fs::path(path)));
    for (const PDDoc doc : open) {
      const std::string& own = ModelDocumentOf(doc, "opening an FDF").path();
      if (!own.empty() && Resolved(fs::absolute(fs::path(own))) == wanted) return doc;
    }
    // The file is there to be opened; the identifier only finds one that moved.
    std::error_code failed;
    if (fs::exists(wanted, failed)) return nullptr;
  }
  const std::string id = PermanentId(fdfDict.getKey(kIdKey));
  if (!id.empty()) {
    for (const PDDoc doc : open) {
      if (PermanentId(
              ModelDocumentOf(doc, "opening an FDF").low().pdf().getTrailer().getKey(kIdKey)) == id)
        return doc;
    }
  }
  // A file that names its document, and names one that is not open, is for that one.
  if (!path.empty() || !id.empty()) return nullptr;
  QPDFObjectHandle annots = fdfDict.getKey(kAnnotsKey);
  if (!annots.isArray()) return nullptr;
  for (const PDDoc doc : open)
    if (HoldsAnEntry(doc, annots)) return doc;
  return nullptr;
}

}  // namespace verdant::fdf
