// Every kind of change the program makes reaches the saved file: comments
// of each type made, moved, restyled, replied to and deleted, redaction
// marks, comments deleted all at once and imported back from an FDF file,
// moves to another page and restyling undone and redone in the Edit menu. After the save the file
// read by qpdf holds each comment as the document does in memory, entry by entry, and MuPDF reads
// the same comments; a change nothing marked would be missing from the file.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/text/host_text.h"
#include "host/console/console_dock.h"
#include "host/document/model/model_document.h"
#include "host/document/objects/low_level_document.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;

// Each type the comment tools make, spread over both pages; a reply; then
// every comment goes out to an FDF file, all are deleted, and the file's
// comments come back in.
constexpr const char* kMakes = R"(
var types = ["Text", "FreeText", "Line", "Square", "Circle", "Polygon", "PolyLine", "Ink",
             "Highlight", "Underline", "StrikeOut", "Squiggly", "Stamp", "Caret",
             "FileAttachment", "Sound", "Redact"];
var made = {};
types.forEach(function (t, i) {
  var x = 40 + (i % 6) * 80, y = 60 + Math.floor(i / 6) * 90;
  made[t] = this.addAnnot({type: t, page: i % 2, rect: [x, y, x + 50, y + 40], point: [x, y],
      points: [[x, y], [x + 50, y + 30]], vertices: [[x, y], [x + 50, y], [x + 25, y + 30]],
      gestures: [[[x, y], [x + 25, y + 30], [x + 50, y]]],
      quads: [[x, y + 12, x + 50, y + 12, x, y, x + 50, y]], strokeColor: ["RGB", 1, 0, 0],
      contents: t + " made", author: "Maker"});
}, this);
this.addAnnot({type: "Text", page: 0, point: [400, 400], inReplyTo: made.Square.name,
               contents: "a reply to the square"});
this.exportComments(FDF);
app.runCommand("DeleteAll");
this.importComments(FDF);
)";

constexpr const char* kFind = R"(
function find(words) {
  var all = this.getVidadi();
  for (var i = 0; i < all.length; i++) if (all[i].contents == words) return all[i];
  throw new Error("no comment says " + words);
}
)";

// Moves, restyles and replies, each its own step.
constexpr const char* kEdits = R"(
find.call(this, "Square made").setProps({rect: [300, 500, 380, 560]});
find.call(this, "Text made").setProps({point: [500, 700]});
find.call(this, "Line made").setProps({points: [[100, 600], [250, 650]]});
find.call(this, "Circle made").setProps({strokeColor: ["RGB", 0, 0, 1], width: 4, opacity: 0.5});
find.call(this, "Redact made").setProps({rect: [60, 300, 200, 340]});
this.addAnnot({type: "Text", page: 1, point: [300, 300],
               inReplyTo: find.call(this, "Polygon made").name, contents: "a reply to the polygon"});
find.call(this, "Ink made").setProps({contents: "Ink changed"});
this.addAnnot({type: "Square", page: 1, rect: [20, 20, 60, 60], contents: "undone away"});
)";

constexpr const char* kDeletes = R"(
find.call(this, "Highlight made").destroy();
)";

// Lists page, name, type, contents and rounded rectangle of each comment
// other than pop-ups, as MuPDF reads them.
constexpr const char* kMuPdfList = R"(
var doc = new PDFDocument(scriptArgs[0]);
for (var p = 0; p < doc.countPages(); p++) {
  var annots = doc.loadPage(p).getAnnotations();
  for (var i = 0; i < annots.length; i++) {
    var a = annots[i], o = a.getObject(), nm = o.get("NM"), r = o.get("Rect"), box = [];
    if (a.getType() == "Popup") continue;
    for (var k = 0; k < 4; k++) box.push(Math.round(r.get(k).asNumber()));
    print(p + "|" + (nm.isString() ? nm.asString() : "") + "|" + a.getType() + "|" +
          a.getContents() + "|" + box.join(" "));
  }
}
)";

std::string NameOf(QPDFObjectHandle annot) {
  QPDFObjectHandle name = annot.getKey("/NM");
  return name.isString() ? name.getUTF8Value() : "";
}

