// What the rows of the comments list show, and editing a comment's text
// in its row.
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/agg/agg.h"
#include "core/color/color_value_ops.h"
#include "core/dates/date_formatting.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/icons/state_icons.h"
#include "core/objects/pdf_names.h"
#include "core/text/string_resources.h"
#include "model/pd_annot.h"
#include "model/pd_annot_ref.h"
#include "model/props/property_names.h"
#include "model/states/state_replies.h"
#include "panel/annot_panel.h"
#include "panel/panel_items.h"
#include "panel/panel_text.h"
#include "review/collab/collab_mgr.h"
#include "ui/menus/viewer_documents.h"

namespace vidadi {

namespace {

const VerdViewUserInterfaceTable& UI() { return *gHost.verdViewUI.table; }

constexpr std::int32_t kRowCollapsed = 44;
constexpr std::int32_t kRowExpanded = 88;
constexpr std::int32_t kRowHeader = 26;
/// Subjects and authors longer than this are cut, with a mark.
constexpr std::size_t kShortTextLimit = 27;
/// The annotation flag that keeps a comment's text from being changed.
constexpr std::int32_t kLockedContentsFlag = 0x200;
// A reference to the shared cached atom, not a copy, so FlagsOf looks the key up through the same
// cache as other users of it.
CachedAtom& gFlagsKey = pdf_names::gF;
constexpr std::int32_t kPrintFlag = 0x4;
/// Rows of comments that do not print, and of those whose pop-up prints
/// otherwise than they do.
constexpr VerdItemColor kPrintsNotColor{0.45, 0.45, 0.45};
constexpr VerdItemColor kPrintsApartColor{0.6, 0.3, 0.0};

// Returns 0 when the entry is absent or not an integer, so a dictionary without flags reads as one
// with no bit set. ItemTextColor therefore treats a comment without flags as one that does not
// print.
std::int32_t FlagsOf(ZilObj dict) {
  const ZilObj flags = gHost.zil->DictGet(dict, gFlagsKey.Get());
  return gHost.zil->ObjectType(flags) == kZilInteger
             ? static_cast<std::int32_t>(gHost.zil->IntegerValue(flags))
             : 0;
}

constexpr const char* kReplyIcon = "C_ReplyDyn_Lg_N.bundle";
constexpr std::size_t kStringSize = 258;

std::string TextOf(CPDAnnot& annot, SXAtom key) {
  CHostText text;
  annot.GetTextProperty(key, text);
  return Utf8Of(text);
}

std::string Localized(StringId id) {
  // Zero-filled, so the buffer reads as an empty string even if nothing is copied into it.
  char buffer[kStringSize] = {};
  CopyLocalizedString(id, buffer, sizeof buffer);
  return buffer;
}

/// Cuts a text to the limit (counting characters, not bytes), with a mark.
std::string Shortened(const std::string& text) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // In UTF-8 each byte after a character's first has the form 10xxxxxx. Skipping those counts
    // characters, and it also means a cut can only fall on a character's first byte, never inside
    // one.
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
    // The count reaches 28 at the start of the 28th character, and the text is cut there: 27
    // characters stay and the mark follows them. A text of exactly 27 characters comes back whole.
    if (++characters > kShortTextLimit)
      return text.substr(0, at) + Localized(IDS_ANNOT_NOTE_CONTENTS_TOO_LONG_TOOLTIP);
  }
  return text;
}

/// A review's name, "Full Name <address>", that does not fit shows by its
/// name, as the pop-up's title does: cut, it would end inside the address.
std::string ShownAuthor(const std::string& author) {
  // Comparing with the shortened form is the test for "does not fit"; names that fit keep their
  // address. The result here can still be over the limit, so ItemText shortens it once more, while
  // StateRowText shows it uncut.
  if (Shortened(author) == author || !author.ends_with('>')) return author;
  // The last " <" is taken, so one that is part of the name itself does not end it early. With a
  // 40-character author and " <" at byte 12, the first 12 bytes are shown. At position 0 there
  // would be no name left, so the whole author is kept.
  const std::size_t open = author.rfind(" <");
  return open == std::string::npos || open == 0 ? author : author.substr(0, open);
}

