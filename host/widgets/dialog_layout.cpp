/*
 * Builds a ToolkitDialog from a JSON layout. LoadDialog locates and parses the file, sets the
 * title and size, then hands the items array to a LayoutReader, which makes a widget and a
 * ToolkitItem for each object and goes down into nested items depth first. The reader holds what
 * the whole walk shares: the folder for string lookups, the path named in errors, and the counter
 * for items without a number. One reader therefore serves one load, and a second load starts
 * counting afresh.
 */
#include "host/widgets/dialog_layout.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>

#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/resource_files.h"
#include "host/runtime/text/string_table.h"
#include "host/widgets/item_widgets.h"
#include "host/widgets/toolkit_item.h"

namespace verdant::widgets {

namespace {

constexpr std::int32_t kFirstFreeNumber = 100;
constexpr std::int32_t kMultipleSelection = 1;

struct KindName {
  const char* name;
  ItemKind kind;
};
// Names are compared whole and with case, so "Text" is no kind. A kind has to be listed here
// before a layout can use it, since KindOf raises for any other name.
constexpr KindName kKinds[] = {
    {"text", ItemKind::kText},       {"button", ItemKind::kButton},
    {"check", ItemKind::kCheck},     {"edit", ItemKind::kEdit},
    {"popup", ItemKind::kPopup},     {"editpopup", ItemKind::kEditPopup},
    {"list", ItemKind::kList},       {"group", ItemKind::kGroup},
    {"picture", ItemKind::kPicture}, {"field", ItemKind::kField},
    {"slider", ItemKind::kSlider},   {"radio", ItemKind::kRadio},
    {"tree", ItemKind::kTree},       {"lines", ItemKind::kLongText},
};

class LayoutReader {
 public:
  LayoutReader(std::filesystem::path folder, std::filesystem::path file)
      : folder_(std::move(folder)), file_(std::move(file)) {}

  [[noreturn]] void Fail(const std::string& why) const {
    RaiseError(kErrGeneral, "dialog layout " + file_.string() + ": " + why);
  }

  // A value that is missing or not a string reads as an empty text and raises nothing, so titles
  // and item texts are optional. Only the exact prefix "IDS_" triggers the lookup; other text is
  // shown as written.
  QString Text(const QJsonValue& value) const {
    const QString text = value.toString();
    if (!text.startsWith(QLatin1String("IDS_"))) return text;
    const auto found = FindResourceString(folder_, text.toStdString());
    if (!found) Fail("the string " + text.toStdString() + " has no text");
    return QString::fromStdString(*found);
  }

  void Items(const QJsonArray& items, QWidget* parent, ToolkitDialog& dialog) {
    for (const QJsonValue& value : items) {
      if (!value.isObject()) Fail("an item is not an object");
      Item(value.toObject(), parent, dialog);
    }
  }

 private:
  // Packs the characters with the first one in the highest byte: "side" becomes 0x73696465.
  static std::int32_t Code(const QString& code) {
    const QByteArray bytes = code.toLatin1();
    std::uint32_t packed = 0;
    // Without the unsigned char cast, a Latin-1 character above 0x7F could be sign-extended and
    // overwrite the bytes already packed.
    for (char c : bytes) packed = (packed << 8) | static_cast<unsigned char>(c);
    return static_cast<std::int32_t>(packed);
  }

  ItemKind KindOf(const QJsonObject& item) const {
    const QString name = item.value(QLatin1String("kind")).toString();
    for (const KindName& kind : kKinds)
      if (name == QLatin1String(kind.name)) return kind.kind;
    Fail("unknown item kind \"" + name.toStdString() + "\"");
  }