std::string StreamText(QPDFObjectHandle stream) {
  const auto data = stream.getStreamData();
  return {reinterpret_cast<const char*>(data->getBuffer()), data->getSize()};
}

/// A value as it reads whatever numbers the objects have: comments by name,
/// pages by number, streams by their data.
std::string Described(QPDFObjectHandle value, const std::map<QPDFObjGen, int>& pages,
                      int depth = 0) {
  if (value.isIndirect()) {
    if (const auto page = pages.find(value.getObjGen()); page != pages.end())
      return "page " + std::to_string(page->second);
    if (value.isDictionary() && value.hasKey("/Subtype")) return "comment " + NameOf(value);
    if (value.isStream())
      return "stream " + std::to_string(std::hash<std::string>{}(StreamText(value)));
  }
  if (depth < 4 && value.isDictionary()) {
    std::string out = "<<";
    for (const std::string& key : value.getKeys())
      out += key + " " + Described(value.getKey(key), pages, depth + 1) + " ";
    return out + ">>";
  }
  if (depth < 4 && value.isArray()) {
    std::string out = "[";
    for (QPDFObjectHandle item : value.aitems()) out += Described(item, pages, depth + 1) + " ";
    return out + "]";
  }
  return value.unparse();
}

/// Each comment's entries, by page and name (a pop-up by its parent's).
using State = std::map<std::string, std::map<std::string, std::string>>;
State Comments(QPDF& pdf) {
  std::map<QPDFObjGen, int> pages;
  const auto all = QPDFPageDocumentHelper(pdf).getAllPages();
  for (std::size_t i = 0; i < all.size(); ++i) {
    QPDFObjectHandle page = all[i].getObjectHandle();
    pages[page.getObjGen()] = static_cast<int>(i);
  }
  State state;
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (auto& helper : QPDFPageDocumentHelper(pdf).getAllPages()[i].getAnnotations()) {
      QPDFObjectHandle annot = helper.getObjectHandle();
      const bool popup = annot.getKey("/Subtype").unparse() == "/Popup";
      const std::string key =
          std::to_string(i) + " " +
          (popup ? "pop-up of " + NameOf(annot.getKey("/Parent")) : NameOf(annot));
      for (const std::string& entry : annot.getKeys())
        state[key][entry] = Described(annot.getKey(entry), pages);
    }
  }
  return state;
}

/// The lines MuPDF's listing gives for the comments of `pdf`.
std::set<std::string> Listed(QPDF& pdf) {
  std::set<std::string> lines;
  const auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    for (auto& helper : QPDFPageDocumentHelper(pdf).getAllPages()[i].getAnnotations()) {
      QPDFObjectHandle annot = helper.getObjectHandle();
      const std::string type = annot.getKey("/Subtype").getName().substr(1);
      if (type == "Popup") continue;
      std::string box;
      for (QPDFObjectHandle edge : annot.getKey("/Rect").aitems())
        box += (box.empty() ? "" : " ") + std::to_string(std::lround(edge.getNumericValue()));
      QPDFObjectHandle contents = annot.getKey("/Contents");
      lines.insert(std::to_string(i) + "|" + NameOf(annot) + "|" + type + "|" +
                   (contents.isString() ? contents.getUTF8Value() : "") + "|" + box);
    }
  }
  return lines;
}

std::set<std::string> MuPdfLines(const std::string& script, const std::string& path) {
  std::set<std::string> lines;
  const std::string command = "mutool run '" + script + "' '" + path + "' 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return lines;
  std::array<char, 4096> line{};
  while (fgets(line.data(), line.size(), pipe.get()) != nullptr) {
    std::string text(line.data());
    if (!text.empty() && text.back() == '\n') text.pop_back();
    lines.insert(text);
  }
  return lines;
}