std::string DateText(CPDAnnot& annot) {
  CAgg date;
  annot.GetProperty(property_names::gModDate.Get(), date);
  // An empty result means "no usable date"; ItemText then leaves out the separator as well, so no
  // separator dangles at the end of the row.
  if (date.GetKind() != kAggDate || date.AsDateTime().year < 1) return {};
  std::string text;
  // Asked whenever the row is drawn or measured: a date that cannot be formatted shows as an empty
  // cell, not a warning at every repaint.
  Guarded(0, [&] {
    text = FormatDateTimeText(date.AsDateTime(), DateStyle::kViewerLocal);
    return 0;
  });
  return text;
}

// Only a count of exactly 1 takes the singular string, so 0 would read as a plural. Only the first
// placeholder is replaced, and a translation that lacks it is shown unchanged, without the number.
std::string CountText(std::int32_t count, StringId one, StringId many, const char* placeholder) {
  if (count == 1) return Localized(one);
  std::string text = Localized(many);
  const std::size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, std::strlen(placeholder), std::to_string(count));
  return text;
}

std::int32_t CountReplies(CVXPanelItem& item) {
  std::int32_t count = 0;
  // Counts the whole tree below the row, not just direct replies: two replies, one of which has
  // three answers, give (1 + 0) + (1 + 3) = 5.
  for (CVXPanelAnnotItem* child : item.comments()) count += 1 + CountReplies(*child);
  return count;
}

// Free text comments are represented by their fill colour, all others by their stroke colour. When
// there is no colour to convert, the function returns false and leaves the output untouched, so
// callers must not read it then.
bool ColorOf(CPDAnnot& annot, VerdItemColor& out) {
  CAgg color;
  annot.GetProperty(annot.GetSubtype() == pdf_names::gFreeText.Get()
                        ? property_names::gFillColor.Get()
                        : property_names::gStrokeColor.Get(),
                    color);
  std::uint16_t r = 0, g = 0, b = 0;
  if (color.GetKind() != kAggColor || !GetRGB8(color.AsColor(), r, g, b)) return false;
  // Scales 0 to 255 down to the 0.0 to 1.0 range of the item colour: 255 becomes 1.0 and 51
  // becomes 0.2.
  out = VerdItemColor{r / 255.0, g / 255.0, b / 255.0};
  return true;
}

VerdIcon HandlerIcon(SXAtom subtype) {
  VerdAnnotHandlerRecord* handler = gHost.verdView->AnnotHandlerOfType(subtype);
  if (handler == nullptr || handler->GetInfo == nullptr) return nullptr;
  VerdAnnotHandlerInfo* info = handler->GetInfo(handler);
  if (info == nullptr) return nullptr;
  // The icon handle is copied out before the info record is given back to its handler, because the
  // record must not be read after DeleteInfo.
  const VerdIcon icon = info->icon;
  if (handler->DeleteInfo != nullptr) handler->DeleteInfo(handler, info);
  return icon;
}

// Stands in for a whole group where the group's key alone does not give its heading, icon or
// colour. An empty group gives null, which callers must check.
CPDAnnot* FirstComment(CVXPanelItem& item) {
  return item.comments().empty() ? nullptr : &item.comments().front()->annot();
}

std::string StateName(SXAtom modelName, SXAtom state) {
  // The "none" state is answered before any model is looked up, so it has a localized name even
  // when the model is unknown.
  if (state == pdf_names::gNone.Get()) return Localized(IDS_STATE_NONE);
  CVXCollabMgr* collab = CVXCollabMgr::Get();
  StateModel* model = collab != nullptr ? collab->FindStateModel(modelName) : nullptr;
  if (model == nullptr) {
    const char* text = gHost.core->AtomText(state);
    // A std::string must not be built from a null pointer, hence the empty string in its place.
    return text != nullptr ? text : "";
  }
  return Utf8Of(model->GetCAggStringAt(state));
}

/// The visible state models: with more than one, a state row names its model.
std::size_t VisibleModelCount() {
  CVXCollabMgr* collab = CVXCollabMgr::Get();
  if (collab == nullptr) return 0;
  std::size_t count = 0;
  for (const auto& [name, model] : collab->StateModels()) count += model.hidden() ? 0 : 1;
  return count;
}

