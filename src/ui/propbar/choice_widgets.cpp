/*
 * Builds and runs four property bar controls: stroke style, line endings, icon and underline
 * style. Build fills a list view or a button menu, and each entry carries a pointer to data the
 * widget owns, so that data must outlive the menu. Update reads the current values into the
 * shown... members, which the menus' IsShown procedures compare with their entries; the stroke
 * style list gets its selection set directly. A choice comes back through a static procedure
 * inside Reporting, and the widget then writes the new value. The underline widget differs: it
 * stores a default and may convert the selected comments, then refreshes the whole bar.
 */
#include "ui/propbar/choice_widgets.h"

#include <algorithm>

#include "appearance/borders/line_style.h"
#include "appearance/icons/icon_catalog.h"
#include "appearance/icons/icon_templates.h"
#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/icons/state_icons.h"
#include "core/objects/pdf_names.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "ui/menus/menu_holds.h"
#include "ui/propbar/line_style_catalog.h"
#include "ui/propbar/props_toolbar.h"
#include "ui/propbar/selection_props.h"

namespace vidadi {

namespace {

namespace names = property_names;
CachedAtom& gSolid = pdf_names::gS;
CachedAtom& gDashed = pdf_names::gD;
CachedAtom& gCloudy = pdf_names::gC;
// The section in which the underline style default is kept. CUnderlineStyleWidget reads it in
// Update and writes it in StyleChosen, so both must use this same name.
CachedAtom& gCommentsSection = host_names::gVidadi;

/// A choice's work inside the host's error frame; a failure is shown.
template <typename Body>
void Reporting(Body&& body) {
  // Guarded needs a result for both outcomes, so the body ends with a dummy 0 that nobody reads.
  // An error ends the choice here and does not travel back into the host's call.
  Guarded(
      0, [](std::int32_t code) { gHost.verdViewUI->ReportErrorCode(code); },
      [&] {
        body();
        return 0;
      });
}

VerdCallback Wrap(VerdProc proc) { return gHost.core->WrapCallback(gHost.extension, proc); }

/// Adds an item to a widget's menu: its title (UTF-8), its name, an icon
/// (may be null) and the procedures, each with the entry as data.
void AddPropMenuItem(VerdMenu menu, const std::string& title, const char* name, VerdIcon icon,
                     VerdMenuItemExecuteProc execute, VerdMenuItemComputeProc enable,
                     VerdMenuItemComputeProc marked, void* data) {
  const VerdViewTable& view = *gHost.verdView.table;
  const StMenuItemHold hold(
      view.NewMenuItem(title.c_str(), name, nullptr, false, 0, 0, icon, gHost.extension));
  view.SetMenuItemExecuteProc(hold.get(), Wrap(ToVerdProc(execute)), data);
  // A null procedure is left unset. The arrow and icon menus pass no enable procedure; the
  // underline menu passes one.
  if (marked != nullptr) view.SetMenuItemMarkedProc(hold.get(), Wrap(ToVerdProc(marked)), data);
  if (enable != nullptr) view.SetMenuItemEnableProc(hold.get(), Wrap(ToVerdProc(enable)), data);
  // Added last, so the entry already has its procedures when it joins the menu.
  view.AddMenuItem(menu, hold.get(), kVerdMenuEnd);
}

/// A menu of the widget's own (the host keeps it; the button holds it too).
VerdMenu NewPropMenu(const char* title, const char* name) {
  return gHost.verdView->NewMenu(title, name, gHost.extension);
}

void LabelButton(const CVXMenuButtonView& button, const char* image, StringId label,
                 StringId tooltip) {
  button.SetImage(GetCachedIcon(image));
  button.SetLabel(UiText(label).c_str());
  button.SetToolTip(UiText(tooltip).c_str());
}

// Gives an empty string when the host returns no bytes, because std::string must not be built from
// a null pointer. The length comes from count, not from a terminator.
std::string Utf8(const TextString* text) {
  CHostText host(text);
  std::size_t count = 0;
  const char* bytes = host.GetBytes(&count, HostTextForm::kAppScript);
  return bytes == nullptr ? std::string() : std::string(bytes, count);
}

// Makes an item that is identified by its data pointer, with a null style atom. Build puts an atom
// in for styles that are not cloudy, while ShownItem returns the item as it is for a cloudy one,
// so both sides describe a cloud in the same way.
VXLineStyleItem ItemOf(const CLineStyle& style) {
  VXLineStyleItem item{};
  item.style = kNullAtom;
  item.data = const_cast<CLineStyle*>(&style);  // the host hands it back
  return item;
}

}  // namespace

// ---- stroke style ----

void CStrokeStyleWidget::Build(CVidadiPropsToolbar&, VXView page) {
  view_.SetHandle(CVXLineStyleSelectView::Create(page, VerdFourCC("ssln")));
  view_.SetToolTip(UiText(IDS_PROPBAR_TOOLTIP_STROKESTYLE).c_str());
  // The "no border" entry belongs to the view itself and has no CLineStyle behind it. Choosing it
  // therefore reaches StyleChosen as a null item.
  if (offersNone_) {
    view_.SetNoneEnabled(true);
    view_.SetNoneLabel(UiText(IDS_STROKESTYLE_NO_BORDER).c_str());
  }
  view_.RemoveAllItems();
  view_.SetChangeHandler(&OnStyleChosen, this);
  std::vector<const CLineStyle*> styles;
  CollectLineStyles({.noBorder = offersNone_, .plain = offersPlain_, .cloudy = offersCloudy_},
                    styles);
  for (const CLineStyle* style : styles) {
    if (style->GetKind() == LineStyleKind::kNoBorder) continue;  // the view's own entry
    VXLineStyleItem item = ItemOf(*style);
    // Cloudy styles keep the null atom and get an icon further down; the others are described to
    // the view by border style and dashes.
    const bool cloudy = style->GetStyleAtom() == gCloudy.Get();
    if (!cloudy) item.style = style->GetBorderStyleAtom();
    if (style->GetKind() == LineStyleKind::kDashed) {
      // The dash pattern is found by letting the style write itself into a scratch dictionary and
      // reading the dash entry back. That way the list shows the same numbers that StyleChosen
      // would later write.
      CAgg written;
      written.AsAtomDict();
      style->ApplyToProperties(written);
      CAggArray& dashes = written.EntryByAtom(names::gDash.Get()).AsArray();
      // The item has room for kVXMaxDashes values, so a longer pattern is cut to that length here
      // and the loop cannot run past the array.
      item.dashCount =
          std::min<std::int32_t>(static_cast<std::int32_t>(dashes.size()), kVXMaxDashes);
      for (std::int32_t i = 0; i < item.dashCount; ++i)
        item.dashes[i] =
            Fixed::FromDouble(written.EntryByAtom(names::gDash.Get()).ElementAt(i).AsDouble());
    }
    CHostText label;
    style->GetLabel(label);
    std::size_t count = 0;
    const char* bytes = label.GetBytes(&count, HostTextForm::kAppScript);
    // item.label points into this string, so it has to stay alive until AddItem has returned.
    const std::string text = bytes == nullptr ? std::string() : std::string(bytes, count);
    item.label = text.c_str();
    if (cloudy) item.icon = GetCachedIcon(style->GetIconName().c_str());
    view_.AddItem(item);
    // Remembered for two later uses: ShownItem looks here for the matching cloud, and StyleChosen
    // accepts no pointer that is missing from this list.
    styles_.push_back(style);
  }
}

// These are the same five keys that Update and StyleChosen ask for. A key added in one place is
// needed in the others too.
void CStrokeStyleWidget::AddWantedKeys(std::vector<SXAtom>& keys) const {
  keys.insert(keys.end(), {names::gBorderEffectIntensity.Get(), names::gBorderEffectStyle.Get(),
                           names::gDash.Get(), names::gStyle.Get(), names::gWidth.Get()});
}

// Works in stages: zero width first, then missing values, then solid or cloudy, then dashed, then
// anything else. An empty result selects the view's "no border" entry, and mixed is set only when
// values are missing and several comments are selected.
std::optional<VXLineStyleItem> CStrokeStyleWidget::ShownItem(CAgg& props, bool& mixed) {
  mixed = false;
  const auto has = [&](CachedAtom& key) { return props.HasEntryByAtom(key.Get()); };
  const auto at = [&](CachedAtom& key) -> CAgg& { return props.EntryByAtom(key.Get()); };
  // Tested before the other keys, so a width of 0 shows "no border" even when the style is
  // missing. If the widget does not offer that entry, a width of 0 is ignored and the style
  // decides.
  if (offersNone_ && has(names::gWidth) && at(names::gWidth).AsDouble() == 0.0) return std::nullopt;
  VXLineStyleItem item{};
  item.style = gSolid.Get();
  // The width counts as required only where "no border" is offered, since nothing else here
  // depends on it.
  const bool known = has(names::gStyle) && has(names::gBorderEffectIntensity) &&
                     has(names::gBorderEffectStyle) && (!offersNone_ || has(names::gWidth));
  if (!known) {
    // With one comment or none, missing values simply show as solid; with two or more they show as
    // mixed.
    mixed = selection_.size() > 1;
    return item;
  }
  const SXAtom style = at(names::gStyle).AsAtom();
  if (style == gSolid.Get()) {
    // A cloud is stored as a solid border plus an effect, so the effect style and intensity are
    // put into a temporary style and compared with the offered clouds. If none is equal, for
    // example because of an intensity the list lacks, the plain solid item is shown.
    const CSolidStyle read(0, nullptr, at(names::gBorderEffectStyle).AsAtom(),
                           Fixed::FromDouble(at(names::gBorderEffectIntensity).AsDouble()));
    for (const CLineStyle* offered : styles_)
      if (offered->GetStyleAtom() == gCloudy.Get() && offered->Equals(read))
        return ItemOf(*offered);
    return item;
  }
  if (style == gDashed.Get()) {
    item.style = gDashed.Get();
    if (has(names::gDash)) {
      CAggArray& dashes = at(names::gDash).AsArray();
      // A pattern too long for the item is left out, not cut: dashCount stays 0 and the item says
      // just "dashed". A cut pattern could look like a different entry of the list.
      if (dashes.size() <= static_cast<std::size_t>(kVXMaxDashes)) {
        item.dashCount = static_cast<std::int32_t>(dashes.size());
        for (std::int32_t i = 0; i < item.dashCount; ++i)
          item.dashes[i] = Fixed::FromDouble(at(names::gDash).ElementAt(i).AsDouble());
      }
    }
    return item;
  }
  item.style = kNullAtom;  // a style the list does not offer
  return item;
}

void CStrokeStyleWidget::Update(bool editable) {
  CAgg props = Wanted({names::gBorderEffectIntensity.Get(), names::gBorderEffectStyle.Get(),
                       names::gDash.Get(), names::gStyle.Get(), names::gWidth.Get()});
  // Must come before the cloud check and ShownItem, which both work on the values read here.
  ReadValues(props);
  if (offersCloudy_ && !offersPlain_) {
    // The cloud tool draws clouds only: its defaults are made cloudy.
    const bool cloudy =
        props.HasEntryByAtom(names::gBorderEffectStyle.Get()) &&
        props.EntryByAtom(names::gBorderEffectStyle.Get()).AsAtom() == gCloudy.Get();
    // Once the effect reads back as cloudy this block is skipped, so repeated updates do not write
    // again.
    if (!cloudy) {
      props.EntryByAtom(names::gBorderEffectStyle.Get()) = CAgg(gCloudy.Get());
      props.EntryByAtom(names::gBorderEffectIntensity.Get()) = CAgg(std::int32_t{1});
      props.RemoveEntryByAtom(names::gDash.Get());
      // The base style has to be solid, because ShownItem looks for clouds only under the solid
      // style. The dash entry is removed for the same reason: it has no part in a cloud.
      props.EntryByAtom(names::gStyle.Get()) = CAgg(gSolid.Get());
      WriteValues(props);
    }
  }
  bool mixed = false;
  const std::optional<VXLineStyleItem> shown = ShownItem(props, mixed);
  // A null pointer selects the "no border" entry. The pointer leads into the local optional, which
  // lives to the end of this method.
  view_.SetSelection(shown ? &*shown : nullptr, mixed);
  view_.SetEnabled(editable);
}

void CStrokeStyleWidget::OnStyleChosen(const VXLineStyleItem* item, void* clientData) {
  Reporting([&] { static_cast<CStrokeStyleWidget*>(clientData)->StyleChosen(item); });
}

// Turns the view's item back into a catalogue style and applies it over the current values. A null
// item stands for "no border", which Build left out of styles_, so that style is fetched from the
// catalogue again.
void CStrokeStyleWidget::StyleChosen(const VXLineStyleItem* item) {
  const CLineStyle* style = nullptr;
  if (item == nullptr) {
    std::vector<const CLineStyle*> none;
    CollectLineStyles({.noBorder = true}, none);
    if (!none.empty()) style = none.front();
  } else {
    style = static_cast<const CLineStyle*>(item->data);
    // The data comes back as an untyped pointer, so its address is looked up among the listed
    // styles before it is used as one. Reporting shows the error raised for a stranger.
    if (std::find(styles_.begin(), styles_.end(), style) == styles_.end())
      RaiseHostError(kErrBadParameter,
                     "the chosen line style is not one of this list's");  // no entry of this widget
  }
  if (style == nullptr) return;
  CAgg props = Wanted({names::gBorderEffectIntensity.Get(), names::gBorderEffectStyle.Get(),
                       names::gDash.Get(), names::gStyle.Get(), names::gWidth.Get()});
  ReadValues(props);  // keys the style does not write keep their values
  style->ApplyToProperties(props);
  WriteValues(props);
}

// ---- arrows ----

CArrowListWidget::CArrowListWidget(VXDoc doc, SXAtom subtype) : CPropWidget(doc, subtype) {
  // The menu entries later hold pointers to these elements as their data. The vector must not
  // grow, shrink or be reassigned while the menu is in use, or those pointers would dangle.
  entries_ = {
      {"C_ArrowStyleNone_N.png", "None", "None", IDS_ARROWSTYLE_NONE, "Vidadi:Arrow0", this},
      {"C_ArrowStyleEnd_N.png", "ClosedArrow", "None", IDS_ARROWSTYLE_END, "Vidadi:Arrow1", this},
      {"C_ArrowStyleStart_N.png", "None", "ClosedArrow", IDS_ARROWSTYLE_START, "Vidadi:Arrow2",
       this},
      {"C_ArrowStyleBoth_N.png", "ClosedArrow", "ClosedArrow", IDS_ARROWSTYLE_BOTH, "Vidadi:Arrow3",
       this},
      {"C_ArrowStyleCircle_N.png", "Circle", "None", IDS_ARROWSTYLE_CIRCLE, "Vidadi:Arrow4", this},
      {"C_ArrowStyleSquare_N.png", "Square", "None", IDS_ARROWSTYLE_SQUARE, "Vidadi:Arrow5", this},
      {"C_ArrowStyleTee_N.png", "Butt", "None", IDS_ARROWSTYLE_BUTT, "Vidadi:Arrow6", this},
  };
}

void CArrowListWidget::Build(CVidadiPropsToolbar&, VXView page) {
  button_.SetHandle(CVXPropertyButtonView::FindChildHandle(page, VerdFourCC("alpb")));
  LabelButton(button_, "C_ArrowheadPicker_Md_N.png", IDS_PROPBAR_LABEL_ARROWS,
              IDS_PROPBAR_LABEL_ARROWS_TOOLTIP);
  const VerdMenu menu = NewPropMenu("ArrowMenu", "Vidadi:ArrowMenu");
  for (Entry& entry : entries_)
    AddPropMenuItem(menu, UiText(entry.label), entry.itemName, GetCachedIcon(entry.icon),
                    &OnArrowChosen, nullptr, &IsShown, &entry);
  button_.SetMenu(menu);
  // Gives back the reference from NewPropMenu. It has to follow SetMenu, by which time the button
  // holds the menu.
  gHost.verdView->ReleaseMenu(menu);
}

void CArrowListWidget::AddWantedKeys(std::vector<SXAtom>& keys) const {
  keys.insert(keys.end(), {property_names::gArrowBegin.Get(), property_names::gArrowEnd.Get()});
}

void CArrowListWidget::Update(bool editable) {
  CAgg props = Wanted({property_names::gArrowBegin.Get(), property_names::gArrowEnd.Get()});
  ReadValues(props);
  // Both endings are taken as a pair, because an entry describes the start and the end together.
  if (props.HasEntryByAtom(property_names::gArrowBegin.Get()) &&
      props.HasEntryByAtom(property_names::gArrowEnd.Get())) {
    shownBegin_ = props.EntryByAtom(property_names::gArrowBegin.Get()).AsAtom();
    shownEnd_ = props.EntryByAtom(property_names::gArrowEnd.Get()).AsAtom();
  }
  button_.SetEnabled(editable);
}

bool CArrowListWidget::IsShown(void* clientData) {
  // A check mark is asked at every update of the menu: one that cannot be told shows unchecked, not
  // a failure to repeat in the log.
  return Guarded(false, [&] {
    const Entry& entry = *static_cast<Entry*>(clientData);
    // Both endings must match. With ClosedArrow at the start and None at the end, Vidadi:Arrow1 is
    // ticked, while Vidadi:Arrow3 fails on its second half.
    return gHost.core->InternAtom(entry.begin) == entry.owner->shownBegin_ &&
           gHost.core->InternAtom(entry.end) == entry.owner->shownEnd_;
  });
}

void CArrowListWidget::OnArrowChosen(void* clientData) {
  Reporting([&] {
    const Entry& entry = *static_cast<Entry*>(clientData);
    CArrowListWidget& widget = *entry.owner;
    const SXAtom begin = gHost.core->InternAtom(entry.begin);
    const SXAtom end = gHost.core->InternAtom(entry.end);
    CAgg props = Wanted({property_names::gArrowBegin.Get(), property_names::gArrowEnd.Get()});
    widget.ReadValues(props);
    // Nothing is written when the values already match: choosing Vidadi:Arrow4 over Circle and
    // None returns here. If either value is missing after the read, the choice is written.
    if (props.HasEntryByAtom(property_names::gArrowBegin.Get()) &&
        props.HasEntryByAtom(property_names::gArrowEnd.Get()) &&
        props.EntryByAtom(property_names::gArrowBegin.Get()).AsAtom() == begin &&
        props.EntryByAtom(property_names::gArrowEnd.Get()).AsAtom() == end)
      return;
    widget.shownBegin_ = begin;
    widget.shownEnd_ = end;
    props.EntryByAtom(property_names::gArrowBegin.Get()) = CAgg(begin);
    props.EntryByAtom(property_names::gArrowEnd.Get()) = CAgg(end);
    widget.WriteValues(props);
  });
}

// ---- icons ----

CIconListWidget::CIconListWidget(VXDoc doc, SXAtom iconProperty, SXAtom colorProperty,
                                 SXAtom subtype)
    : CPropWidget(doc, subtype), iconProperty_(iconProperty), colorProperty_(colorProperty) {
  // The property decides which kinds of icon the menu lists. For a property other than these three
  // the mask stays 0, which matches no icon, so the menu would be empty.
  if (iconProperty == property_names::gAttachIcon.Get()) kindMask_ = kIconKindAttachment;
  if (iconProperty == property_names::gNoteIcon.Get()) kindMask_ = kIconKindNote;
  if (iconProperty == property_names::gSoundIcon.Get()) kindMask_ = kIconKindSound;
  // Gives the first BuildMenu a defined colour to draw with, before Update has read one.
  SetColorValue(shownColor_, kColorRGB, Fixed{}, Fixed{}, Fixed{}, Fixed{});
}

void CIconListWidget::Build(CVidadiPropsToolbar&, VXView page) {
  button_.SetHandle(CVXPropertyButtonView::FindChildHandle(page, VerdFourCC("ilpb")));
  LabelButton(button_, "C_GeneralMarkup_Lg_N.png", IDS_PROPBAR_LABEL_ICONS,
              IDS_PROPBAR_LABEL_ICONS_TOOLTIP);
  menuColor_.reset();
  BuildMenu(shownColor_);
}

// Builds a complete new menu beside the old one and swaps at the end. The order matters: the
// entries of the old menu point to the old items and show the old pictures, so those go only after
// SetMenu has replaced the menu.
void CIconListWidget::BuildMenu(const ColorValue& color) {
  std::vector<std::unique_ptr<Item>> items;  // the old menu's stay until it is replaced
  std::vector<VerdIcon> pictures;            // the items show them while the menu lives
  CIconCatalog& catalog = CIconCatalog::Instance() != nullptr ? *CIconCatalog::Instance()
                                                              : CIconCatalog::CreateInstance();
  TextStringVector names;
  catalog.ListNames(names);
  // Drawing an icon needs a document. Without one the entries are still listed, by name and with
  // no picture.
  const PDDoc doc = doc_ != nullptr ? gHost.verdView->PDDocOfDoc(doc_) : nullptr;
  const VerdMenu menu = NewPropMenu("IconMenu", "Vidadi:IconMenu");
  for (const CTextStringPtr& name : names) {
    std::uint32_t mask = 0;
    // An icon is listed when its mask shares a bit with kindMask_. For instance, 6 against 2
    // leaves 2 and is kept, while 6 against 1 leaves 0 and is skipped.
    if (!catalog.GetKindMask(name.get(), mask) || (mask & kindMask_) == 0) continue;
    CTextStringPtr display("");
    if (!catalog.GetDisplayName(name.get(), display.get())) display = name;
    // Each item is allocated separately, so its address stays valid as the vector grows and the
    // menu entry can keep it. It holds the catalogue name, which is what gets written, not the
    // display name.
    items.push_back(std::make_unique<Item>(Item{name, this}));
    // The icon as the comment would show it.
    const VerdIcon picture = doc == nullptr ? nullptr
                                            : catalog.RenderIconCell(doc, name.get(), color,
                                                                     kMenuIconSize, kMenuIconSize);
    if (picture != nullptr) pictures.push_back(picture);
    AddPropMenuItem(menu, Utf8(display.get()), name.CStr(), picture, &OnIconChosen, nullptr,
                    &IsShown, items.back().get());
  }
  button_.SetMenu(menu);
  gHost.verdView->ReleaseMenu(menu);
  items_ = std::move(items);
  // Frees the pictures of the menu just replaced; pictures_ must still hold the old ones at this
  // point, so the new ones are moved in afterwards.
  ReleasePictures();
  pictures_ = std::move(pictures);
  // Recorded only if pictures could be drawn. Without a document it stays empty, so the next
  // Update builds the menu again.
  if (doc != nullptr) menuColor_ = color;
}

void CIconListWidget::ReleasePictures() {
  for (const VerdIcon picture : pictures_) gHost.verdViewUI->ReleaseIcon(picture);
  pictures_.clear();
}

void CIconListWidget::AddWantedKeys(std::vector<SXAtom>& keys) const {
  keys.insert(keys.end(), {iconProperty_, colorProperty_});
}

void CIconListWidget::Update(bool editable) {
  CAgg props = Wanted({iconProperty_, colorProperty_});
  ReadValues(props);
  shownName_.Assign(props.HasEntryByAtom(iconProperty_)
                        ? Utf8(props.EntryByAtom(iconProperty_).AsTextString()).c_str()
                        : "");
  // The colour is taken only from an entry that really is a colour; otherwise the last one stays
  // in use for the icons.
  if (props.HasEntryByAtom(colorProperty_) &&
      props.EntryByAtom(colorProperty_).GetKind() == kAggColor)
    shownColor_ = props.EntryByAtom(colorProperty_).AsColor();
  // Drawing every listed icon again is costly, so the menu is rebuilt only when the colour differs
  // from the one its pictures show, or when none is recorded. A change of icon alone just moves
  // the check mark.
  if (!menuColor_ || !ColorValuesEqual(&*menuColor_, &shownColor_)) BuildMenu(shownColor_);
  button_.SetEnabled(editable);
}

bool CIconListWidget::IsShown(void* clientData) {
  // A check mark is asked at every update of the menu: one that cannot be told shows unchecked, not
  // a failure to repeat in the log.
  return Guarded(false, [&] {
    const Item& item = *static_cast<Item*>(clientData);
    // Compare is reached only with two texts; if either is null the entry is unticked.
    if (item.name.get() == nullptr || item.owner->shownName_.get() == nullptr) return false;
    return TextString::Compare(item.name.get(), item.owner->shownName_.get()) == 0;
  });
}

void CIconListWidget::OnIconChosen(void* clientData) {
  Reporting([&] {
    const Item& item = *static_cast<Item*>(clientData);
    CIconListWidget& widget = *item.owner;
    // Asks for the icon alone, so that writing back does not touch the colour.
    CAgg props = Wanted({widget.iconProperty_});
    widget.ReadValues(props);
    if (props.HasEntryByAtom(widget.iconProperty_) &&
        TextString::Compare(props.EntryByAtom(widget.iconProperty_).AsTextString(),
                            item.name.get()) == 0)
      return;
    widget.shownName_ = item.name;
    props.EntryByAtom(widget.iconProperty_) = CAgg(item.name.get());
    widget.WriteValues(props);
  });
}

// ---- underline style ----

CUnderlineStyleWidget::CUnderlineStyleWidget(VXDoc doc, SXAtom subtype)
    : CPropWidget(doc, subtype) {
  // As with the arrows, the menu keeps pointers to these elements, so the vector must stay as
  // built here.
  entries_ = {
      {IDS_STRAIGHT_UINAME, "Normal", "A_UnderlineStraight_Lg_N.png", "Underline", this},
      {IDS_SQUIGGLY_UINAME, "Squiggly", "C_UnderlineSquiggly_Lg_N.png", "Squiggly", this},
  };
}

void CUnderlineStyleWidget::Build(CVidadiPropsToolbar& owner, VXView page) {
  // Kept so that StyleChosen can refresh the whole bar after a change.
  owner_ = &owner;
  button_.SetHandle(CVXPropertyButtonView::FindChildHandle(page, VerdFourCC("ulpb")));
  LabelButton(button_, "C_UnderlineStyles_Lg_N.png", IDS_PROPBAR_LABEL_UNDERLINES,
              IDS_PROPBAR_LABEL_UNDERLINES_TOOLTIP);
  const VerdMenu menu = NewPropMenu("StyleMenu", "Vidadi:StyleMenu");
  for (Entry& entry : entries_)
    AddPropMenuItem(menu, UiText(entry.label), entry.itemName, GetCachedIcon(entry.icon),
                    &OnStyleChosen, &IsEnabled, &IsShown, &entry);
  button_.SetMenu(menu);
  gHost.verdView->ReleaseMenu(menu);
}

void CUnderlineStyleWidget::Update(bool editable) {
  // With nothing selected, the check mark shows the stored default for new underlines. With a
  // selection, it shows the kind of the selected comments instead.
  if (selection_.empty()) {
    CAgg stored = Wanted({host_names::gUnderlineStyle.Get()});
    AnnotFactory()->GetDefaultProperties(gCommentsSection.Get(), kNullAtom, stored);
    shownSubtype_ = stored.HasEntryByAtom(host_names::gUnderlineStyle.Get())
                        ? stored.EntryByAtom(host_names::gUnderlineStyle.Get()).AsAtom()
                        : kNullAtom;
  } else {
    const TextMarkupKinds kinds = ClassifyTextMarkups(selection_);
    shownSubtype_ = kNullAtom;
    if (!kinds.other) {
      // True when exactly one of the two kinds is present. Squiggly alone ticks "Squiggly"; with
      // both kinds selected the flags are equal, the atom stays null and neither entry is ticked.
      if (kinds.squiggly != kinds.underline)
        shownSubtype_ = gHost.core->InternAtom(kinds.squiggly ? "Squiggly" : "Underline");
      button_.SetVisible(true);
    } else {
      // One selected comment of another kind is enough to hide the button, since the choice could
      // not apply to the whole selection.
      button_.SetVisible(false);
    }
  }
  button_.SetEnabled(editable);
}

bool CUnderlineStyleWidget::IsEnabled(void* clientData) {
  // An enable procedure is asked at every update of the menu: one that cannot be told leaves the
  // entry off, not a failure to repeat in the log.
  return Guarded(false, [&] {
    const Entry& entry = *static_cast<Entry*>(clientData);
    // Classifies the selection afresh at each call and does not rely on what the last Update saw.
    return !ClassifyTextMarkups(entry.owner->selection_).other;
  });
}

bool CUnderlineStyleWidget::IsShown(void* clientData) {
  // A check mark is asked at every update of the menu: one that cannot be told shows unchecked, not
  // a failure to repeat in the log.
  return Guarded(false, [&] {
    const Entry& entry = *static_cast<Entry*>(clientData);
    return gHost.core->InternAtom(entry.subtype) == entry.owner->shownSubtype_;
  });
}

void CUnderlineStyleWidget::OnStyleChosen(void* clientData) {
  Reporting([&] {
    const Entry& entry = *static_cast<Entry*>(clientData);
    entry.owner->StyleChosen(entry);
  });
}

// Stores the choice as the default first, selection or not, so the tool goes on with the kind last
// chosen. Selected comments are converted after that, and the bar is refreshed at the end.
void CUnderlineStyleWidget::StyleChosen(const Entry& entry) {
  const SXAtom subtype = gHost.core->InternAtom(entry.subtype);
  shownSubtype_ = subtype;
  CAgg stored = Wanted({host_names::gUnderlineStyle.Get()});
  stored.EntryByAtom(host_names::gUnderlineStyle.Get()) = CAgg(subtype);
  AnnotFactory()->SetDefaultProperties(gCommentsSection.Get(), kNullAtom, stored);
  if (!selection_.empty() && doc_ != nullptr) {
    CAgg props = Wanted({property_names::gType.Get()});
    GetCommonAnnotProperties(selection_, props);
    // Conversion is skipped when the common type is already the chosen one. A type missing from
    // the result, as with a mixed selection, counts as different, so those comments are converted.
    if (!props.HasEntryByAtom(property_names::gType.Get()) ||
        props.EntryByAtom(property_names::gType.Get()).AsAtom() != subtype) {
      props.EntryByAtom(property_names::gType.Get()) = CAgg(subtype);
      // A copy, so the same comments can be selected again after the conversion, whatever happens
      // to selection_ in the meantime.
      const AnnotList converted = selection_;
      SetPropertiesOfVidadi(doc_, converted, props);
      SelectVidadi(doc_, converted);
    }
  }
  // Comes last, when the default and the comments are both up to date; nothing after it uses the
  // widget.
  if (owner_ != nullptr) owner_->Refresh();
}

}  // namespace vidadi