class EveryChangeSavedTest : public ::testing::Test {
 protected:
  EveryChangeSavedTest()
      : folder_(fs::temp_directory_path() / ("verdant-everychange-" + std::to_string(getpid()))) {
    fs::create_directories(folder_);
  }
  ~EveryChangeSavedTest() override { fs::remove_all(folder_); }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  std::string Script(const std::string& name, const std::string& text) {
    std::ofstream(Path(name)) << text;
    return Path(name);
  }
  /// The comment whose contents are `words`, as the model wraps it.
  CPDAnnot& Said(const std::string& words) {
    CPDAnnotFactory::AnnotList all;
    AnnotFactory()->ListVidadi(viewer.window().document()->doc(), all, 0, false, kFilterAll);
    for (CPDAnnot* annot : all) {
      CHostText text;
      annot->GetTextProperty(property_names::gContents.Get(), text);
      std::size_t size = 0;
      const char* bytes = text.GetBytesWithEncodingArg(&size, HostTextForm::kUnicode, kUnicodeUTF8);
      std::string utf8 = bytes == nullptr ? "" : std::string(bytes, size);
      while (!utf8.empty() && utf8.back() == '\0') utf8.pop_back();
      if (utf8 == words) return *annot;
    }
    throw std::runtime_error("no comment says " + words);
  }
  QPDF& Memory() {
    return verdant::ModelDocumentOf(viewer.window().document()->doc(), "test").low().pdf();
  }

  fs::path folder_;
  verdant::testing::SamplePdfs samples;
  verdant::testing::ViewerDriver viewer;
};

TEST_F(EveryChangeSavedTest, EachChangeIsInTheSavedFileAsInMemory) {
  const std::string path = Path("reviewed.pdf");
  fs::copy_file(samples.WithPages(2), path);
  viewer.Open(path);
  viewer.window().RunConsoleFile(
      Script("makes.js", "var FDF = '" + Path("all.fdf") + "';\n" + kMakes));
  viewer.window().RunConsoleFile(Script("edits.js", std::string(kFind) + kEdits));
  viewer.window().RunConsoleFile(Script("deletes.js", std::string(kFind) + kDeletes));
  const std::string printed = viewer.window().console()->output().toStdString();
  EXPECT_EQ(printed.find(".js:"), std::string::npos) << "a script failed: " << printed;
  // Steps of the window's undo list: the square goes to page 0 and back
  // again, the circle's opacity changes and is undone.
  CAgg move;
  move.EntryByAtom(property_names::gPage.Get()) = CAgg(std::int32_t{0});
  Said("Square made").SetProperties(move, AnnotChange::kRecord);
  viewer.Command("Undo");
  viewer.Command("Redo");
  CAgg fade;
  fade.EntryByAtom(property_names::gOpacity.Get()) = CAgg(0.25);
  Said("Circle made").SetProperties(fade, AnnotChange::kRecord);
  viewer.Command("Undo");
  const auto before = fs::file_size(path);
  // What the window's Save does once the plug-in's question about the
  // unapplied redaction marks is past.
  ASSERT_TRUE(viewer.window().SaveNow(false));
  ASSERT_GT(fs::file_size(path), before) << "nothing was saved";
  for (const QString& failure : viewer.failures()) ADD_FAILURE() << failure.toStdString();

  const State memory = Comments(Memory());
  QPDF saved;
  saved.processFile(path.c_str());
  const State file = Comments(saved);
  // The script did its work: the changes are there to be lost.
  std::set<std::string> words;
  for (const auto& [comment, entries] : memory)
    if (entries.contains("/Contents")) words.insert(entries.at("/Contents"));
  for (const char* said : {"(Ink changed)", "(a reply to the polygon)", "(a reply to the square)",
                           "(Redact made)", "(Sound made)"})
    EXPECT_TRUE(words.contains(said)) << said;
  for (const char* gone : {"(Highlight made)", "(Ink made)"})
    EXPECT_FALSE(words.contains(gone)) << gone;

  for (const auto& [comment, entries] : memory) {
    const auto found = file.find(comment);
    if (found == file.end()) {
      ADD_FAILURE() << comment << " is not in the saved file";
      continue;
    }
    for (const auto& [key, value] : entries)
      EXPECT_EQ(found->second.contains(key) ? found->second.at(key) : "missing", value)
          << comment << " " << key;
  }
  EXPECT_EQ(file.size(), memory.size());
  EXPECT_EQ(std::system(("qpdf --check '" + path + "' >/dev/null 2>&1").c_str()), 0);
  EXPECT_EQ(MuPdfLines(Script("list.js", kMuPdfList), path), Listed(Memory()));
}

}  // namespace
}  // namespace vidadi
