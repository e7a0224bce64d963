// The style selector views' suites on Qt widgets: a tool button with a
// palette for colours, a spin box for opacity, combo boxes for widths and
// line styles, a check box, and property buttons that drop down a menu.
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QMenu>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "host/bars/menus/menu_actions.h"
#include "host/bars/menus/menu_model.h"
#include "host/icons/host_icons.h"
#include "host/runtime/core/atom_table.h"
#include "host/widgets/propbar/style_control.h"
#include "host/widgets/propbar/style_suites_served.h"

namespace verdant::widgets {

namespace {

/// A procedure and its data for each view of a kind, forgotten with the view.
template <typename Proc>
class ProcTable {
 public:
  // Connects to destroyed only at a widget's first entry, so setting a procedure again replaces
  // the pair without piling up connections. The erasure matters because a later widget can get the
  // same address and would otherwise inherit the old procedure. The connection captures this
  // table, which therefore has to outlive its widgets; the tables here are function statics.
  void Set(QWidget* widget, Proc proc, void* data) {
    if (!procs_.contains(widget))
      QObject::connect(widget, &QObject::destroyed, [this, widget] { procs_.erase(widget); });
    procs_[widget] = {proc, data};
  }
  template <typename Call>
  void Run(QWidget* widget, Call&& call) const {
    // A widget without an entry, or with a null procedure, is passed over silently, so a view
    // works before SetChangeProc and after it was given null.
    const auto found = procs_.find(widget);
    if (found != procs_.end() && found->second.first != nullptr)
      call(found->second.first, found->second.second);
  }

