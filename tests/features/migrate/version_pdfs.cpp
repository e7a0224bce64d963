/*
 * Generates test documents of random words and records where each word lands on the page, so that
 * tests can compare what the program finds with known positions. Prose makes the paragraphs from a
 * seed, and Edited derives a later version in which surviving words keep their ids. WritePdf then
 * lays the paragraphs out line by line, fills placed_ and byId_ as it goes, and adds a structure
 * tree if `tagged` is set. Find looks words up in what the last WritePdf recorded, so it has
 * nothing to return before that.
 */
#include "tests/features/migrate/version_pdfs.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <array>
#include <random>
#include <sstream>

namespace vidadi::testing {

namespace {

constexpr double kFontSize = 11;
constexpr double kLeading = 15;
constexpr double kLeft = 72;
constexpr double kTop = 740;
constexpr double kBottom = 60;
// Lines start at 72 and so reach 532 at most. Down the page, 46 lines fit if no paragraph gap
// falls between them, from 740 to 65.
constexpr double kLineWidth = 460;
// Paragraphs from Prose have at most 90 words, so offsets from here on can't meet those of
// original words.
constexpr int kInsertedOffset = 100000;

// Lowercase letters only: WordWidth has a width for each of them, and WritePdf can put the words
// into a PDF string without escaping.
const std::array<const char*, 64> kVocabulary = {
    "the",      "of",      "and",       "a",        "to",        "in",     "is",      "that",
    "river",    "stone",   "garden",    "window",   "measure",   "letter", "harbour", "silver",
    "morning",  "lantern", "orchard",   "quarrel",  "whisper",   "meadow", "ledger",  "compass",
    "timber",   "furnace", "pilgrim",   "thunder",  "velvet",    "anchor", "bramble", "cinder",
    "dormant",  "ember",   "fathom",    "glacier",  "hollow",    "ivory",  "juniper", "kestrel",
    "lattice",  "marrow",  "nettle",    "obsidian", "parchment", "quiver", "rampart", "saffron",
    "tapestry", "umber",   "vestibule", "wicker",   "yarrow",    "zephyr", "almanac", "bastion",
    "citadel",  "dialect", "estuary",   "fresco",   "gazette",   "heron",  "isthmus", "jasper"};

/// Helvetica's widths of the lowercase letters, in thousandths of the size.
double WordWidth(const std::string& word) {
  // Indexed by letter, with any other character counted as 556. For "the" that is 278 + 556 + 556
  // = 1390, or 15.29 points at size 11.
  static constexpr std::array<int, 26> kWidths = {556, 556, 500, 556, 556, 278, 556, 556, 222,
                                                  222, 500, 222, 833, 556, 556, 556, 556, 333,
                                                  500, 278, 556, 500, 722, 500, 500, 500};
  double width = 0;
  for (char c : word)
    width += c >= 'a' && c <= 'z' ? kWidths[static_cast<std::size_t>(c - 'a')] : 556;
  return width * kFontSize / 1000;
}

constexpr double kSpaceWidth = 278 * kFontSize / 1000;

std::vector<std::string> Words(std::mt19937& random, int count) {
  std::uniform_int_distribution<std::size_t> pick(0, kVocabulary.size() - 1);
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) words.emplace_back(kVocabulary[pick(random)]);
  return words;
}

}  // namespace

VersionText VersionText::Prose(int paragraphs, std::uint32_t seed) {
  // One generator gives both lengths and words, so the order of the draws is part of the result. A
  // seed repeats the same text, though another standard library may map it to different words.
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> length(40, 90);
  VersionText text;
  for (int p = 0; p < paragraphs; ++p) {
    Paragraph paragraph;
    paragraph.id = p;
    paragraph.words = Words(random, length(random));
    for (int i = 0; i < static_cast<int>(paragraph.words.size()); ++i)
      paragraph.offsets.push_back(i);
    text.paragraphs.push_back(std::move(paragraph));
  }
  return text;
}