// The model is found by the name stored on the reply itself. Null means either that there is no
// collaboration manager or that the name matches no known model; StateRowText and ItemIcon both
// handle that case.
StateModel* ModelOfReply(CPDAnnot& reply) {
  CVXCollabMgr* collab = CVXCollabMgr::Get();
  if (collab == nullptr) return nullptr;
  CHostText model;
  reply.GetTextProperty(property_names::gStateModel.Get(), model);
  return collab->FindStateModel(model.ToAtom());
}

SXAtom StateOfReply(CPDAnnot& reply) {
  CHostText state;
  reply.GetTextProperty(property_names::gState.Get(), state);
  return state.ToAtom();
}

void Replace(std::string& text, const char* placeholder, const std::string& by) {
  const std::size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, std::strlen(placeholder), by);
}

/// What a state row says: who set which state (of which model, when more
/// than one is shown).
std::string StateRowText(CVXPanelStateItem& row) {
  const std::string separator = " " + Localized(IDS_PANEL_SEPARATOR) + " ";
  std::string text;
  // A row gathered under a status row omits the heading, since the status row above already shows
  // it.
  if (!row.underStatus()) text = Localized(IDS_PANEL_STATE_HEADER) + separator;
  std::string author = ShownAuthor(TextOf(row.reply(), property_names::gAuthor.Get()));
  text += author.empty() ? "\u2014" : author;
  StateModel* model = ModelOfReply(row.reply());
  // Without a model the state has no name to show, so the row ends after the author.
  if (model == nullptr) return text;
  const std::string state = Utf8Of(model->GetCAggStringAt(StateOfReply(row.reply())));
  // With one visible model the state's name is unambiguous and is shown alone; from two on, the
  // localized entry pattern is filled with both model and state.
  if (VisibleModelCount() < 2) return text + separator + state;
  std::string entry = Localized(IDS_PANEL_STATE_ENTRY);
  Replace(entry, "{model}", Utf8Of(model->uiName()));
  Replace(entry, "{state}", state);
  return text + separator + entry;
}

/// An edit typed in a row, stored once the host's call has returned. It
/// names its comment lastingly: a row or comment gone meanwhile loses
/// nothing but the chance to store.
struct PendingEdit {
  CPDAnnotRef comment;
  std::string text;
};

void StorePendingEdit(void* data) {
  // Takes ownership before anything else, so the edit is freed on each path out, including when
  // the comment no longer resolves or storing it fails.
  std::unique_ptr<PendingEdit> edit(static_cast<PendingEdit*>(data));
  Guarded(
      0, [](std::int32_t code) { ReportErrorCode(nullptr, code); },
      [&] {
        CPDAnnot* annot = edit->comment.Resolve();
        if (annot == nullptr) return 0;
        CHostText text(edit->text.data(), edit->text.size(), kUnicodeUTF8);
        annot->SetProperty(property_names::gContents.Get(), CAgg(text),
                           AnnotChange::kRecordAndStamp);
        return 0;
      });
}

}  // namespace