 private:
  std::map<const QWidget*, std::pair<Proc, void*>> procs_;
};

QString Utf8(const char* text) { return QString::fromUtf8(text == nullptr ? "" : text); }
// The raw value counts 65536ths: 98304 is 1.5.
double FixedToDouble(Fixed value) { return value.raw / 65536.0; }

// ---- colours ----

struct PaletteEntry {
  const char* name;
  double red, green, blue;
};
constexpr std::array<PaletteEntry, 12> kPalette{{
    {"Black", 0, 0, 0},
    {"Gray", 0.5, 0.5, 0.5},
    {"White", 1, 1, 1},
    {"Red", 1, 0, 0},
    {"Orange", 1, 0.5, 0},
    {"Yellow", 1, 1, 0},
    {"Green", 0, 0.69, 0.31},
    {"Cyan", 0, 1, 1},
    {"Blue", 0, 0, 1},
    {"Purple", 0.5, 0, 1},
    {"Magenta", 1, 0, 1},
    {"Brown", 0.5, 0.25, 0},
}};

struct ColorState {
  // The last single colour shown. SetMixed leaves it alone, so the colour dialog still has a
  // colour to start from.
  VXStyleColor shown{0, 0, 0, false};
  std::int32_t swatchStyle = kVXSwatchFill;
};
// Keyed by address and filled on first use. References into a std::map stay good while other
// buttons come and go.
std::map<const QWidget*, ColorState>& ColorStates() {
  static std::map<const QWidget*, ColorState> states;
  return states;
}
ProcTable<VXColorChangeProc>& ColorProcs() {
  static ProcTable<VXColorChangeProc> table;
  return table;
}

// Changes the picture and the remembered colour without calling the change procedure. SetColor
// ends here, so a client can set the colour from inside its own procedure without being called
// again.
void ShowColor(QToolButton& button, const VXStyleColor& color) {
  ColorState& state = ColorStates()[&button];
  state.shown = color;
  button.setIcon(SwatchIcon(color, state.swatchStyle));
}

// The path of the user's choices: the button shows the colour first, then the client hears of it.
// The pointer the procedure gets is good for the length of the call only.
void ChooseColor(QToolButton& button, const VXStyleColor& color) {
  ShowColor(button, color);
  ColorProcs().Run(&button, [&](VXColorChangeProc proc, void* data) { proc(&color, data); });
}

void AddPalette(QToolButton& button, std::int32_t swatchStyle) {
  // The menu is the button's child and dies with it, so the actions may hold the button by
  // reference.
  auto* menu = new QMenu(&button);
  if (swatchStyle == kVXSwatchFillOrNone) {
    const VXStyleColor none{0, 0, 0, true};
    // The palette's pictures are filled boxes whatever the button's own style is; the button's
    // icon alone follows swatchStyle.
    menu->addAction(SwatchIcon(none, kVXSwatchFill), QStringLiteral("No Color"),
                    [&button, none] { ChooseColor(button, none); });
  }
  for (const PaletteEntry& entry : kPalette) {
    const VXStyleColor color{entry.red, entry.green, entry.blue, false};
    menu->addAction(SwatchIcon(color, kVXSwatchFill), QString::fromLatin1(entry.name),
                    [&button, color] { ChooseColor(button, color); });
  }
  menu->addSeparator();
  menu->addAction(QStringLiteral("Other Color\u2026"), [&button] {
    const ColorState& state = ColorStates()[&button];
    const QColor picked = QColorDialog::getColor(ToQColor(state.shown), &button);
    // A cancelled dialog returns an invalid colour, and then neither the button nor the client
    // sees a change.
    if (picked.isValid())
      ChooseColor(button, {picked.redF(), picked.greenF(), picked.blueF(), false});
  });
  button.setMenu(menu);
  button.setPopupMode(QToolButton::InstantPopup);
}

// The suites are tables of plain function pointers: their lambdas capture nothing and find a
// view's state through its widget, in the maps kept beside them. StyleWidget checks the widget's
// class at each call and raises kErrBadParameter for a view of another kind.
const VXColorSelectViewSuite kColorSuite = {
    .size = sizeof(VXColorSelectViewSuite),
    .Create =
        [](VXView parent, std::int32_t swatchStyle, std::int32_t code) {
          auto* button = new QToolButton;
          button->setAutoRaise(true);
          button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);  // a label, once given
          // A parent that is no container ends the call here, with the button already deleted and
          // no state stored for it.
          HostView& view = MakeStyleView(parent, button, code, "ColorSelect.Create");
          QObject::connect(button, &QObject::destroyed, [button] { ColorStates().erase(button); });
          // The style has to be stored before ShowColor below, which reads it to draw the icon;
          // otherwise the first picture would be a filled box for every style.
          ColorStates()[button].swatchStyle = swatchStyle;
          AddPalette(*button, swatchStyle);
          ShowColor(*button, {0, 0, 0, false});
          return view.handle();
        },
    .SetChangeProc =
        [](VXView view, VXColorChangeProc proc, void* data) {
          ColorProcs().Set(&StyleWidget<QToolButton>(view, "ColorSelect.SetChangeProc"), proc,
                           data);
        },
    .SetColor =
        [](VXView view, const VXStyleColor* color) {
          // Null is refused, not read as "no colour": that is a colour whose none flag is set.
          if (color == nullptr) RaiseError(kErrBadParameter, "ColorSelect.SetColor: no color");
          ShowColor(StyleWidget<QToolButton>(view, "ColorSelect.SetColor"), *color);
        },
    .SetMixed =
        [](VXView view) {
          QToolButton& button = StyleWidget<QToolButton>(view, "ColorSelect.SetMixed");
          button.setIcon(MixedSwatchIcon(ColorStates()[&button].swatchStyle));
        },
};

// ---- opacity ----

constexpr int kPercent = 100;
ProcTable<VXOpacityChangeProc>& OpacityProcs() {
  static ProcTable<VXOpacityChangeProc> table;
  return table;
}

/// The whole percent of an opacity as it was typed: a percent written with
/// its half added (50 as 0.505) shows as itself, not one more.
int ShownPercent(double opacity) {
  // Just under a half, so 0.505 gives floor(50.999) = 50 where ordinary rounding gives 51, while
  // 0.506 still gives floor(51.099) = 51. Opacities outside 0 to 1 end at 0 or 100.
  constexpr double kReadRounding = 0.499;
  return std::clamp(static_cast<int>(std::floor(opacity * kPercent + kReadRounding)), 0, kPercent);
}

const VXTransparencySelectViewSuite kTransparencySuite = {
    .size = sizeof(VXTransparencySelectViewSuite),
    .Create =
        [](VXView parent, std::int32_t code) {
          auto* box = new QSpinBox;
          box->setRange(0, kPercent);
          box->setSingleStep(10);
          box->setPrefix(QStringLiteral("Opacity "));
          box->setSuffix(QStringLiteral(" %"));
          // While a number is being typed nothing is reported: entering 75 reports 75 when the
          // editing ends, not 7 on the way.
          box->setKeyboardTracking(false);
          box->setValue(kPercent);
          HostView& view = MakeStyleView(parent, box, code, "TransparencySelect.Create");
          // valueChanged also fires when the program sets the value, which is why SetValue blocks
          // signals. The client gets a fraction: 35 in the box is 0.35.
          QObject::connect(box, &QSpinBox::valueChanged, box, [box](int value) {
            OpacityProcs().Run(box, [&](VXOpacityChangeProc proc, void* data) {
              proc(static_cast<float>(value) / kPercent, data);
            });
          });
          return view.handle();
        },
    .SetChangeProc =
        [](VXView view, VXOpacityChangeProc proc, void* data) {
          OpacityProcs().Set(&StyleWidget<QSpinBox>(view, "TransparencySelect.SetChangeProc"), proc,
                             data);
        },
    .SetValue =
        [](VXView view, double opacity) {
          QSpinBox& box = StyleWidget<QSpinBox>(view, "TransparencySelect.SetValue");
          // Without this the client would hear its own value back as if the user had chosen it.
          const QSignalBlocker quiet(box);
          box.setValue(ShownPercent(opacity));
        },
    .GetValue =
        [](VXView view) {
          // Reads the whole percent on show, not the opacity that was set: after SetValue with
          // 0.505 this returns 0.5.
          return StyleWidget<QSpinBox>(view, "TransparencySelect.GetValue").value() /
                 static_cast<double>(kPercent);
        },
};

// ---- widths ----

constexpr int kWidthRole = Qt::UserRole + 1;
constexpr int kExtraRole = Qt::UserRole + 2;  // the entry of a width no choice has
ProcTable<VXWidthChangeProc>& WidthProcs() {
  static ProcTable<VXWidthChangeProc> table;
  return table;
}

// Walks from the end, so that removing an entry does not shift those still to be looked at. Both
// SetValue and AddChoice call this before adding, so the list holds at most one such entry.
void DropExtraWidth(QComboBox& box) {
  for (int i = box.count() - 1; i >= 0; --i)
    if (box.itemData(i, kExtraRole).toBool()) box.removeItem(i);
}

const VXLineWeightSelectViewSuite kLineWeightSuite = {
    .size = sizeof(VXLineWeightSelectViewSuite),
    .Create =
        [](VXView parent, std::int32_t code) {
          auto* box = new QComboBox;
          box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
          // The size LineIcon paints, so the lines appear at their drawn widths, not scaled.
          box->setIconSize(QSize(48, 12));
          HostView& view = MakeStyleView(parent, box, code, "LineWeightSelect.Create");
          // activated comes from the user's choices only, and also when the current entry is
          // chosen again; setCurrentIndex does not send it.
          QObject::connect(box, &QComboBox::activated, box, [box](int index) {
            const Fixed width = Fixed::FromRaw(box->itemData(index, kWidthRole).toInt());
            WidthProcs().Run(box, [&](VXWidthChangeProc proc, void* data) { proc(width, data); });
          });
          return view.handle();
        },
    .SetChangeProc =
        [](VXView view, VXWidthChangeProc proc, void* data) {
          WidthProcs().Set(&StyleWidget<QComboBox>(view, "LineWeightSelect.SetChangeProc"), proc,
                           data);
        },
    .SetValue =
        [](VXView view, Fixed width) {
          QComboBox& box = StyleWidget<QComboBox>(view, "LineWeightSelect.SetValue");
          const QSignalBlocker quiet(box);
          // The old extra entry goes before the search, so a run of unusual widths leaves one
          // entry behind, not one for each.
          DropExtraWidth(box);
          // Widths match on the exact raw value. One that differs by a single 65536th from a
          // choice gets an entry of its own.
          int found = box.findData(width.raw, kWidthRole);
          if (found < 0) {
            const double points = FixedToDouble(width);
            // The label is rounded to three digits, the stored width is not: 12.345 reads "12.3
            // pt", and GetValue still returns the raw value that was set.
            box.addItem(LineIcon(points, {}), QStringLiteral("%1 pt").arg(points, 0, 'g', 3));
            found = box.count() - 1;
            box.setItemData(found, width.raw, kWidthRole);
            box.setItemData(found, true, kExtraRole);
          }
          box.setCurrentIndex(found);
        },
    .GetValue =
        [](VXView view) {
          QComboBox& box = StyleWidget<QComboBox>(view, "LineWeightSelect.GetValue");
          // With nothing selected, as in an empty list, the width is 0.
          return Fixed::FromRaw(box.currentIndex() < 0 ? 0 : box.currentData(kWidthRole).toInt());
        },
    .AddChoice =
        [](VXView view, Fixed width, const char* label) {
          QComboBox& box = StyleWidget<QComboBox>(view, "LineWeightSelect.AddChoice");
          const QSignalBlocker quiet(box);
          // This also removes an extra entry that is on show, so the width has to be set again
          // once the choices are added.
          DropExtraWidth(box);
          box.addItem(LineIcon(FixedToDouble(width), {}), Utf8(label));
          box.setItemData(box.count() - 1, width.raw, kWidthRole);
        },
    // Every choice is drawn as a line of its width, so a sample adds no entry.
    .AddSample = [](VXView view,
                    Fixed) { StyleWidget<QComboBox>(view, "LineWeightSelect.AddSample"); },
};

// ---- line styles ----

struct StyleEntry {
  // The client's item with its label pointer cleared; the text lives in label below. The change
  // procedure is handed this item, so it sees a null label there.
  VXLineStyleItem item;
  std::string label;
};
// What the combo box is rebuilt from. The box itself may hold one entry more, the unlisted dash
// pattern SetSelection shows.
struct StyleList {
  std::vector<StyleEntry> entries;
  bool noneEnabled = false;
  std::string noneLabel = "None";
};
constexpr int kEntryRole = Qt::UserRole + 1;  // index into the entries; -1 the none entry
constexpr int kNoEntry = -1;
// Marks that unlisted pattern. Being negative like kNoEntry, it can never be taken for an index
// into the entries.
constexpr int kTransientEntry = -2;

std::map<const QWidget*, StyleList>& StyleLists() {
  static std::map<const QWidget*, StyleList> lists;
  return lists;
}
ProcTable<VXLineStyleChangeProc>& StyleProcs() {
  static ProcTable<VXLineStyleChangeProc> table;
  return table;
}

std::vector<double> DashesOf(const VXLineStyleItem& item) {
  std::vector<double> dashes;
  // Bounded by the array as well as by the count, because SetSelection passes items whose count
  // was not checked, unlike those AddItem stored.
  for (std::int32_t i = 0; i < item.dashCount && i < kVXMaxDashes; ++i)
    dashes.push_back(FixedToDouble(item.dashes[i]));
  return dashes;
}

// Items without a style atom are the same when their data is; the others when the atom and the raw
// dash lengths agree. Label and icon do not count, so of two entries with dashes 3, 2 under
// different labels SetSelection picks the first.
bool SameEntry(const VXLineStyleItem& a, const VXLineStyleItem& b) {
  if (a.style != b.style) return false;
  if (a.style == kNullAtom) return a.data == b.data;
  if (a.dashCount != b.dashCount) return false;
  for (std::int32_t i = 0; i < a.dashCount && i < kVXMaxDashes; ++i)
    if (a.dashes[i].raw != b.dashes[i].raw) return false;
  return true;
}

// An item without a style atom brings its own icon or has none. The others are drawn 1.5 wide,
// with dashes for "D" and solid for any other atom.
QIcon EntryIcon(const VXLineStyleItem& item) {
  if (item.style == kNullAtom) return item.icon != nullptr ? IconOf(item.icon) : QIcon();
  return LineIcon(1.5, item.style == InternAtom("D") ? DashesOf(item) : std::vector<double>{});
}

// Refills the box from its list. The selection and an unlisted pattern do not survive this, so a
// client sets the selection again after changing the items or the none entry.
void RebuildStyles(QComboBox& box) {
  const QSignalBlocker quiet(box);
  const StyleList& list = StyleLists()[&box];
  box.clear();
  if (list.noneEnabled) {
    box.addItem(QString::fromStdString(list.noneLabel));
    // The none entry is always row 0, which SetSelection relies on. It moves the others down, so
    // entry 0 is then in row 1; the stored index, not the row, leads back to the entry.
    box.setItemData(0, kNoEntry, kEntryRole);
  }
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    box.addItem(EntryIcon(list.entries[i].item), QString::fromStdString(list.entries[i].label));
    box.setItemData(box.count() - 1, static_cast<int>(i), kEntryRole);
  }
}

