/*
 * Converts redaction-code sets to and from XML and replaces files without leaving a half-written
 * one. Writing builds the text in memory from escaped attributes, and ReplaceFileWithText then
 * moves it into place through a temporary file. Reading feeds the file in chunks to
 * CRedactionCodeParser, which appends straight to the caller's list, so sets read before an error
 * remain there. Host errors are caught around each open file so that it is closed first, and
 * raised again afterwards.
 */
#include <strings.h>
#include <cstring>

#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "dialogs/redaction_codes/redaction_code_sets.h"
#include "soap/xml/xml_parser.h"
#include "verd_files.h"

namespace vidadi {

namespace {

constexpr std::size_t kChunk = 4096;

// The search resumes after the inserted text, so a replacement that contains `from` is not matched
// again: in "a&b" the ampersand at 1 becomes "&amp;" and the search goes on at 6. `from` must not
// be empty.
void ReplaceAll(std::string& text, const char* from, const char* to) {
  const std::size_t fromLength = std::strlen(from);
  const std::size_t toLength = std::strlen(to);
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + toLength))
    text.replace(at, fromLength, to);
}

void AppendAttribute(std::string& out, const std::string& key, const std::string& value) {
  std::string escapedKey = key;
  std::string escapedValue = value;
  EscapeXmlText(escapedKey);
  EscapeXmlText(escapedValue);
  // A reader turns raw line breaks and tabs of an attribute into spaces.
  ReplaceAll(escapedValue, "\t", "&#9;");
  // These replacements come after EscapeXmlText; done earlier, the ampersand of "&#10;" would
  // itself be escaped and the line break would come back as literal text.
  ReplaceAll(escapedValue, "\n", "&#10;");
  ReplaceAll(escapedValue, "\r", "&#13;");
  out += escapedKey;
  out += "=\"";
  out += escapedValue;
  out += "\" ";
}

// Serves sets and codes alike, needing just `name` and `attributes`. The tag is left open: the
// caller closes it as an empty element or as one with content.
template <typename Item>
void AppendStart(std::string& out, const char* element, const Item& item) {
  out += '<';
  out += element;
  out += ' ';
  AppendAttribute(out, "Name", item.name);
  for (const auto& [key, value] : item.attributes) AppendAttribute(out, key, value);
}

/// Element names match whatever their letter case.
bool Named(const char* name, const char* wanted) { return strcasecmp(name, wanted) == 0; }

/// Reads the name and the other attributes; false without a name.
template <typename Item>
bool TakeAttributes(Item& item, const char** attributes) {
  bool named = false;
  // The array holds names and values in turn and ends with a null name, hence the step of two.
  for (const char** pair = attributes; pair != nullptr && pair[0] != nullptr; pair += 2) {
    if (pair[0][0] == '\0') continue;
    // Unlike element names, this match depends on letter case: "name" lands in the other
    // attributes and does not count as the name. "Name" itself never enters the map, so
    // AppendStart does not write it twice for an item read here.
    if (std::strcmp(pair[0], "Name") == 0) {
      item.name = pair[1];
      named = true;
    } else {
      item.attributes[pair[0]] = pair[1];
    }
  }
  return named;
}

// Keeps track of whether a set and a code are open. Other elements are passed over, so a wrapper
// around the sets needs no handling. The list is held by reference and must outlive the parser.
class CRedactionCodeParser : public CXMLParser {
 public:
  CRedactionCodeParser(std::string path, RedactionCodeSetList& list)
      : path_(std::move(path)), list_(list) {}
  std::size_t setsAdded() const { return added_; }

 protected:
  void StartElement(const char* name, const char** attributes) override {
    if (Named(name, "RedactionSet")) {
      if (inSet_) return;
      RedactionCodeSet set;
      set.path = path_;
      // A set without a name is dropped, and as inSet_ stays false its codes are skipped too.
      if (!TakeAttributes(set, attributes)) return;
      list_.push_back(std::move(set));
      ++added_;
      inSet_ = true;
    } else if (Named(name, "RedactionCode")) {
      if (!inSet_ || inCode_) return;
      RedactionCode code;
      if (!TakeAttributes(code, attributes)) return;
      // inSet_ is true only after a set was appended, so the last element of the list is the open
      // set.
      list_.back().codes.push_back(std::move(code));
      inCode_ = true;
    }
  }

  void EndElement(const char* name) override {
    if (Named(name, "RedactionSet"))
      inSet_ = inCode_ = false;
    else if (Named(name, "RedactionCode"))
      inCode_ = false;
  }

 private:
  std::string path_;
  RedactionCodeSetList& list_;
  std::size_t added_ = 0;
  bool inSet_ = false;
  bool inCode_ = false;
};

// Owns a host path and releases it at the end of the scope; copying is barred because two owners
// would release it twice.
class StPath {
 public:
  explicit StPath(SXPath path) : path_(path) {}
  ~StPath() { gHost.support->ReleasePath(gHost.support->DefaultFileSystem(), path_); }
  StPath(const StPath&) = delete;
  StPath& operator=(const StPath&) = delete;
  SXPath get() const { return path_; }

 private:
  SXPath path_;
};