// The returned pointer refers to textBuffer_, which ItemDetail and EditTextOf overwrite too. It
// holds only until the next call to one of these, so a caller that needs the text longer must copy
// it. Row kinds without a case give null rather than an empty text.
const char* CVXAnnotPanelHandler::ItemText(CVXPanelItem& item) {
  textBuffer_.clear();
  switch (item.GetKind()) {
    case ItemKind::kMessage:
      textBuffer_ = Localized(static_cast<CVXPanelPropertyItem&>(item).message());
      break;
    case ItemKind::kComment: {
      CPDAnnot& annot = static_cast<CVXPanelAnnotItem&>(item).annot();
      const std::string separator = " " + Localized(IDS_PANEL_SEPARATOR) + " ";
      textBuffer_ = Shortened(ShownAuthor(TextOf(annot, property_names::gAuthor.Get())));
      const std::string subject = TextOf(annot, property_names::gSubject.Get());
      if (!subject.empty()) textBuffer_ += separator + Shortened(subject);
      const std::string date = DateText(annot);
      if (!date.empty()) textBuffer_ += separator + date;
      break;
    }
    case ItemKind::kState:
      textBuffer_ = StateRowText(static_cast<CVXPanelStateItem&>(item));
      break;
    case ItemKind::kStatus: {
      textBuffer_ = Localized(IDS_PANEL_STATE_HEADER);
      // Folded, the row says how many states it holds.
      if (!item.IsExpanded()) {
        // The rows are the states themselves, one per author and model, so their number is the
        // number of states folded away.
        const auto count = static_cast<CVXPanelStatusItem&>(item).rows.size();
        textBuffer_ += " " + Localized(IDS_PANEL_SEPARATOR) + " " +
                       CountText(static_cast<std::int32_t>(count), IDS_PANEL_STATUS_COUNT,
                                 IDS_PANEL_STATUS_PLURAL_COUNT, "{nStatus}");
      }
      break;
    }
    case ItemKind::kGroup: {
      const GroupKey& key = static_cast<CVXPanelSortItem&>(item).key();
      CPDAnnot* first = FirstComment(item);
      switch (sortMode_) {
        case SortMode::kPage: {
          char page[kStringSize] = {};
          // Page numbers in the key start at 0, so key 0 is shown as page 1. The localized string
          // is the format and takes one int, which is why the number is cast.
          std::snprintf(page, sizeof page, Localized(IDS_PANEL_PAGE).c_str(),
                        static_cast<int>(key.number + 1));
          textBuffer_ = page;
          break;
        }
        case SortMode::kAuthor:
          textBuffer_ = Utf8Of(key.text);
          break;
        case SortMode::kDate:
          // The date heading comes from the group's first comment, not from the key; a group with
          // no comments gets an empty text.
          if (first != nullptr) {
            CAgg date;
            first->GetProperty(property_names::gModDate.Get(), date);
            if (date.GetKind() != kAggDate || date.AsDateTime().year < 1) {
              // The same test as in DateText, but here a missing date needs words: a blank heading
              // would not tell the user what the group holds.
              textBuffer_ = Localized(IDS_DATE_INDETERMINATE);
            } else {
              DateTimeRec day = date.AsDateTime();
              // Clears the time, so the heading stands for the day and not for the moment of one
              // comment. The text is then cut at its first space: with a space at index 10, the
              // ten bytes before it remain.
              day.hour = day.minute = day.second = 0;
              textBuffer_ = FormatDateTimeText(day, DateStyle::kViewerLocal);
              const std::size_t space = textBuffer_.find(' ');
              if (space != std::string::npos) textBuffer_.resize(space);
            }
          }
          break;
        case SortMode::kType:
          if (first != nullptr) textBuffer_ = TypeNameOf(*first);
          break;
        case SortMode::kState:
          textBuffer_ = StateName(sortStateModel_, key.state);
          break;
        case SortMode::kCheckMark:
          textBuffer_ = StateName(pdf_names::gMarked.Get(), key.state);
          break;
        default:
          break;
      }
      // Comments without an author still need a visible heading, so a dash takes the place of the
      // empty name.
      if (textBuffer_.empty() && sortMode_ == SortMode::kAuthor) textBuffer_ = "\u2014";
      break;
    }
    default:
      return nullptr;
  }
  return textBuffer_.c_str();
}

// State rows show their date here, since their main text has no room for it in StateRowText's
// pattern. Comment rows show their contents: in full when expanded, otherwise a one-line summary.
// The result shares textBuffer_ with ItemText, so the two cannot be held at once.
const char* CVXAnnotPanelHandler::ItemDetail(CVXPanelItem& item) {
  if (item.GetKind() == ItemKind::kState) {
    textBuffer_ = DateText(static_cast<CVXPanelStateItem&>(item).reply());
    return textBuffer_.c_str();
  }
  if (item.GetKind() != ItemKind::kComment) return nullptr;
  CPDAnnot& annot = static_cast<CVXPanelAnnotItem&>(item).annot();
  textBuffer_ = TextOf(annot, property_names::gContents.Get());
  if (item.IsExpanded()) return textBuffer_.c_str();
  // A closed row has room for one line: the text's first, and the count
  // of the replies folded away below it.
  const std::size_t end = textBuffer_.find_first_of("\r\n");
  if (end != std::string::npos) textBuffer_.resize(end);
  const std::string separator = " " + Localized(IDS_PANEL_SEPARATOR) + " ";
  const std::int32_t replies = CountReplies(item);
  if (replies > 0) {
    // The separator is added only after existing text, so a comment with empty contents starts
    // directly with its reply count.
    if (!textBuffer_.empty()) textBuffer_ += separator;
    textBuffer_ +=
        CountText(replies, IDS_PANEL_REPLY_COUNT, IDS_PANEL_REPLY_PLURAL_COUNT, "{nReplies}");
  }
  // Includes the states of the replies below as well as the comment's own. Status rows are not
  // counted themselves, only the states they gather.
  const std::int32_t states = StateRowsBelow(item);
  if (states > 0) {
    if (!textBuffer_.empty()) textBuffer_ += separator;
    textBuffer_ +=
        CountText(states, IDS_PANEL_STATUS_COUNT, IDS_PANEL_STATUS_PLURAL_COUNT, "{nStatus}");
  }
  return textBuffer_.c_str();
}