const VXLineStyleSelectViewSuite kLineStyleSuite = {
    .size = sizeof(VXLineStyleSelectViewSuite),
    .Create =
        [](VXView parent, std::int32_t code) {
          auto* box = new QComboBox;
          box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
          box->setIconSize(QSize(48, 12));
          HostView& view = MakeStyleView(parent, box, code, "LineStyleSelect.Create");
          QObject::connect(box, &QObject::destroyed, [box] { StyleLists().erase(box); });
          // Creates the box's list with its defaults: no items, and the none entry off.
          StyleLists()[box];
          QObject::connect(box, &QComboBox::activated, box, [box](int index) {
            const int entry = box->itemData(index, kEntryRole).toInt();
            const StyleList& list = StyleLists()[box];
            if (entry == kTransientEntry) return;  // the shown pattern, unchanged
            // Null tells the client that the none entry was chosen. Otherwise this points into the
            // entries, so it is good only until the list changes, even within the call.
            const VXLineStyleItem* chosen =
                entry >= 0 && static_cast<std::size_t>(entry) < list.entries.size()
                    ? &list.entries[static_cast<std::size_t>(entry)].item
                    : nullptr;
            StyleProcs().Run(box,
                             [&](VXLineStyleChangeProc proc, void* data) { proc(chosen, data); });
          });
          return view.handle();
        },
    .SetChangeProc =
        [](VXView view, VXLineStyleChangeProc proc, void* data) {
          StyleProcs().Set(&StyleWidget<QComboBox>(view, "LineStyleSelect.SetChangeProc"), proc,
                           data);
        },
    .SetSelection =
        [](VXView view, const VXLineStyleItem* item, bool mixed) {
          QComboBox& box = StyleWidget<QComboBox>(view, "LineStyleSelect.SetSelection");
          RebuildStyles(box);  // drops a pattern shown before
          // The blocker inside RebuildStyles has already let go, so the changes below need one of
          // their own.
          const QSignalBlocker quiet(box);
          const StyleList& list = StyleLists()[&box];
          // Mixed wins over the item: the box shows no entry at all. So does a null item when the
          // none entry is off.
          if (mixed) return box.setCurrentIndex(-1);
          if (item == nullptr) return box.setCurrentIndex(list.noneEnabled ? 0 : -1);
          for (int i = 0; i < box.count(); ++i) {
            const int entry = box.itemData(i, kEntryRole).toInt();
            if (entry >= 0 && SameEntry(list.entries[static_cast<std::size_t>(entry)].item, *item))
              return box.setCurrentIndex(i);
          }
          // A style other than a dash pattern cannot be drawn from the item alone, so an unlisted
          // one leaves the box blank.
          if (item->style != InternAtom("D")) return box.setCurrentIndex(-1);
          // A dash pattern the list does not offer is shown as it is.
          box.addItem(LineIcon(1.5, DashesOf(*item)), QStringLiteral("Dashed"));
          // Choosing this entry reports nothing, and the next rebuild drops it.
          box.setItemData(box.count() - 1, kTransientEntry, kEntryRole);
          box.setCurrentIndex(box.count() - 1);
        },
    .AddItem =
        [](VXView view, const VXLineStyleItem* item) {
          QComboBox& box = StyleWidget<QComboBox>(view, "LineStyleSelect.AddItem");
          if (item == nullptr) RaiseError(kErrBadParameter, "LineStyleSelect.AddItem: no item");
          // Checked before anything is stored, so a refused item leaves the list as it was.
          if (item->dashCount < 0 || item->dashCount > kVXMaxDashes)
            RaiseError(kErrBadParameter,
                       "LineStyleSelect.AddItem: " + std::to_string(item->dashCount) + " dashes");
          // The label is copied as text, so the caller's string may go after the call. The icon is
          // not: each rebuild reads it again, so it must stay valid as long as the entry.
          StyleEntry entry{*item, item->label == nullptr ? std::string() : item->label};
          entry.item.label = nullptr;  // the copy is the entry's own
          StyleLists()[&box].entries.push_back(std::move(entry));
          RebuildStyles(box);
        },
    .RemoveAllItems =
        [](VXView view) {
          QComboBox& box = StyleWidget<QComboBox>(view, "LineStyleSelect.RemoveAllItems");
          // Only the items go; the none entry and its label stay as they were set.
          StyleLists()[&box].entries.clear();
          RebuildStyles(box);
        },
    .SetNoneEnabled =
        [](VXView view, bool enabled) {
          QComboBox& box = StyleWidget<QComboBox>(view, "LineStyleSelect.SetNoneEnabled");
          StyleLists()[&box].noneEnabled = enabled;
          RebuildStyles(box);
        },
    .SetNoneLabel =
        [](VXView view, const char* label) {
          QComboBox& box = StyleWidget<QComboBox>(view, "LineStyleSelect.SetNoneLabel");
          // A null label gives an empty text, not the default "None". The label is kept while the
          // none entry is off and shows once it is enabled.
          StyleLists()[&box].noneLabel = label == nullptr ? "" : label;
          RebuildStyles(box);
        },
};

