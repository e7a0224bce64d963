// A question about one entry of a comment that the library has not parsed is
// answered from the file's text, as the library would answer it, and leaves
// the comment unparsed; an object that changed is answered from memory.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "host/document/annots/annot_ops.h"
#include "host/document/model/model_document.h"
#include "host/document/model/model_ops.h"
#include "host/document/objects/low_level_document.h"
#include "host/document/objects/object_table_access.h"
#include "host/document/objects/raw_object_text.h"
#include "host/document/objects/zil_ops.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "pdmodel_table.h"
#include "tests/host/document/sample_pdfs.h"

namespace verdant {
namespace {

SXAtom A(const char* name) { return InternAtom(name); }

std::string Text(ZilObj string) {
  std::string bytes(zil::StringValue(string, nullptr, 0), '\0');
  zil::StringValue(string, bytes.data(), bytes.size());
  return bytes;
}

template <typename Body>
HostError ErrorOf(Body&& body) {
  try {
    body();
  } catch (const HostError& error) {
    return error;
  }
  ADD_FAILURE() << "no host error raised";
  return HostError(0, "");
}

TEST(UnparsedObjects, AnEntryReadsFromTheTextAsTheLibraryReadsIt) {
  // Each dictionary's entry /K, read from the text and by the library.
  const std::vector<std::string> dictionaries = {
      "<< /K /Square >>",
      "<</K/Na#6De#20x/Other 1>>",
      "<< /K (a (nested) one \\) with \\n, \\101\\7 and\\\r\nmore\r) >>",
      "<< /K <48 65 6c6C 6> >>",
      "<< /K -12 /L 3 >>",
      "<< /K 4. /M .5 >>",
      "<< /K +7 >>",
      "<< /K 12 0 R /L [1 2 R] >>",
      "<< /K true >>",
      "<< /K null >>",
      "<< /L << /K /Inner >> /M [/K /Arr] /N (/K) % /K /Comment\n /K /Outer >>",
      "<< /K /First /K /Last >>",
      "<< /N#4b /Escaped >>",
      "<< /L 1 >>",
      "<<>>",
  };
  QPDF pdf;
  pdf.emptyPDF();
  pdf.setSuppressWarnings(true);  // of the key given twice
  for (const std::string& text : dictionaries) {
    SCOPED_TRACE(text);
    const std::optional<std::string_view> entry = EntryText(text, "/K");
    ASSERT_TRUE(entry.has_value());
    QPDFObjectHandle expected = QPDFObjectHandle::parse(&pdf, text).getKey("/K");
    if (entry->empty()) {
      EXPECT_TRUE(expected.isNull());
      continue;
    }
    std::optional<QPDFObjectHandle> value = ValueOf(*entry, &pdf, false);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->unparseBinary(), expected.unparseBinary());
    EXPECT_EQ(value->getTypeCode(), expected.getTypeCode());
  }
  // Containers only when asked for; what is cut short or malformed goes to the library.
  EXPECT_FALSE(ValueOf("[1 2]", &pdf, false).has_value());
  EXPECT_EQ(ValueOf("[1 /A (b)]", &pdf, true)->unparse(), "[ 1 /A (b) ]");
  for (const char* broken : {"<< /K (open", "<< /K /A", "<< 5 /K >>", "<< /K >>", "[ /K"})
    EXPECT_FALSE(EntryText(broken, "/K").has_value()) << broken;
  EXPECT_FALSE(ValueOf("1 2", &pdf, false).has_value());
  EXPECT_FALSE(ValueOf("endobj", &pdf, false).has_value());
}

TEST(UnparsedObjects, MadeUpDictionariesReadAsTheLibraryReadsThem) {
  // Dictionaries of pieces that comments hold, in a fixed random order: whatever entry the
  // text answers is the library's. Keys are written plain and escaped, and asked for as read.
  const char* const keys[] = {"/A", "/B", "/C#41", "/Subtype", "/#42"};
  const char* const values[] = {
      "1",       "-2.5",           "+.5",
      "(x\\)y)", "(a\\\r\nb\rc)",  "(\\053\\9)",
      "<41 4>",  "[1 (a) /N [2]]", "<< /Z 1 /Y [3] >>",
      "3 0 R",   "true",           "null",
      "/Nm#20x", "% note\n/Q",     "()",
  };
  std::mt19937 random(47);
  QPDF pdf;
  pdf.emptyPDF();
  pdf.setSuppressWarnings(true);
  int answered = 0;
  for (int round = 0; round < 2000; ++round) {
    std::string text = "<<";
    const int entries = static_cast<int>(random() % 6);
    for (int i = 0; i < entries; ++i) {
      text += std::string(random() % 2 ? " " : "") + keys[random() % std::size(keys)];
      text += std::string(random() % 2 ? " " : "") + values[random() % std::size(values)];
    }
    text += ">>";
    SCOPED_TRACE(text);
    // A name run into what follows ("/B-2.5") leaves a key without a value: the library mends
    // that, so the text does not answer.
    const std::optional<std::vector<RawEntry>> read = EntriesOf(text);
    if (!read) continue;
    ++answered;
    QPDFObjectHandle parsed = QPDFObjectHandle::parse(&pdf, text);
    for (const char* key : {"/A", "/B", "/CA", "/Subtype"}) {
      const std::optional<std::string_view> entry = FindEntry(*read, key);
      ASSERT_TRUE(entry.has_value());
      QPDFObjectHandle expected = parsed.getKey(key);
      std::optional<QPDFObjectHandle> value =
          entry->empty() ? QPDFObjectHandle::newNull() : ValueOf(*entry, &pdf, true);
      ASSERT_TRUE(value.has_value()) << *entry;
      EXPECT_EQ(value->unparseBinary(), expected.unparseBinary()) << key;
    }
  }
  EXPECT_GT(answered, 1000);
}

TEST(UnparsedObjects, TheTextTellsTheKindOfAnObject) {
  struct Case {
    const char* text;
    bool inStream;
    std::optional<RawKind> kind;
  };
  const Case cases[] = {
      {" << /Type /Annot >>\nendobj", false, RawKind::kDictionary},
      {"<< /Length 3 >>\nstream\nabc", false, RawKind::kStream},
      {"<< /Length 3 >>", true, RawKind::kDictionary},
      {" 7\nendobj", false, RawKind::kOther},
      {"[1 2 3]", false, RawKind::kOther},
      {"<< /Type /Annot", false, std::nullopt},
      {")junk", false, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(KindOf(c.text, c.inStream), c.kind) << c.text;
  EXPECT_EQ(ValueAfterHeader("12 0 obj<</A 1>>", 12, 0), "<</A 1>>");
  EXPECT_FALSE(ValueAfterHeader("12 0 obj<</A 1>>", 13, 0).has_value());
  EXPECT_FALSE(ValueAfterHeader("12 0 objx", 12, 0).has_value());
}

constexpr int kComments = 300;

/// One page of comments with appearances and long texts, plus entries of its
/// list that are no comment: a reference to a stream, to a number, and to an
/// object the file lacks. Packed in object streams or as a plain table.
std::string Comments(const std::filesystem::path& folder, bool packed) {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFObjectHandle page =
      pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>"));
  page.replaceKey("/Contents", pdf.newStream("BT ET"));
  QPDFObjectHandle annots = QPDFObjectHandle::newArray();
  for (int i = 0; i < kComments; ++i) {
    QPDFObjectHandle appearance = pdf.newStream("0 0 1 rg 0 0 10 10 re f");
    QPDFObjectHandle comment = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Annot /Subtype /" + std::string(i % 2 ? "Square" : "Circle") + " /Rect [" +
        std::to_string(i) + " 10 " + std::to_string(i + 20) +
        " 20.5] /F 4 /BS << /W 1 >> /T (Reviewer " + std::to_string(i % 7) +
        ") /Contents <FEFF00430020> /RC (<body><p>comment \\(" + std::to_string(i) +
        "\\)</p></body>) >>"));
    comment.replaceKey("/AP", QPDFObjectHandle::newDictionary());
    comment.getKey("/AP").replaceKey("/N", appearance);
    comment.replaceKey("/P", page);
    annots.appendItem(comment);
  }
  annots.appendItem(pdf.newStream("no comment"));
  annots.appendItem(pdf.makeIndirectObject(QPDFObjectHandle::newInteger(7)));
  annots.appendItem(pdf.getObject(9999, 0));
  page.replaceKey("/Annots", annots);
  QPDFPageDocumentHelper(pdf).addPage(page, false);
  const std::string path = (folder / (packed ? "packed.pdf" : "table.pdf")).string();
  QPDFWriter writer(pdf, path.c_str());
  writer.setObjectStreamMode(packed ? qpdf_o_generate : qpdf_o_disable);
  writer.write();
  return path;
}

/// What a list of the page's comments reads of each, through the host's tables.
std::vector<std::string> Listing(PDPage page) {
  std::vector<std::string> rows;
  for (std::int32_t i = 0; i < pdmodel::PageAnnotCount(page); ++i) {
    const PDAnnot annot = pdmodel::PageAnnotAt(page, i);
    const ZilObj dict = pdmodel::AnnotObject(annot);
    FixedRect rect{};
    pdmodel::GetAnnotRect(annot, &rect);
    const ZilObj author = zil::DictGet(dict, A("T"));
    const ZilObj contents = zil::DictGet(dict, A("Contents"));
    rows.push_back(
        std::string(AtomText(pdmodel::AnnotSubtype(annot))) + " " +
        std::to_string(pdmodel::AnnotFlags(annot)) + " " + std::to_string(rect.left.ToDouble()) +
        "," + std::to_string(rect.top.ToDouble()) + " " + Text(author) + " " +
        std::to_string(Text(contents).size()) + (zil::DictHasKey(dict, A("AP")) ? " AP" : "") +
        (zil::DictHasKey(dict, A("Missing")) ? " ?" : ""));
  }
  return rows;
}

TEST(UnparsedObjects, ListingCommentsLeavesThemUnparsedAndReadsWhatTheLibraryReads) {
  testing::SamplePdfs files;
  for (const bool packed : {true, false}) {
    SCOPED_TRACE(packed ? "object streams" : "table");
    const std::string path = Comments(files.folder(), packed);
    const PDDoc doc = OpenDocument(path);
    LowLevelDocument& low = ModelDocumentOf(doc, "test").low();
    const PDPage page = pdmodel::AcquirePage(doc, 0);
    // The entries that are no comment are gone without the comments being parsed.
    EXPECT_EQ(pdmodel::PageAnnotCount(page), kComments);
    const std::vector<std::string> listed = Listing(page);
    // Taking up the page parses the object stream that holds it (the library's writer puts
    // comments beside it); every other comment stays unparsed.
    EXPECT_LT(ObjectsReadFromFile(low.pdf()).size(), packed ? kComments / 3u : 10u);
    ASSERT_EQ(listed.size(), static_cast<std::size_t>(kComments));
    EXPECT_EQ(listed[1], "Square 4 1.000000,20.500000 Reviewer 1 6 AP");

    // The same, with every object parsed by the library first.
    ResolveEveryObject(low.pdf());
    EXPECT_EQ(Listing(page), listed);
    pdmodel::ReleasePage(page);
    pdmodel::CloseDoc(doc);
  }
}

TEST(UnparsedObjects, AChangedOrDroppedCommentIsAnsweredFromMemoryAlsoAfterASave) {
  testing::SamplePdfs files;
  const std::string path = Comments(files.folder(), true);
  const PDDoc doc = OpenDocument(path);
  const PDPage page = pdmodel::AcquirePage(doc, 0);
  const ZilObj first = pdmodel::AnnotObject(pdmodel::PageAnnotAt(page, 0));
  const ZilObj second = pdmodel::AnnotObject(pdmodel::PageAnnotAt(page, 1));
  zil::DictPut(first, A("T"), zil::NewString(pdmodel::ZilDocOfDoc(doc), false, "Someone else", 12));
  SaveDocument(doc, (files.folder() / "saved.pdf").string());
  // The library's copy of the changed comment, not the file it was first read from.
  EXPECT_EQ(Text(zil::DictGet(first, A("T"))), "Someone else");
  const PDAnnot dropped = pdmodel::AnnotFromObject(second);
  zil::DestroyObject(second);
  EXPECT_FALSE(pdmodel::AnnotIsValid(dropped));
  EXPECT_TRUE(pdmodel::AnnotIsValid(pdmodel::AnnotFromObject(first)));
  EXPECT_EQ(ErrorOf([&] { zil::DictGet(second, A("T")); }).code(), kErrBadParameter);
  pdmodel::ReleasePage(page);
  pdmodel::CloseDoc(doc);
}

}  // namespace
}  // namespace verdant
