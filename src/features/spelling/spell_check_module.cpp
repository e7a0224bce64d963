#include "features/spelling/spell_check_module.h"

#include <cstring>

#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/review/comment_access.h"
#include "core/text/host_text.h"
#include "core/text/scoped_pd_page.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "features/spelling/spell_check_data.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "spell_table.h"

namespace vidadi {

namespace {

constexpr std::uint32_t kReadOnlyFlag = 0x40;

CSpellCheckModule* gModule = nullptr;

SpellCheckData& DataOf(SpellClient* client) {
  return *static_cast<SpellCheckData*>(client->clientData);
}

void DropOffered(SpellClient* client) {
  if (client->text != nullptr) gHost.sxExtra->DestroyText(client->text);
  client->text = nullptr;
}

/// Comments of the client's document may be changed.
bool CanCheckEdits(SpellClient* client) {
  if (client->doc == nullptr) return false;
  const PDDoc doc = gHost.verdView->PDDocOfDoc(client->doc);
  return doc != nullptr &&
         gHost.pdModel->CheckDocPermission(doc, kPDPermAnnots, kPDPermModify, 0) == kPDPermGranted;
}

/// A comment of ours, shown, not locked, that the review lets us change.
bool CanCheckAnnot(SpellClient* client, CPDAnnot* annot) {
  if (annot == nullptr || !annot->IsHandledType()) return false;
  const std::uint32_t flags = gHost.pdModel->AnnotFlags(annot->GetAnnotHandle());
  if ((flags & (kPDAnnotHidden | kReadOnlyFlag)) != 0) return false;
  const CVXCommentAccess* collab = CVXCommentAccess::Get();
  return collab != nullptr &&
         collab->CanPerformOperationOnAnnot(gHost.verdView->PDDocOfDoc(client->doc),
                                            AnnotOperation::kModify, annot);
}

/// Offers the comment's text; false when it has none.
bool OfferText(SpellClient* client, CPDAnnot& annot) {
  CHostText text;
  annot.GetTextProperty(property_names::gContents.Get(), text);
  if (text.IsEmpty()) return false;
  client->text = text.release();
  return true;
}

// ---- the selected comment ----

bool SelectedCommentBegin(SpellClient* client) {
  // A spelling callback answers; false means nothing to check.
  return Guarded(false, WarnOnError("check the spelling of the selected comment", ""), [client] {
    SpellCheckData& data = DataOf(client);
    data.SetAnnot(nullptr);
    data.offered = false;
    if (!CanCheckEdits(client)) return false;
    if (gHost.verdView->AnnotSelectionCount(client->doc) != 1) return false;
    CPDAnnotFactory* factory = AnnotFactory();
    if (factory == nullptr) return false;
    CPDAnnot* annot =
        factory->FindOrCreateAnnot(kNoPageHint, gHost.verdView->AnnotSelectionAt(client->doc, 0));
    data.SetAnnot(annot);
    return CanCheckAnnot(client, annot);
  });
}

bool SelectedCommentNextText(SpellClient* client) {
  DropOffered(client);
  SpellCheckData& data = DataOf(client);
  if (client->offersNothing || data.current() == nullptr || data.offered) return false;
  data.offered = true;  // one comment, one text
  return Guarded(
      false,
      [&](std::int32_t) {
        DropOffered(client);
        data.SetAnnot(nullptr);
      },
      [&] { return OfferText(client, *data.current()); });
}

// ---- every comment ----

bool AllCommentsBegin(SpellClient* client) {
  // A spelling callback answers; false means nothing to check.
  return Guarded(false, WarnOnError("check the spelling of the comments", ""), [client] {
    if (client->doc == nullptr) return false;
    const PDDoc doc = gHost.verdView->PDDocOfDoc(client->doc);
    return doc != nullptr &&
           gHost.zil->ObjectType(gHost.zil->DocRoot(gHost.pdModel->ZilDocOfDoc(doc))) != kZilNull &&
           CanCheckEdits(client);
  });
}

bool AllCommentsNextText(SpellClient* client) {
  DropOffered(client);
  // A spelling callback answers; false ends the check at this comment.
  return Guarded(false, WarnOnError("check the spelling of the next comment", ""), [client] {
    if (!CanCheckEdits(client)) return false;
    SpellCheckData& data = DataOf(client);
    const PDDoc doc = gHost.verdView->PDDocOfDoc(client->doc);
    if (client->page < 0 || client->page >= gHost.pdModel->PageCount(doc)) return false;
    const ScopedPDPage page(gHost.pdModel->AcquirePage(doc, client->page));
    if ((client->flags & kSpellFreshStart) != 0 || data.pageIndex() != client->page) {
      data.Reset();
      data.SetPageIndex(client->page);
    }
    client->flags &= static_cast<std::uint16_t>(~kSpellFreshStart);
    while (CPDAnnot* annot = data.NextAnnot(page.get())) {
      if (!CanCheckAnnot(client, annot)) continue;
      // A comment whose text cannot be offered is skipped; the check goes on.
      const bool offered = Guarded(false, WarnOnError("offer a comment's text for spelling", ""),
                                   [&] { return OfferText(client, *annot); });
      if (!offered) continue;
      data.SetAnnot(annot);
      return true;
    }
    data.SetAnnot(nullptr);
    return false;
  });
}

// ---- both ----

bool SpellReleaseText(SpellClient* client) {
  DropOffered(client);
  return true;
}

bool SpellApplyChange(SpellClient* client) { return DataOf(client).ApplyChange(); }

struct ClientKind {
  std::uint16_t flags;
  StringId name;
  SpellBeginProc begin;
  SpellNextTextProc nextText;
};

constexpr ClientKind kClientKinds[] = {
    {0, IDS_SPELLCHECK_ANNOT, &SelectedCommentBegin, &SelectedCommentNextText},
    {kSpellClientAllComments, IDS_SPELLCHECK_ALLVIDADI, &AllCommentsBegin, &AllCommentsNextText},
};

}  // namespace

struct CSpellCheckModule::Client {
  SpellClient record{};
  std::unique_ptr<SpellCheckData> data;
};

CSpellCheckModule::CSpellCheckModule() = default;

CSpellCheckModule::~CSpellCheckModule() { Term(); }

bool CSpellCheckModule::Init() {
  table_ = reinterpret_cast<const SpellTable*>(
      gHost.core->ImportTable(host_names::gSpell.Get(), kSpellVersion));
  if (table_ == nullptr) return true;  // no spell checker: nothing to offer
  for (const ClientKind& kind : kClientKinds) {
    auto client = std::make_unique<Client>();
    SpellClient& record = client->record;
    record.size = sizeof(SpellClient);
    record.flags = kind.flags;
    CopyLocalizedString(kind.name, record.name, sizeof record.name);
    record.begin = kind.begin;
    record.nextText = kind.nextText;
    record.releaseText = &SpellReleaseText;
    record.change = &SpellApplyChange;
    record.displayName = CHostText(kind.name).release();
    client->data = std::make_unique<SpellCheckData>(record);
    record.clientData = client->data.get();
    // A client that cannot register is not kept: its text is freed below.
    if (Guarded(false, WarnOnError("register a spelling client", ""),
                [&] { return table_->RegisterClient(&record); })) {
      clients_.push_back(std::move(client));
    } else {
      gHost.sxExtra->DestroyText(record.displayName);
    }
  }
  return true;
}

bool CSpellCheckModule::Term() {
  for (const std::unique_ptr<Client>& client : clients_) {
    // At shutdown the log is the one place left to say it; the rest goes with the plug-in.
    Guarded(false, WarnOnError("unregister a spelling client", ""), [&] {
      table_->UnregisterClient(&client->record);
      return true;
    });
    DropOffered(&client->record);
    gHost.sxExtra->DestroyText(client->record.displayName);
  }
  clients_.clear();
  return true;
}

bool CreateSpellCheckModule() {
  if (gModule == nullptr) gModule = new CSpellCheckModule();
  return true;
}

bool DestroySpellCheckModule() {
  delete gModule;
  gModule = nullptr;
  return true;
}

}  // namespace vidadi
