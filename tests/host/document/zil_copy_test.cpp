// Copying objects between documents and reading stream objects.
#include <gtest/gtest.h>

#include <string>

#include "host/document/model/model_document.h"
#include "host/document/model/model_ops.h"
#include "host/document/objects/zil_ops.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/host_stream.h"
#include "tests/host/document/sample_pdfs.h"

namespace verdant {
namespace {

SXAtom A(const char* name) { return InternAtom(name); }

// Answers entry 0 of the first page's annotation list. The page is released before the return, so
// the handle depends on the document alone and callers use it only while that document is open.
ZilObj FirstAnnot(PDDoc doc) {
  const PDPage page = pdmodel::AcquirePage(doc, 0);
  const ZilObj annot = zil::ArrayGet(zil::DictGet(pdmodel::PageObject(page), A("Annots")), 0);
  pdmodel::ReleasePage(page);
  return annot;
}

TEST(ZilCopy, AnAnnotationCopiedOutLivesOnAfterItsFileCloses) {
  testing::SamplePdfs files;
  const PDDoc source = OpenDocument(files.WithPages(2));
  const ZilDoc target = zil::NewDoc(0);
  const ZilObj annot = FirstAnnot(source);

  // With true the copy becomes an indirect object of the target, as checked below; the sharing
  // test passes false and gets a direct one. The source is closed right after this, so all later
  // reads, the stream data included, must be served by the target.
  const ZilObj copy = zil::CopyObject(annot, target, true);
  pdmodel::CloseDoc(source);

  EXPECT_EQ(zil::DocOfObject(copy), target);
  EXPECT_TRUE(zil::IsIndirect(copy));
  EXPECT_EQ(zil::NameValue(zil::DictGet(copy, A("Subtype"))), A("Square"));
  // The page it pointed at is not dragged along.
  EXPECT_EQ(zil::ObjectType(zil::DictGet(copy, A("P"))), kZilNull);
  const ZilObj appearance = zil::DictGet(zil::DictGet(copy, A("AP")), A("N"));
  const SXStream stream = zil::OpenStream(appearance, kZilStreamDecoded);
  // The buffer is cut to the number of bytes actually read, so the comparison checks the length as
  // well as the content. Data longer than 64 bytes would need a larger buffer.
  std::string data(64, '\0');
  data.resize(StreamOf(stream).Read(data.data(), data.size()));
  CloseStream(stream);
  EXPECT_EQ(data, testing::SamplePdfs::kAppearanceData);
  zil::CloseDoc(target);
}

// The holder names one indirect dictionary twice, and that dictionary names itself. Copying has to
// end despite the cycle and must make one copy of the dictionary, not one for each mention.
TEST(ZilCopy, CopiesKeepDirectnessAndSharing) {
  const ZilDoc source = zil::NewDoc(0);
  const ZilDoc target = zil::NewDoc(0);
  const ZilObj shared = zil::NewDict(source, true, 0);
  const ZilObj holder = zil::NewArray(source, false, 2);
  zil::ArrayPut(holder, 0, shared);
  zil::ArrayPut(holder, 1, shared);
  zil::DictPut(shared, A("Self"), shared);  // a cycle through an indirect object

  const ZilObj copy = zil::CopyObject(holder, target, false);
  EXPECT_FALSE(zil::IsIndirect(copy));
  // ObjectsEqual compares content, across documents too, while CompareObjects answers 0 for the
  // same object. The checks below need the second: both entries and the entry Self must lead to
  // one and the same copy.
  EXPECT_TRUE(zil::ObjectsEqual(copy, holder));
  const ZilObj first = zil::ArrayGet(copy, 0);
  EXPECT_EQ(zil::DocOfObject(first), target);
  EXPECT_EQ(zil::CompareObjects(first, zil::ArrayGet(copy, 1)), 0);
  EXPECT_EQ(zil::CompareObjects(first, zil::DictGet(first, A("Self"))), 0);

  // Within one document a shallow copy keeps referring to the same objects.
  const ZilObj local = zil::CopyObject(holder, source, false);
  // The holder itself is a new array even within its own document; only what it refers to stays
  // shared.
  EXPECT_NE(zil::CompareObjects(local, holder), 0);
  EXPECT_EQ(zil::CompareObjects(zil::ArrayGet(local, 0), shared), 0);
  zil::CloseDoc(source);
  zil::CloseDoc(target);
}

TEST(ZilStreams, ModesAndRefusals) {
  testing::SamplePdfs files;
  const PDDoc doc = OpenDocument(files.WithPages(1));
  const ZilObj annot = FirstAnnot(doc);
  const ZilObj appearance = zil::DictGet(zil::DictGet(annot, A("AP")), A("N"));
  for (const std::int32_t mode : {kZilStreamRaw, kZilStreamGeneral, kZilStreamDecoded}) {
    const SXStream stream = zil::OpenStream(appearance, mode);
    EXPECT_GT(StreamOf(stream).Length(), 0);
    CloseStream(stream);
  }
  // Refusals come for two reasons: first a mode other than the three above, then an object that is
  // a dictionary without stream data.
  EXPECT_THROW(zil::OpenStream(appearance, 7), HostError);
  EXPECT_THROW(zil::OpenStream(annot, kZilStreamDecoded), HostError);
  pdmodel::CloseDoc(doc);
}

}  // namespace
}  // namespace verdant