// ---- check boxes ----

ProcTable<VXCheckBoxClickProc>& CheckProcs() {
  static ProcTable<VXCheckBoxClickProc> table;
  return table;
}

const VXCheckBoxViewSuite kCheckBoxSuite = {
    .size = sizeof(VXCheckBoxViewSuite),
    .Create =
        [](VXView parent, std::int32_t code) {
          auto* box = new QCheckBox;
          HostView& view = MakeStyleView(parent, box, code, "CheckBox.Create");
          // clicked follows the user and not setChecked. This procedure takes its data first,
          // unlike those of the other views here.
          QObject::connect(box, &QCheckBox::clicked, box, [box](bool checked) {
            CheckProcs().Run(box,
                             [&](VXCheckBoxClickProc proc, void* data) { proc(data, checked); });
          });
          return view.handle();
        },
    .SetTitle =
        [](VXView view, const char* title) {
          StyleWidget<QCheckBox>(view, "CheckBox.SetTitle").setText(Utf8(title));
        },
    .SetChecked =
        [](VXView view, bool checked) {
          QCheckBox& box = StyleWidget<QCheckBox>(view, "CheckBox.SetChecked");
          const QSignalBlocker quiet(box);
          box.setChecked(checked);
        },
    .IsChecked =
        [](VXView view) { return StyleWidget<QCheckBox>(view, "CheckBox.IsChecked").isChecked(); },
    .SetClickProc =
        [](VXView view, VXCheckBoxClickProc proc, void* data) {
          CheckProcs().Set(&StyleWidget<QCheckBox>(view, "CheckBox.SetClickProc"), proc, data);
        },
};