SXCabinet CVXAnnotPanelHandler::ItemRichDetail(CVXPanelItem& item) {
  if (item.GetKind() != ItemKind::kComment) return nullptr;
  CPDAnnot& annot = static_cast<CVXPanelAnnotItem&>(item).annot();
  return gHost.coreTool->GetRichContents(annot.GetAnnotHandle());
}

VerdIcon CVXAnnotPanelHandler::ItemIcon(CVXPanelItem& item) {
  if (item.GetKind() == ItemKind::kComment) {
    auto& comment = static_cast<CVXPanelAnnotItem&>(item);
    // The reply icon is used only where the row really sits under another comment. A reply listed
    // without its parent above it gets the icon of its own kind, as does one whose reply icon
    // cannot be loaded.
    if (comment.isReply() && comment.parentItem != nullptr &&
        comment.parentItem->GetKind() == ItemKind::kComment)
      if (const VerdIcon reply = GetCachedIcon(kReplyIcon)) return reply;
    if (const VerdIcon kind = KindIconOf(comment.annot())) return kind;
    return HandlerIcon(ListedSubtype(comment.annot()));
  }
  if (item.GetKind() == ItemKind::kState) {
    CPDAnnot& reply = static_cast<CVXPanelStateItem&>(item).reply();
    if (StateModel* model = ModelOfReply(reply)) {
      const auto icon = model->icons().find(StateOfReply(reply));
      if (icon != model->icons().end()) return reinterpret_cast<VerdIcon>(icon->second);
    }
    return nullptr;
  }
  if (item.GetKind() == ItemKind::kGroup && sortMode_ == SortMode::kType)
    if (CPDAnnot* first = FirstComment(item)) {
      if (const VerdIcon kind = KindIconOf(*first)) return kind;
      return HandlerIcon(ListedSubtype(*first));
    }
  return nullptr;
}

// Three results: -1 when the row has no check mark at all, otherwise 1 or 0. The mark is that of
// the current user, so one set by somebody else does not show here.
std::int32_t CVXAnnotPanelHandler::ItemCheck(CVXPanelItem& item) {
  if (item.GetKind() != ItemKind::kComment) return -1;
  CVXCollabMgr* collab = CVXCollabMgr::Get();
  StateModel* model =
      collab != nullptr ? collab->FindStateModel(pdf_names::gMarked.Get()) : nullptr;
  if (model == nullptr) return -1;
  return AnnotHasStateByCurrentUser(*model,
                                    static_cast<CVXPanelAnnotItem&>(item).annot().GetAnnotHandle(),
                                    pdf_names::gMarked.Get())
             ? 1
             : 0;
}