// `every` must not be zero, as it is the divisor below. With 4, paragraphs 4, 8, 12 and so on get
// a new one before them, 5, 9, 13 are dropped, and 2, 6, 10 gain seven words.
VersionText VersionText::Edited(int every, std::uint32_t seed) const {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> length(30, 70);
  VersionText edited;
  // Far above the ids that Prose hands out, so an added paragraph isn't taken for an old one.
  int nextId = 1000000;
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    const Paragraph& old = paragraphs[i];
    if (i % static_cast<std::size_t>(every) == 0 && i > 0) {
      Paragraph added;
      added.id = nextId++;
      added.words = Words(random, length(random));
      for (int k = 0; k < static_cast<int>(added.words.size()); ++k) added.offsets.push_back(k);
      edited.paragraphs.push_back(std::move(added));
    }
    if (i % static_cast<std::size_t>(every) == 1 && i > 1) continue;  // removed
    Paragraph kept = old;
    if (i % static_cast<std::size_t>(every) == 2) {
      const std::vector<std::string> inserted = Words(random, 7);
      // Taken once, before the insertion changes the size, because words and offsets must be split
      // at the same place to stay parallel. A 40-word paragraph gets offsets 0 to 19, then 100000
      // to 100006, then 20 to 39.
      const std::size_t middle = kept.words.size() / 2;
      kept.words.insert(kept.words.begin() + static_cast<std::ptrdiff_t>(middle), inserted.begin(),
                        inserted.end());
      std::vector<int> offsets;
      for (int k = 0; k < 7; ++k) offsets.push_back(kInsertedOffset + k);
      kept.offsets.insert(kept.offsets.begin() + static_cast<std::ptrdiff_t>(middle),
                          offsets.begin(), offsets.end());
    }
    edited.paragraphs.push_back(std::move(kept));
  }
  return edited;
}