// The caller owns the result, which is why it is wrapped in StPath here.
SXPath MakePath(const std::string& path) {
  const SXFileSys fileSys = gHost.support->DefaultFileSystem();
  return gHost.support->MakePath(fileSys, host_names::gPOSIXPath.Get(), path.c_str(), nullptr);
}

}  // namespace

void EscapeXmlText(std::string& text) {
  ReplaceAll(text, "&", "&amp;");
  ReplaceAll(text, ">", "&gt;");
  ReplaceAll(text, "<", "&lt;");
  ReplaceAll(text, "'", "&apos;");
  ReplaceAll(text, "\"", "&quot;");
}

std::string RedactionCodeText(const RedactionCode& code) {
  std::string out;
  AppendStart(out, "RedactionCode", code);
  out += "/>\n";
  return out;
}

std::string RedactionCodeSetText(const RedactionCodeSet& set) {
  std::string out;
  AppendStart(out, "RedactionSet", set);
  out += ">\n";
  for (const RedactionCode& code : set.codes) out += RedactionCodeText(code);
  out += "</RedactionSet>\n";
  return out;
}

// An XML document has a single root element, so more than one set requires `wrapped`. The pointers
// must not be null.
std::string RedactionCodeFileText(const std::vector<const RedactionCodeSet*>& sets, bool wrapped) {
  std::string out = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  if (wrapped) out += "<RedactSpec>\n";
  for (const RedactionCodeSet* set : sets) out += RedactionCodeSetText(*set);
  if (wrapped) out += "</RedactSpec>\n";
  return out;
}

bool ReadRedactionCodeSetFile(const std::string& path, RedactionCodeSetList& list,
                              std::string* problem) {
  const SXFileSys fileSys = gHost.support->DefaultFileSystem();
  bool opened = false;
  bool wellFormed = false;
  const std::int32_t error = WarnOfHostError("read the redaction codes file", path, [&] {
    const StPath file(MakePath(path));
    VerdFileInfo info;
    // A missing item or a folder leaves `opened` false, which the caller sees as a file that
    // cannot be read.
    if (gHost.support->GetFileInfo(fileSys, file.get(), &info) != 0 || !info.exists ||
        info.kind != VerdItemKind::kFile)
      return;
    SXFile handle = nullptr;
    if (gHost.support->OpenFile(fileSys, file.get(), kFileModeRead, &handle) != 0) return;
    opened = true;
    CRedactionCodeParser parser(path, list);
    // Caught here so that the file is closed before the error goes on to the outer guard.
    const std::int32_t read = CatchHostError([&] {
      char chunk[kChunk];
      bool going = true;
      // Ends when no bytes are left or the parser refuses a chunk. With full reads, 5000 bytes
      // arrive as 4096 and then 904.
      for (std::size_t count;
           going && (count = gHost.support->ReadFileBytes(handle, chunk, sizeof chunk)) > 0;)
        going = parser.ParseChunk(chunk, static_cast<std::int32_t>(count), false) == 1;
      // The empty last chunk tells the parser that the input is complete; a document cut off in
      // the middle fails here.
      wellFormed = going && parser.ParseChunk("", 0, true) == 1;
    });
    gHost.support->CloseFile(handle);
    Reraise(read);
  });
  if (problem != nullptr && (error != 0 || !opened || !wellFormed))
    *problem = path + (opened ? ": not a well-formed redaction-code file" : ": cannot be read");
  // A malformed file still answers true; only `problem` tells it apart.
  return opened;
}

void ReplaceFileWithText(const std::string& path, const std::string& text) {
  const SXFileSys fileSys = gHost.support->DefaultFileSystem();
  const StPath target(MakePath(path));
  const StPath folder(gHost.support->ParentPath(fileSys, target.get()));
  // The temporary file lies in the target's own folder, so that putting it in place needs no copy
  // across volumes.
  const StPath written(gHost.support->TempPath(fileSys, folder.get()));
  bool placed = false;
  const std::int32_t error = CatchHostError([&] {
    SXFile file = nullptr;
    if (const std::int32_t code = gHost.support->OpenFile(fileSys, written.get(),
                                                          kFileModeWrite | kFileModeCreate, &file))
      RaiseAnsweredError(FileErrorCode(code));
    const std::int32_t wrote = CatchHostError([&] {
      // A short write counts as an input/output error, so a truncated file never replaces the
      // target.
      if (gHost.support->WriteFileBytes(file, text.data(), text.size()) != text.size())
        RaiseAnsweredError(FileErrorCode(kFileErrIO));
      gHost.support->SetFileEOF(file, static_cast<std::int64_t>(text.size()));
      gHost.support->FlushFile(file);
    });
    gHost.support->CloseFile(file);
    Reraise(wrote);
    if (const std::int32_t code = gHost.support->ReplaceFile(fileSys, written.get(), target.get()))
      RaiseAnsweredError(FileErrorCode(code));
    // Set last: any failure before this point leaves it false, and the temporary file is removed
    // below.
    placed = true;
  });
  // The clean-up has its own guard, so a failure to remove the file is only warned of and the
  // first error is still the one raised.
  if (!placed)
    WarnOfHostError("remove the unfinished redaction codes file", "",
                    [&] { gHost.support->RemoveFile(fileSys, written.get()); });
  Reraise(error);
}

}  // namespace vidadi