bool CVXAnnotPanelHandler::ItemTextColor(CVXPanelItem& item, VerdItemColor& out) {
  if (sortMode_ == SortMode::kColor && item.GetKind() == ItemKind::kGroup)
    if (CPDAnnot* first = FirstComment(item)) return ColorOf(*first, out);
  if (item.GetKind() != ItemKind::kComment) return false;
  // Whether the comment and its pop-up print, read from the dictionaries:
  // painting a row must not make a pop-up the comment lacks.
  const ZilObj dict =
      gHost.pdModel->AnnotObject(static_cast<CVXPanelAnnotItem&>(item).annot().GetAnnotHandle());
  const bool prints = (FlagsOf(dict) & kPrintFlag) != 0;
  const ZilObj popup = gHost.zil->DictGet(dict, pdf_names::gPopup.Get());
  // The type is checked first because a comment may have no pop-up. A difference wins over the
  // plain non-printing colour: flags 4 on the comment and 0 on the pop-up, or the reverse, give
  // the "apart" colour; 0 on both gives grey; 4 on both returns false and sets no colour.
  if (gHost.zil->ObjectType(popup) == kZilDict && ((FlagsOf(popup) & kPrintFlag) != 0) != prints) {
    out = kPrintsApartColor;
    return true;
  }
  if (prints) return false;
  out = kPrintsNotColor;
  return true;
}

bool CVXAnnotPanelHandler::ItemColor(CVXPanelItem& item, VerdItemColor& out) {
  // A group of the colour order has no text: its swatch names it.
  if (sortMode_ == SortMode::kColor && item.GetKind() == ItemKind::kGroup)
    if (CPDAnnot* first = FirstComment(item)) return ColorOf(*first, out);
  if (item.GetKind() != ItemKind::kComment) return false;
  CPDAnnot& annot = static_cast<CVXPanelAnnotItem&>(item).annot();
  if (annot.GetSubtype() == pdf_names::gFileAttachment.Get()) {
    CVXCollabMgr* collab = CVXCollabMgr::Get();
    if (collab == nullptr ||
        collab->CanPerformOperationOnAnnot(panelDocument_, AnnotOperation::kModify, &annot))
      return false;
  }
  return ColorOf(annot, out);
}

// Only comment and state rows change height when opened, from 44 to 88. Messages, groups and
// status rows keep 26 either way.
std::int32_t CVXAnnotPanelHandler::ItemHeight(CVXPanelItem& item) {
  switch (item.GetKind()) {
    case ItemKind::kComment:
    case ItemKind::kState:
      return item.IsExpanded() ? kRowExpanded : kRowCollapsed;
    default:
      return kRowHeader;
  }
}

// Null means the text may not be edited. Otherwise this gives the full contents, not the cut line
// of a closed row, so that an edit starts from, and later replaces, the whole text.
const char* CVXAnnotPanelHandler::EditTextOf(CVXPanelAnnotItem& item) {
  CPDAnnot& annot = item.annot();
  CVXCollabMgr* collab = CVXCollabMgr::Get();
  if (collab != nullptr &&
      !collab->CanPerformOperationOnAnnot(panelDocument_, AnnotOperation::kModify, &annot))
    return nullptr;
  CAgg flags;
  annot.GetProperty(property_names::gFlags.Get(), flags);
  // Tests one bit among the flags: 0x204 is locked because 0x200 is set, while 0x4 is not.
  if (flags.GetKind() == kAggInt && (flags.AsInt() & kLockedContentsFlag) != 0) return nullptr;
  // The lock can also be held as a separate boolean property, so either one is enough to refuse
  // the edit.
  CAgg locked;
  annot.GetProperty(property_names::gLockContents.Get(), locked);
  if (locked.GetKind() == kAggBool && locked.AsBool()) return nullptr;
  textBuffer_ = TextOf(annot, property_names::gContents.Get());
  return textBuffer_.c_str();
}

void CVXAnnotPanelHandler::CommitEditedText(CVXPanelAnnotItem& item, const char* text) {
  // Null stores nothing, whereas an empty string is a real edit and leaves the comment with empty
  // contents.
  if (text == nullptr) return;
  // Copies the text and refers to the comment, not the row, as the row may be gone when the
  // deferred call runs. StorePendingEdit takes over this object and deletes it.
  auto* edit = new PendingEdit{CPDAnnotRef(&item.annot()), text};
  UI().PostDeferredCall(&StorePendingEdit, edit);
}

void CVXAnnotPanelHandler::BeginEdit(CVXPanelAnnotItem& item) {
  // Expanding comes first: a closed row has half the height, and its detail is only the first line
  // plus counts, which is not the text being edited.
  item.SetExpanded(true);
  UI().EditListItem(panel(), item.row());
}

}  // namespace vidadi
