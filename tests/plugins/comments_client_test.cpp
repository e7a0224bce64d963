// A second plug-in, loaded by the host's loader next to the comments
// plug-in, registers a driver through "COMMENTS", is told of an import of
// its kind of annotation, and removes its driver when it unloads.
#include <gtest/gtest.h>

#include <filesystem>
#include "model/handlers/annot_drivers.h"

#include "core/host/host_tables.h"
#include "core/host/resource_context.h"
#include "core/script/qs_object_ref.h"
#include "core/script/qs_val.h"
#include "core/text/scoped_pd_page.h"
#include "host/document/model/model_document.h"
#include "host/runtime/core/plugin_loader.h"
#include "script/dialogs/resource_context_lookup.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

// Loads the client library into a live host and follows one annotation through it: the test builds
// a Square whose ExData names the client's subtype, calls the Square handler's CanImport, and
// reads the result back from the annotation's dictionary. While the client is loaded, a helper
// also checks how a dialog's monitor object selects a resource file.
SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

/// A script dialog whose monitor names the second plug-in uses its resource
/// file; one naming no loaded plug-in, or no text, uses the plug-in's own.
void ExpectDialogsFindItsResources() {
  const std::filesystem::path folder = verdant::testing::BuildFolder() / "share" / "commentsclient";
  std::error_code ignored;
  // True only when this call created the folder, so the cleanup at the end spares one that was
  // already there.
  const bool made = std::filesystem::create_directories(folder, ignored);
  const QSObjectRef engine = QSObjectRef::NewContext();
  const auto monitor = [&](const char* text) {
    CQS::Val value(engine.engine());
    // The scripts passed in wrap their object literal in parentheses; a bare brace would open a
    // block instead of an expression.
    EXPECT_TRUE(
        gHost.qshft->RunScript(engine.engine(), text, "t.js", 1, nullptr, nullptr, value.handle()));
    return value.GetObject();
  };
  const std::int16_t file =
      FindExtensionResourceContext(monitor("({resourceContext: 'CommentsClient'})").get());
  EXPECT_NE(file, 0);
  // Nonzero alone would not show whose file was found, so the plug-in's own is ruled out too.
  EXPECT_NE(file, PluginResourceFile());
  EXPECT_EQ(FindExtensionResourceContext(monitor("({resourceContext: 'Nobody'})").get()), 0);
  EXPECT_EQ(FindExtensionResourceContext(monitor("({resourceContext: 7})").get()), 0);
  EXPECT_EQ(FindExtensionResourceContext(monitor("({})").get()), 0);
  if (made) std::filesystem::remove_all(folder, ignored);
}

TEST(SecondPlugin, ReachesCommentsThroughTheExportedTable) {
  verdant::testing::LiveHost();
  verdant::PluginLoader client = verdant::PluginLoader::FromFile(COMMENTS_CLIENT_PATH);
  ASSERT_TRUE(client.Load()) << client.failure();
  EXPECT_EQ(client.name(), "CommentsClient");
  ASSERT_NE(FindAnnotDriver(A("ClientData")), nullptr);
  ExpectDialogsFindItsResources();

  verdant::testing::SamplePdfs samples;
  const PDDoc doc = verdant::OpenDocument(samples.WithPages(1));
  {
    // The inner scope ends the page's hold before CloseDoc runs.
    const ScopedPDPage page(gHost.pdModel->AcquirePage(doc, 0));
    const FixedRect rect{Fixed::FromInt(1), Fixed::FromInt(9), Fixed::FromInt(9),
                         Fixed::FromInt(1)};
    const PDAnnot incoming = gHost.pdModel->CreateAnnot(page.get(), A("Square"), &rect);
    const ZilDoc zil = gHost.pdModel->ZilDocOfDoc(doc);
    const ZilObj exData = gHost.zil->NewDict(zil, false, 2);
    // The annotation itself is a Square; this name inside ExData is what matches the subtype the
    // driver was registered for.
    gHost.zil->DictPut(exData, A("Subtype"), gHost.zil->NewName(zil, false, A("ClientData")));
    gHost.zil->DictPut(exData, A("Level"), gHost.zil->NewInteger(zil, false, 3));
    const ZilObj dict = gHost.pdModel->AnnotObject(incoming);
    gHost.zil->DictPut(dict, A("ExData"), exData);

    PDAnnotHandlerRec* rec = gHost.pdModel->AnnotHandlerOfType(A("Square"));
    // The driver's OnImport must have run by the time CanImport returns, as the copy is read
    // straight after it.
    ASSERT_TRUE(rec->CanImport(rec, doc, page.get(), incoming));
    const ZilObj copy = gHost.zil->DictGet(dict, A("ClientCopy"));
    ASSERT_EQ(gHost.zil->ObjectType(copy), kZilDict);
    EXPECT_EQ(gHost.zil->NameValue(gHost.zil->DictGet(copy, A("Subtype"))), A("ClientData"));
    // Level goes in as the integer 3 and must still be 3 after both conversions, which the Subtype
    // alone would not show.
    EXPECT_EQ(gHost.zil->IntegerValue(gHost.zil->DictGet(copy, A("Level"))), 3);
  }
  gHost.pdModel->CloseDoc(doc);

  ASSERT_TRUE(client.Unload()) << client.failure();
  EXPECT_EQ(FindAnnotDriver(A("ClientData")), nullptr);
}

}  // namespace
}  // namespace vidadi
