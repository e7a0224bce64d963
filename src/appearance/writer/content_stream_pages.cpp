// Writing to pages: the writer's output appended to a page's contents, and
// a page made from a form.
#include "appearance/writer/content_stream_writer.h"
#include "appearance/writer/image_xobjects.h"
#include "appearance/writer/page_from_form.h"
#include "core/files/owned_host_stream.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"
#include "core/text/scoped_pd_page.h"

namespace vidadi {
namespace {

const ZilTable& Zil() { return *gHost.zil.table; }

}  // namespace

void CContentStreamWriter::WritePageContents(PDPage page) const {
  const ZilDoc doc = gHost.pdModel->ZilDocOfDoc(gHost.pdModel->DocOfPage(page));
  const ZilObj stream = FinishStream(doc);
  // Checked before the page is changed, so a result that is no stream leaves it as it was.
  if (Zil().ObjectType(stream) != kZilStream) return;
  const ZilObj dict = gHost.pdModel->PageObject(page);
  // The new stream's resource names are looked up in the page's resources, so they have to be
  // entered there.
  BuildResourceDict(doc, GetZilDictEntry(dict, pdf_names::gResources.Get()));
  const ZilObj contents = Zil().DictGet(dict, pdf_names::gContents.Get());
  // In each case the new stream comes last and so paints over what the page already shows. An
  // array grows in place; a single stream moves into a new array of two.
  switch (Zil().ObjectType(contents)) {
    case kZilNull:
      gHost.pdModel->SetPageContents(page, stream);
      break;
    case kZilArray:
      Zil().ArrayPut(contents, Zil().ElementCount(contents), stream);
      break;
    default: {
      const ZilObj both = Zil().NewArray(doc, false, 2);
      Zil().ArrayPut(both, 0, contents);
      Zil().ArrayPut(both, 1, stream);
      Zil().DictPut(dict, pdf_names::gContents.Get(), both);
      break;
    }
  }
  gHost.pdModel->NotifyPageContentsChanged(page);
}

PDPage NewPageFromForm(PDDoc doc, std::int32_t index, ZilObj form) {
  FixedRect box{};
  ReadRectEntry(form, pdf_names::gBBox.Get(), box);
  // Puts the corners in order whichever way the form gives them: left 100 and right 0 become left
  // 0 and right 100.
  const FixedRect mediaBox{std::min(box.left, box.right), std::max(box.top, box.bottom),
                           std::max(box.left, box.right), std::min(box.top, box.bottom)};
  ScopedPDPage page(gHost.pdModel->NewPage(doc, index, &mediaBox));
  if (page.get() == nullptr) return nullptr;
  const ZilDoc target = gHost.pdModel->ZilDocOfDoc(doc);
  const ZilObj dict = gHost.pdModel->PageObject(page.get());
  {
    // The data is decoded and compressed anew, so the form's own filters need not be carried over
    // to the page.
    const CHostStream data(Zil().OpenStream(form, kZilStreamDecoded));
    gHost.pdModel->SetPageContents(page.get(), NewFlateStream(target, data.get(), -1));
  }
  const ZilObj resources = Zil().DictGet(form, pdf_names::gResources.Get());
  // The form may belong to another document, so its resources are copied into the target.
  if (Zil().ObjectType(resources) != kZilNull)
    Zil().DictPut(dict, pdf_names::gResources.Get(), Zil().CopyObject(resources, target, true));
  gHost.pdModel->NotifyPageContentsChanged(page.get());
  PDPage made = page.get();
  // The caller thus receives a reference of its own, which it has to release.
  gHost.pdModel->AddPageRef(made);  // the holder gives its own reference back
  return made;
}

}  // namespace vidadi