// ---- menu buttons ----

/// The menu a button drops down, and the actions made for its last opening.
class ButtonMenu : public QObject {
 public:
  // SetMenu finds the earlier ButtonMenu of a button by this name.
  static constexpr const char* kName = "verdantButtonMenu";
  // Parented to the button, so it ends with the button or when SetMenu replaces it. The reference
  // taken on the host menu here is given back in the destructor, once for each object.
  ButtonMenu(QToolButton& button, HostMenu& menu) : QObject(&button), menu_(&menu) {
    setObjectName(QString::fromLatin1(kName));
    menu_->Retain();
    auto* shown = new QMenu(&button);
    // The entries are made anew at each opening, so changes to the host menu since the last one
    // show. With this object as the context, the connection ends when it is deleted.
    connect(shown, &QMenu::aboutToShow, this, [this, shown, &button] {
      // Must come before clear, which deletes the actions the menu owns: one of those still listed
      // in made_ would then be deleted a second time.
      for (QObject* made : made_) delete made;
      shown->clear();
      made_ = AddItemActions(*shown, *menu_, true, &button);
      // Made while it opens: the states are asked now, the first time too.
      ShowItemStates(*shown, &button);
    });
    button.setMenu(shown);
    button.setPopupMode(QToolButton::InstantPopup);
    button.setCheckable(false);
    // The text is looked at now only; a button without a label keeps the style it has.
    if (!button.text().isEmpty()) button.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  }
  ~ButtonMenu() override { menu_->Release(); }