void VersionText::WritePdf(const std::string& path) {
  placed_.clear();
  byId_.clear();
  QPDF pdf;
  pdf.emptyPDF();
  QPDFObjectHandle font = pdf.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
  std::ostringstream content;
  int page = 0;
  int indexOnPage = 0;
  double y = kTop;
  // Tagging: the page being written, its marked content's elements by id,
  // the paragraph's element and whether its marked content is open.
  QPDFObjectHandle object =
      pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>"));
  // Holds the elements of the current page only, and an element's position in it is its marked
  // content id.
  QPDFObjectHandle parents = QPDFObjectHandle::newArray();
  QPDFObjectHandle parentNums = QPDFObjectHandle::newArray();
  QPDFObjectHandle elements = QPDFObjectHandle::newArray();
  QPDFObjectHandle element;
  bool marking = false;
  const auto endMark = [&] {
    if (!marking) return;
    content << "EMC\n";
    marking = false;
  };
  // Called for each line but does nothing while a mark is open, so a paragraph gets one mark for
  // each page it touches. One that runs from page 0 to page 1 has two kids in its element.
  const auto beginMark = [&] {
    if (!tagged || marking) return;
    const int mcid = parents.getArrayNItems();
    content << "/P <</MCID " << mcid << ">> BDC\n";
    element.getKey("/K").appendItem(
        QPDFObjectHandle::parse("<< /Type /MCR /MCID " + std::to_string(mcid) + " >>"));
    element.getKey("/K")
        .getArrayItem(element.getKey("/K").getArrayNItems() - 1)
        .replaceKey("/Pg", object);
    parents.appendItem(element);
    marking = true;
  };
  // The mark is closed first because it can't run on into another page's stream. The page number
  // serves as the key in the parent tree, which also leaves the keys in ascending order.
  const auto finishPage = [&] {
    endMark();
    if (tagged) {
      object.replaceKey("/StructParents", QPDFObjectHandle::newInteger(page));
      parentNums.appendItem(QPDFObjectHandle::newInteger(page));
      parentNums.appendItem(parents);
      // A new array and not a cleared one, since parentNums still holds the old one.
      parents = QPDFObjectHandle::newArray();
    }
    object.replaceKey("/Resources", QPDFObjectHandle::parse("<< /Font << >> >>"));
    object.getKey("/Resources").getKey("/Font").replaceKey("/F1", font);
    object.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content.str()));
    QPDFPageDocumentHelper(pdf).addPage(object, false);
    // The last call creates a page that is never added; nothing refers to it, so the writer leaves
    // it out.
    object = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>"));
    content.str({});
    ++page;
    indexOnPage = 0;
    y = kTop;
  };
  for (const Paragraph& paragraph : paragraphs) {
    if (tagged) {
      element =
          pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /StructElem /S /P /K [] >>"));
      elements.appendItem(element);
    }
    std::size_t at = 0;
    while (at < paragraph.words.size()) {
      // One line: as many words as fit.
      std::size_t end = at;
      double width = 0;
      while (end < paragraph.words.size()) {
        const double next = width + (end > at ? kSpaceWidth : 0) + WordWidth(paragraph.words[end]);
        // The test on `end > at` lets even an overlong word have a line to itself; without it the
        // loop would not advance.
        if (next > kLineWidth && end > at) break;
        width = next;
        ++end;
      }
      // Breaking only when another line is due avoids an empty last page. It has to come before
      // beginMark, so that the mark opens in the new page's stream.
      if (y < kBottom) finishPage();
      beginMark();
      std::string line;
      double x = kLeft;
      for (std::size_t k = at; k < end; ++k) {
        if (k > at) {
          line += ' ';
          x += kSpaceWidth;
        }
        line += paragraph.words[k];
        PlacedWord word{paragraph.words[k],
                        {paragraph.id, paragraph.offsets[k]},
                        page,
                        indexOnPage++,
                        x,
                        y - 2.5,
                        x + WordWidth(paragraph.words[k]),
                        y + 8};
        // The size before push_back is the index the word is about to get.
        byId_[word.id] = placed_.size();
        placed_.push_back(word);
        x += WordWidth(paragraph.words[k]);
      }
      // The whole line is one string, so the recorded positions hold because the font advances by
      // the same widths that WordWidth uses.
      content << "BT /F1 " << kFontSize << " Tf " << kLeft << ' ' << y << " Td (" << line
              << ") Tj ET\n";
      y -= kLeading;
      at = end;
    }
    endMark();
    y -= kLeading / 2;  // paragraph gap
  }
  // Writes out the page in progress, so even a text without paragraphs gives a PDF of one page.
  // Afterwards `page` is the number of pages.
  finishPage();
  pages_ = page;
  if (tagged) {
    QPDFObjectHandle root = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /StructTreeRoot /ParentTree << >> /ParentTreeNextKey 0 >>"));
    QPDFObjectHandle document =
        pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /StructElem /S /Document >>"));
    document.replaceKey("/P", root);
    document.replaceKey("/K", elements);
    // The parent links can be set only now, as the Document element didn't exist while the
    // paragraphs were being written.
    for (QPDFObjectHandle paragraphElement : elements.getArrayAsVector())
      paragraphElement.replaceKey("/P", document);
    root.replaceKey("/K", document);
    root.getKey("/ParentTree").replaceKey("/Nums", parentNums);
    root.replaceKey("/ParentTreeNextKey", QPDFObjectHandle::newInteger(page));
    pdf.getRoot().replaceKey("/StructTreeRoot", root);
    pdf.getRoot().replaceKey("/MarkInfo", QPDFObjectHandle::parse("<< /Marked true >>"));
  }
  // The hook sees the finished document, structure tree included, but what it moves is not
  // reflected in the positions already recorded.
  if (beforeWriting) beforeWriting(pdf);
  QPDFWriter writer(pdf, path.c_str());
  writer.write();
}

std::optional<PlacedWord> VersionText::Find(const WordId& id) const {
  const auto found = byId_.find(id);
  if (found == byId_.end()) return std::nullopt;
  return placed_[found->second];
}

}  // namespace vidadi::testing