  void Item(const QJsonObject& item, QWidget* parent, ToolkitDialog& dialog) {
    const ItemKind kind = KindOf(item);
    const QJsonArray rect = item.value(QLatin1String("rect")).toArray();
    if (rect.size() != 4) Fail("an item's rect is not [x, y, width, height]");
    const QString code = item.value(QLatin1String("code")).toString();
    if (!code.isEmpty() && code.toLatin1().size() != 4)
      Fail("the code \"" + code.toStdString() + "\" is not four characters");
    // An explicit number leaves the counter alone, so in a file whose items carry the numbers 1,
    // none, 2, none, the unnumbered ones get 100 and 101. A group takes its number before its
    // nested items do, because they are read at the end of this method.
    const std::int32_t number = item.contains(QLatin1String("number"))
                                    ? item.value(QLatin1String("number")).toInt()
                                    : nextNumber_++;
    QWidget* widget = NewItemWidget(kind, Text(item.value(QLatin1String("text"))),
                                    item.value(QLatin1String("secret")).toBool(), parent);
    // The rectangle counts from the parent widget's corner, and an element that is not an integer
    // reads as 0.
    widget->setGeometry(rect[0].toInt(), rect[1].toInt(), rect[2].toInt(), rect[3].toInt());
    if (!code.isEmpty()) widget->setObjectName(code);
    auto* made = new ToolkitItem(widget, kind, number, code.isEmpty() ? 0 : Code(code), &dialog);
    if (auto* button = qobject_cast<QPushButton*>(widget);
        button != nullptr && number == kZDMOKItem)
      button->setDefault(true);  // Enter presses OK
    // "multiple" is honoured for whatever kind carries it. Lists and trees without it get style 0
    // explicitly, while the other kinds are left with the style they were made with.
    if (item.value(QLatin1String("multiple")).toBool())
      made->SetStyle(kMultipleSelection);
    else if (kind == ItemKind::kList || kind == ItemKind::kTree)
      made->SetStyle(0);
    // The text is stored in the entry first; SetEntryText then receives only the entry's index,
    // which is asked from the item rather than counted here.
    for (const QJsonValue& entry : item.value(QLatin1String("entries")).toArray()) {
      ListEntry* added = made->InsertEntry(-1);
      added->text = Text(entry).toStdU16String();
      made->SetEntryText(made->IndexOf(added));
    }
    // Nested items become children of this widget. An item without "items" yields an empty array,
    // which ends the recursion.
    Items(item.value(QLatin1String("items")).toArray(), widget, dialog);
  }

  std::filesystem::path folder_;
  std::filesystem::path file_;
  // Kept per reader and not per group, so automatic numbers do not repeat between nesting levels.
  std::int32_t nextNumber_ = kFirstFreeNumber;
};

}  // namespace

// Resource 128 gives <folder>/dialogs/128.json. The path is only put together here; whether the
// file exists shows when it is opened.
std::filesystem::path DialogLayoutFile(const std::filesystem::path& folder, std::int32_t resource) {
  return folder / "dialogs" / (std::to_string(resource) + ".json");
}

std::unique_ptr<ToolkitDialog> LoadDialog(std::int32_t resource, std::int32_t style,
                                          QWidget* parent) {
  const std::filesystem::path folder = CurrentResourceFolder();
  const std::filesystem::path file = DialogLayoutFile(folder, resource);
  LayoutReader reader(folder, file);
  QFile input(QString::fromStdString(file.string()));
  if (!input.open(QIODevice::ReadOnly))
    reader.Fail("cannot be read (" + input.errorString().toStdString() + ")");
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(input.readAll(), &error);
  // Covers both a parse error, which leaves a null document, and well-formed JSON whose top level
  // is an array.
  if (!document.isObject())
    reader.Fail("not a JSON object (" + error.errorString().toStdString() + " at offset " +
                std::to_string(error.offset) + ")");
  const QJsonObject root = document.object();
  auto dialog = std::make_unique<ToolkitDialog>(resource, style, parent);
  dialog->setWindowTitle(reader.Text(root.value(QLatin1String("title"))));
  const QJsonArray size = root.value(QLatin1String("size")).toArray();
  if (size.size() != 2) reader.Fail("its size is not [width, height]");
  dialog->setFixedSize(size[0].toInt(), size[1].toInt());
  // Items are placed by fixed rectangles and not by a layout, so the content area is given the
  // dialog's size by hand before they are added.
  dialog->content()->resize(dialog->size());
  reader.Items(root.value(QLatin1String("items")).toArray(), dialog->content(), *dialog);
  return dialog;
}

}  // namespace verdant::widgets