 private:
  HostMenu* menu_;
  std::vector<QObject*> made_;
};

const VXMenuButtonSuite kMenuButtonSuite = {
    .size = sizeof(VXMenuButtonSuite),
    .SetMenu =
        [](VXView view, VerdMenu menu) {
          auto& button = StyleWidget<QToolButton>(view, "MenuButton.SetMenu");
          // The old object goes first, which releases its host menu and cuts its connection to the
          // drop-down deleted next. With no earlier menu both deletes get null and do nothing.
          delete button.findChild<QObject*>(QString::fromLatin1(ButtonMenu::kName),
                                            Qt::FindDirectChildrenOnly);
          // The drop-down is the button's child, not the ButtonMenu's, so it needs a delete of its
          // own. Any other menu on the button goes too, a colour button's palette included.
          delete button.menu();
          button.setMenu(nullptr);
          // A null menu only takes the old one away.
          if (menu != nullptr)
            new ButtonMenu(button, HostMenu::FromHandle(menu, "MenuButton.SetMenu"));
        },
};

}  // namespace

// The tables last as long as the program, so the references handed out by these functions can be
// kept.
const VXColorSelectViewSuite& ColorSelectViewSuite() { return kColorSuite; }
const VXTransparencySelectViewSuite& TransparencySelectViewSuite() { return kTransparencySuite; }
const VXLineWeightSelectViewSuite& LineWeightSelectViewSuite() { return kLineWeightSuite; }
const VXLineStyleSelectViewSuite& LineStyleSelectViewSuite() { return kLineStyleSuite; }
const VXCheckBoxViewSuite& CheckBoxViewSuite() { return kCheckBoxSuite; }
const VXMenuButtonSuite& MenuButtonSuite() { return kMenuButtonSuite; }

}  // namespace verdant::widgets
