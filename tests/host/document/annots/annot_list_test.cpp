// Annotations put on and taken off page lists, with their notifications,
// and a document so changed saved cleanly.
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include "host/document/annots/annot_list_batch.h"
#include "host/document/model/model_document.h"
#include "host/document/objects/zil_ops.h"
#include "tests/host/document/annots/annot_test_support.h"
#include "tests/host/document/sample_pdfs.h"
#include "verd_files.h"

namespace verdant::testing {
namespace {

using N = VerdNotification;

TEST(AnnotList, AddingAndRemovingIsToldAndListed) {
  SamplePdfs files;
  OpenDoc open(files.WithPages(2));
  // Page numbers count from 0, so this is the second page. The sample's own square sits on page 0,
  // and the counts below rely on this page starting with an empty list.
  const PDPage page = open.page(1);
  // Removal notices are recorded from the start, so the exact list of four checked below also
  // shows that adding raises none of them.
  NoticeRecorder told({N::kAnnotWillBeAdded, N::kAnnotDidAdd, N::kAnnotWillBeRemoved});

  const FixedRect where = Rect(100, 200, 150, 260);
  const PDAnnot first = Model().CreateAnnot(page, Atom("Text"), &where);
  EXPECT_EQ(Model().PageAnnotCount(page), 0);  // made, not yet listed
  EXPECT_EQ(Model().AnnotIndexOnPage(page, first), -1);
  Model().AddAnnot(page, kPDAnnotAppend, first);
  // Creates and lists in one call, with the same pair of notices as AddAnnot. Place 0 puts it in
  // front, so first moves from 0 to 1.
  const PDAnnot second = Model().CreateAnnotOnPage(page, Atom("Square"), &where, 0);

  ASSERT_EQ(Model().PageAnnotCount(page), 2);
  EXPECT_EQ(Model().PageAnnotAt(page, 0), second);
  EXPECT_EQ(Model().AnnotIndexOnPage(page, first), 1);
  EXPECT_EQ(Model().VidadIubtype(first), Atom("Text"));
  // Listing also ties the annotation's dictionary to its page: its P entry leads back to page 1.
  EXPECT_EQ(Model().PageNumberOfObject(zil::DictGet(Model().AnnotObject(first), Atom("P"))), 1);
  EXPECT_EQ(told.Numbers(), (std::vector<N>{N::kAnnotWillBeAdded, N::kAnnotDidAdd,
                                            N::kAnnotWillBeAdded, N::kAnnotDidAdd}));
  // Notices 0 and 1 belong to first, 2 and 3 to second, so index 3 is the "did add" of the
  // insertion at place 0.
  EXPECT_EQ(told.notices[1].annot, first);
  EXPECT_EQ(told.notices[1].page, page);
  EXPECT_EQ(told.notices[1].pageNumber, 1);
  EXPECT_EQ(told.notices[3].annotIndex, 0);

  // One list at a time: the same annotation again, or on another page, is refused.
  EXPECT_EQ(ErrorOf([&] { Model().AddAnnot(page, 0, first); }).code(), kErrBadParameter);
  EXPECT_EQ(ErrorOf([&] { Model().AddAnnot(open.page(0), 0, first); }).code(), kErrBadParameter);

  // Emptied so that the removal's notice is the only one counted next.
  told.notices.clear();
  Model().RemoveAnnotAt(page, 1);
  ASSERT_EQ(told.notices.size(), 1u);
  EXPECT_EQ(told.notices[0].number, N::kAnnotWillBeRemoved);
  EXPECT_EQ(told.notices[0].annot, first);
  EXPECT_EQ(told.notices[0].annotIndex, 1);
  EXPECT_EQ(Model().PageAnnotCount(page), 1);
  EXPECT_TRUE(Model().AnnotIsValid(first));       // off the list, the dictionary stays
  Model().AddAnnot(page, kPDAnnotAppend, first);  // and may go back
  EXPECT_EQ(Model().AnnotIndexOnPage(page, first), 1);

  // With first put back the list holds two, so 0 and 1 are valid and -1 and 2 are the nearest
  // places outside it.
  for (const int bad : {-1, 2}) {
    EXPECT_EQ(ErrorOf([&] { Model().RemoveAnnotAt(page, bad); }).code(), kErrBadIndex);
    EXPECT_EQ(ErrorOf([&] { Model().PageAnnotAt(page, bad); }).code(), kErrBadIndex);
  }
  EXPECT_NE(Model().DocFlags(open.doc()) & kPDDocNeedsSave, 0u);
}

// A file may list one annotation twice on a page and again on another; each list must still find
// it, also after one listing is taken off.
TEST(AnnotList, FindsAnAnnotationAFileListsTwice) {
  SamplePdfs files;
  const std::string doubled = (files.folder() / "doubled.pdf").string();
  {
    // The inner block ends the writer and its document before the host opens the file they wrote.
    QPDF pdf;
    pdf.processFile(files.WithPages(2).c_str());
    std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
    QPDFObjectHandle square = pages[0].getKey("/Annots").getArrayItem(0);
    // Page 0 lists the square as [square, square] and page 1 as [square]. AddAnnot refuses to
    // build such lists, so the PDF library writes them directly.
    pages[0].replaceKey("/Annots", QPDFObjectHandle::newArray({square, square}));
    pages[1].replaceKey("/Annots", QPDFObjectHandle::newArray({square}));
    QPDFWriter writer(pdf, doubled.c_str());
    writer.write();
  }
  OpenDoc open(doubled);
  const PDAnnot square = Model().PageAnnotAt(open.page(0), 0);
  EXPECT_EQ(Model().AnnotIndexOnPage(open.page(0), square), 0);
  EXPECT_EQ(Model().AnnotIndexOnPage(open.page(1), square), 0);
  // Removing place 0 moves the second listing down into it, so the lookup must answer 0 again
  // rather than -1. Page 1 has its own listing and keeps it.
  Model().RemoveAnnotAt(open.page(0), 0);
  EXPECT_EQ(Model().AnnotIndexOnPage(open.page(0), square), 0);
  EXPECT_EQ(Model().AnnotIndexOnPage(open.page(1), square), 0);
  // This takes off the last listing on page 0, and only now does the lookup there give -1.
  Model().RemoveAnnotAt(open.page(0), 0);
  EXPECT_EQ(Model().AnnotIndexOnPage(open.page(0), square), -1);
}

TEST(AnnotList, RefusesWhatItCannotDo) {
  SamplePdfs files;
  OpenDoc one(files.WithPages(1));
  OpenDoc other(files.WithPages(1));
  const FixedRect where = Rect(0, 0, 10, 10);
  // Both documents come from the same one-page sample and the place asked for is valid, so the
  // owning document is what makes this annotation unacceptable to the other list.
  const PDAnnot foreign = Model().CreateAnnot(other.page(0), Atom("Text"), &where);
  const HostError error = ErrorOf([&] { Model().AddAnnot(one.page(0), 0, foreign); });
  EXPECT_EQ(error.code(), kErrBadParameter);
  // An annotation that is already listed gets the same code, so the detail text is needed to tell
  // which refusal this was.
  EXPECT_NE(error.detail().find("not of the document"), std::string::npos) << error.detail();
  EXPECT_EQ(ErrorOf([&] { Model().CreateAnnot(one.page(0), Atom("Text"), nullptr); }).code(),
            kErrBadParameter);
  EXPECT_EQ(ErrorOf([&] { Model().PageAnnotCount(nullptr); }).code(), kErrBadParameter);
}

TEST(AnnotList, NewAnnotationsSaveCleanly) {
  SamplePdfs files;
  const std::string saved = (files.folder() / "with-notes.pdf").string();
  {
    // The block closes the document and ends the recorder before the saved file is checked and
    // opened again.
    OpenDoc open(files.WithPages(3));
    for (int number = 0; number < 3; ++number) {
      // The offset makes each rectangle tell its page: number 2 gives left 20 and right 50, the
      // values read back from page 2 at the end.
      const FixedRect where = Rect(10 * number, 20, 10 * number + 30, 50);
      Model().CreateAnnotOnPage(open.page(number), Atom("Text"), &where, kPDAnnotAppend);
    }
    NoticeRecorder told({N::kDocWillSave, N::kDocDidSave});
    SaveDocument(open.doc(), saved);
    EXPECT_EQ(told.Numbers(), (std::vector<N>{N::kDocWillSave, N::kDocDidSave}));
  }
  std::string report;
  EXPECT_EQ(QpdfCheck(saved, &report), 0) << report;
  // The report is searched as well as the exit status, so that a warning fails the test with the
  // text that explains it.
  EXPECT_EQ(report.find("WARNING"), std::string::npos) << report;

  OpenDoc reread(saved);
  EXPECT_EQ(Model().PageAnnotCount(reread.page(0)), 2);  // the sample's square and the note
  EXPECT_EQ(Model().PageAnnotCount(reread.page(2)), 1);
  FixedRect rect{};
  Model().GetAnnotRect(Model().PageAnnotAt(reread.page(2), 0), &rect);
  EXPECT_EQ(rect, Rect(20, 20, 50, 50));
}

// Removals in a batch are listed at once as they happen, told with the places the lists give at
// that moment, and written to the pages' lists when the outermost batch ends.
TEST(AnnotList, ABatchListsItsEditsAtOnceAndWritesThemInOrder) {
  SamplePdfs files;
  const std::string saved = (files.folder() / "batched.pdf").string();
  {
    OpenDoc open(files.WithPages(2));
    const PDPage page = open.page(1);
    std::vector<PDAnnot> made;
    for (int i = 0; i < 5; ++i) {
      // Left edges run 0, 10, 20, 30, 40, which lets the saved file's entries be recognised by
      // their rectangles at the end.
      const FixedRect where = Rect(10 * i, 20, 10 * i + 8, 28);
      made.push_back(Model().CreateAnnotOnPage(page, Atom("Square"), &where, kPDAnnotAppend));
    }
    const PDAnnot sampleSquare = Model().PageAnnotAt(open.page(0), 0);
    // Made after the five additions, so it holds the batch's notices alone. Listening for one kind
    // per operation gives one notice per edit, five in all.
    NoticeRecorder told({N::kAnnotWillBeRemoved, N::kAnnotDidAdd});
    {
      const pdmodel::AnnotListBatch outer(open.doc());
      {
        const pdmodel::AnnotListBatch inner(open.doc());
        // Taking place 4 before place 0 leaves both numbers as they were in the full list. What
        // remains is made[1], made[2], made[3].
        Model().RemoveAnnotAt(page, 4);
        Model().RemoveAnnotAt(page, 0);
      }
      EXPECT_EQ(Model().PageAnnotCount(page), 3);
      EXPECT_EQ(Model().PageAnnotAt(page, 0), made[1]);
      EXPECT_EQ(Model().AnnotIndexOnPage(page, made[3]), 2);
      EXPECT_EQ(Model().AnnotIndexOnPage(page, made[4]), -1);
      // The list becomes made[1], made[0], made[2], made[3], so the next removal finds made[2] at
      // place 2 and leaves three entries.
      Model().AddAnnot(page, 1, made[0]);  // back, elsewhere
      EXPECT_EQ(Model().AnnotIndexOnPage(page, made[0]), 1);
      Model().RemoveAnnotAt(page, Model().AnnotIndexOnPage(page, made[2]));
      Model().RemoveAnnotAt(open.page(0), 0);  // a second page of the same batch
      EXPECT_EQ(Model().PageAnnotCount(open.page(0)), 0);
      for (const int bad : {-1, 3})
        EXPECT_EQ(ErrorOf([&] { Model().PageAnnotAt(page, bad); }).code(), kErrBadIndex);
    }
    ASSERT_EQ(told.notices.size(), 5u);
    const std::vector<std::pair<PDAnnot, std::int32_t>> expected{
        {made[4], 4}, {made[0], 0}, {made[0], 1}, {made[2], 2}, {sampleSquare, 0}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(told.notices[i].annot, expected[i].first) << i;
      EXPECT_EQ(told.notices[i].annotIndex, expected[i].second) << i;
    }
    EXPECT_EQ(told.notices[2].number, N::kAnnotDidAdd);
    SaveDocument(open.doc(), saved);
  }
  // The file has the lists as the batch left them.
  QPDF pdf;
  // Read with the PDF library instead of the host's model, so the arrays in the file are judged
  // and not the lists the model keeps.
  pdf.processFile(saved.c_str());
  std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
  EXPECT_EQ(pages[0].getKey("/Annots").getArrayNItems(), 0);
  QPDFObjectHandle list = pages[1].getKey("/Annots");
  ASSERT_EQ(list.getArrayNItems(), 3);
  std::vector<double> lefts;
  for (QPDFObjectHandle annot : list.aitems())
    lefts.push_back(annot.getKey("/Rect").getArrayItem(0).getNumericValue());
  // The entries are made[1], made[0], made[3], whose left edges are 10, 0 and 30.
  EXPECT_EQ(lefts, (std::vector<double>{10, 0, 30}));
}

// The table's batch, as a plug-in holds it: it nests with the host's own, the page's list is
// written when the last of them ends, and an end with none open is refused.
TEST(AnnotList, TheTablesBatchNestsAndRefusesAnEndTooMany) {
  SamplePdfs files;
  OpenDoc open(files.WithPages(2));
  const PDPage page = open.page(1);
  for (int i = 0; i < 3; ++i) {
    const FixedRect where = Rect(10 * i, 20, 10 * i + 8, 28);
    Model().CreateAnnotOnPage(page, Atom("Square"), &where, kPDAnnotAppend);
  }
  // Counts the Annots array in the page's dictionary itself. PageAnnotCount already shows pending
  // edits, so comparing the two reveals when the batch is written.
  const auto written = [&] {
    return zil::ElementCount(zil::DictGet(Model().PageObject(page), Atom("Annots")));
  };
  Model().BeginAnnotListBatch(open.doc());
  {
    // This batch ends at the closing brace while the table's is still open, so its end must not
    // write the list.
    const pdmodel::AnnotListBatch inner(open.doc());
    Model().RemoveAnnotAt(page, 2);
  }
  Model().RemoveAnnotAt(page, 0);
  EXPECT_EQ(Model().PageAnnotCount(page), 1);
  // Both removals are pending: the model counts 1 while the dictionary still has all 3.
  EXPECT_EQ(written(), 3);
  Model().EndAnnotListBatch(open.doc());
  EXPECT_EQ(written(), 1);
  EXPECT_EQ(ErrorOf([&] { Model().EndAnnotListBatch(open.doc()); }).code(), kErrBadParameter);
  EXPECT_EQ(ErrorOf([&] { Model().BeginAnnotListBatch(nullptr); }).code(), kErrBadParameter);
  EXPECT_EQ(written(), 1);
}

// Places of a long list are remembered; after edits in its middle every annotation is still
// found where the list has it.
TEST(AnnotList, FindsEachPlaceOfALongListAfterEdits) {
  SamplePdfs files;
  OpenDoc open(files.WithPages(2));
  const PDPage page = open.page(1);
  std::vector<PDAnnot> made;
  for (int i = 0; i < 40; ++i) {
    const FixedRect where = Rect(i, 20, i + 8, 28);
    made.push_back(Model().CreateAnnotOnPage(page, Atom("Square"), &where, kPDAnnotAppend));
  }
  // Takes the annotation at each place and asks for its place again. ASSERT_EQ leaves only the
  // lambda when it fails, so the test itself goes on.
  const auto everyOneFound = [&] {
    for (std::int32_t i = 0; i < Model().PageAnnotCount(page); ++i)
      ASSERT_EQ(Model().AnnotIndexOnPage(page, Model().PageAnnotAt(page, i)), i);
  };
  everyOneFound();
  Model().RemoveAnnotAt(page, 3);
  EXPECT_EQ(Model().AnnotIndexOnPage(page, made[3]), -1);
  everyOneFound();
  // Going back in front instead of at place 3 moves entries 0 to 2 up by one, so places remembered
  // earlier no longer hold for them.
  Model().AddAnnot(page, 0, made[3]);
  everyOneFound();
  {
    const pdmodel::AnnotListBatch batch(open.doc());
    // Within a batch the lookups must follow the edited list before it is written to the page.
    // Moving an entry from 10 to 1 shifts those between.
    const PDAnnot moved = Model().PageAnnotAt(page, 10);
    Model().RemoveAnnotAt(page, 10);
    everyOneFound();
    Model().AddAnnot(page, 1, moved);
    everyOneFound();
  }
  everyOneFound();
  EXPECT_EQ(Model().PageAnnotCount(page), 40);
}

}  // namespace
}  // namespace verdant::testing
