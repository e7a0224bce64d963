// The icon catalogue: names, sizes and kinds, cache keys and contrast
// colours, the filled-in templates, and forms that are built once per
// document, icon and colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appearance/icons/appearance_library.h"
#include "appearance/icons/icon_catalog.h"
#include "appearance/icons/icon_colors.h"
#include "appearance/icons/icon_templates.h"
#include "core/host/host_tables.h"
#include "core/objects/zil_entries.h"
#include "host/document/model/model_document.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

ColorValue Color(std::uint8_t space, double a = 0, double b = 0, double c = 0) {
  ColorValue color;
  SetColorValue(color, space, Fixed::FromDouble(a), Fixed::FromDouble(b), Fixed::FromDouble(c),
                Fixed{});
  return color;
}

// Reads block by block until nothing more comes, so content longer than the buffer is still read
// whole.
std::string StreamText(ZilObj stream) {
  const SXStream data = gHost.zil->OpenStream(stream, kZilStreamDecoded);
  std::string text;
  char buffer[4096];
  for (std::size_t got; (got = gHost.support->ReadFile(buffer, 1, sizeof buffer, data)) > 0;)
    text.append(buffer, got);
  gHost.support->CloseStream(data);
  return text;
}

std::vector<std::string> NameList(ZilObj array) {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < gHost.zil->ElementCount(array); ++i)
    names.emplace_back(gHost.core->AtomText(gHost.zil->NameValue(gHost.zil->ArrayGet(array, i))));
  return names;
}

class IconCatalogTest : public ::testing::Test {
 protected:
  // The host is started first because the document is opened through it. The catalogue comes back
  // by reference and is not deleted here.
  void SetUp() override {
    verdant::testing::LiveHost();
    catalog_ = &CIconCatalog::CreateInstance();
    doc_ = verdant::OpenDocument(samples_.WithPages(1));
  }
  // Closes the document while samples_, which owns the sample files' folder, still exists.
  void TearDown() override { gHost.pdModel->CloseDoc(doc_); }
  ZilDoc ZDoc() const { return gHost.pdModel->ZilDocOfDoc(doc_); }

  CIconCatalog* catalog_ = nullptr;
  verdant::testing::SamplePdfs samples_;
  PDDoc doc_ = nullptr;
};

TEST_F(IconCatalogTest, NamesAreListedInByteOrder) {
  TextStringVector names;
  catalog_->ListNames(names);
  std::vector<std::string> listed;
  for (const CTextStringPtr& name : names) listed.emplace_back(name.CStr());
  EXPECT_EQ(listed,
            (std::vector<std::string>{
                "Check",     "Circle",    "Comment", "Cross",      "Ear",          "Graph",
                "Help",      "Insert",    "Key",     "Mic",        "NewParagraph", "Note",
                "Paperclip", "Paragraph", "PushPin", "RightArrow", "RightPointer", "Speaker",
                "Star",      "Tag",       "UpArrow", "UpLeftArrow"}));
}

TEST_F(IconCatalogTest, IconsAreFoundBySingleByteNameOnly) {
  Fixed width{}, height{};
  std::uint32_t kinds = 0;
  ASSERT_TRUE(catalog_->GetIconSize(CIconCatalog::NameText("Paperclip").get(), width, height));
  EXPECT_EQ(width, Fixed::FromInt(7));
  EXPECT_EQ(height, Fixed::FromInt(17));
  ASSERT_TRUE(catalog_->GetKindMask(CIconCatalog::NameText("Ear").get(), kinds));
  EXPECT_EQ(kinds, kIconKindSound);
  CTextStringPtr display(TextString::Create(nullptr, kTextPDF));
  ASSERT_TRUE(catalog_->GetDisplayName(CIconCatalog::NameText("PushPin").get(), display.get()));
  EXPECT_STREQ(display.CStr(), "Push Pin");

  // The same letters in a Unicode string find nothing, since the kind of string takes part in the
  // match.
  const CTextStringPtr wide(
      TextString::CloneAs(CIconCatalog::NameText("Note").get(), kTextUnicode));
  // A marker value: failed lookups return false and leave the width as it was.
  width = Fixed::FromInt(99);
  EXPECT_FALSE(catalog_->GetIconSize(wide.get(), width, height));
  EXPECT_FALSE(catalog_->GetKindMask(CIconCatalog::NameText("Banana").get(), kinds));
  EXPECT_EQ(width, Fixed::FromInt(99));

  for (const std::uint16_t kind : {1, 2, 4}) {
    std::int16_t w = 0, h = 0;
    catalog_->GetMaxIconSize(kind, w, h);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 20);
  }
  // No icon has kind 8. Unlike a failed size lookup, this call does write its outputs, turning
  // both ones to zero.
  std::int16_t w = 1, h = 1;
  catalog_->GetMaxIconSize(8, w, h);
  EXPECT_EQ(w + h, 0);
}

TEST_F(IconCatalogTest, KeysAndContrastFollowTheColour) {
  // Each channel is scaled to 255 and rounded: 0.25 gives 63.75 and so 64, 0.26 gives 66.3 and so
  // 66. A grey is written as three equal channels and no colour as T. The contrast colour is black
  // except over dark colours, where it is grey. One channel can be enough to count as not dark:
  // (0.26, 0, 0) gets black, while (0.2, 0.2, 0.25) gets grey.
  const struct {
    ColorValue color;
    const char* key;
    const char* strokeOperator;  // the contrast colour
  } cases[] = {
      {Color(kColorRGB, 1, 1, 0), "~icon+Note+255:255:0", "0 G"},
      {Color(kColorRGB, 0.2, 0.2, 0.25), "~icon+Note+51:51:64", "0.5 G"},
      {Color(kColorRGB, 0.26, 0, 0), "~icon+Note+66:0:0", "0 G"},
      {Color(kColorNone), "~icon+Note+T", "0 G"},
      {Color(kColorGray, 0.1), "~icon+Note+26:26:26", "0.5 G"},
  };
  for (const auto& c : cases) {
    CTextStringPtr key(TextString::Create(nullptr, kTextPDF));
    CIconCatalog::MakeAppearanceKey(key.get(), CIconCatalog::NameText("Note").get(), c.color);
    EXPECT_EQ(TextString::GetKind(key.get()), kTextPDF);
    EXPECT_STREQ(key.CStr(), c.key);
    const ColorValue contrast = IconContrastColor(c.color);
    EXPECT_EQ(ExpandIconTemplate("$stroke", contrast, c.color), c.strokeOperator) << c.key;
  }
}

TEST_F(IconCatalogTest, TemplatesAreFilledLongPlaceholdersFirst) {
  const ColorValue yellow = Color(kColorRGB, 1, 1, 0);
  const ColorValue black = IconContrastColor(yellow);
  // The arguments are the outline colour, then the fill colour. $fillStroke is the outline colour
  // as a fill operator, 0 g, and $strokeFill the fill colour as a stroke operator, 1 1 0 RG. Were
  // $fill replaced first, $fillStroke would turn into 1 1 0 rgStroke.
  EXPECT_EQ(ExpandIconTemplate("$fill $stroke $fillStroke $strokeFill", black, yellow),
            "1 1 0 rg 0 G 0 g 1 1 0 RG");
  // Equal RGB channels are shortened to the grey operators, 0.5 g in place of three numbers and
  // rg.
  EXPECT_EQ(ExpandIconTemplate("$fill|$strokeFill|$stroke", black, Color(kColorRGB, .5, .5, .5)),
            "0.5 g|0.5 G|0 G");
  // With no fill colour both placeholders that use it become empty, and no operator is written.
  EXPECT_EQ(ExpandIconTemplate("$fill|$strokeFill|$stroke", black, Color(kColorNone)), "||0 G");
  for (const BuiltInIcon& icon : BuiltInIcons())
    EXPECT_EQ(ExpandIconTemplate(icon.content, black, yellow).find('$'), std::string::npos)
        << icon.name;
}

TEST_F(IconCatalogTest, EveryIconBecomesAFormOfItsBoxWithTheResourcesItNames) {
  const ColorValue blue = Color(kColorRGB, 0, 0, 1);
  for (const BuiltInIcon& icon : BuiltInIcons()) {
    // The last argument is false, so the form is built for the caller and not kept in the
    // document's library.
    const ZilObj form =
        catalog_->MakeIconAppearance(ZDoc(), CIconCatalog::NameText(icon.name).get(), blue, false);
    ASSERT_EQ(gHost.zil->ObjectType(form), kZilStream) << icon.name;
    EXPECT_EQ(gHost.zil->DocOfObject(form), ZDoc());
    FixedRect box{};
    ReadRectEntry(form, A("BBox"), box);
    EXPECT_EQ(box.right, Fixed::FromInt(icon.width)) << icon.name;
    EXPECT_EQ(box.top, Fixed::FromInt(icon.height)) << icon.name;
    EXPECT_EQ(gHost.zil->NameValue(gHost.zil->DictGet(form, A("Subtype"))), A("Form"));
    const ZilObj resources = gHost.zil->DictGet(form, A("Resources"));
    // An icon with a font set draws text, so its form needs the Text procedure set and Helv; one
    // without must have neither.
    const bool text = icon.fontSet != 0;
    const std::vector<std::string> procSet =
        text ? std::vector<std::string>{"Text", "PDF"} : std::vector<std::string>{"PDF"};
    EXPECT_EQ(NameList(gHost.zil->DictGet(resources, A("ProcSet"))), procSet) << icon.name;
    const ZilObj fonts = gHost.zil->DictGet(resources, A("Font"));
    EXPECT_EQ(gHost.zil->ObjectType(fonts) == kZilDict && gHost.zil->DictHasKey(fonts, A("Helv")),
              text)
        << icon.name;
    // Each template uses the fill colour somewhere, so blue must show up as an rg operator.
    EXPECT_NE(StreamText(form).find("0 0 1 rg"), std::string::npos) << icon.name;
  }
  EXPECT_EQ(gHost.zil->ObjectType(catalog_->MakeIconAppearance(
                ZDoc(), CIconCatalog::NameText("Banana").get(), blue, true)),
            kZilNull);
}

// "C" [] is no colour: the icon is white inside its black outline, never
// filled with whatever colour happens to be in effect (black).
TEST_F(IconCatalogTest, AnIconOfNoColourIsFilledWhite) {
  // Filling the template with no colour would leave out the fill operator, and PDF starts out with
  // black. The white therefore has to come from MakeIconAppearance, as 1 g ahead of the first
  // fill.
  for (const BuiltInIcon& icon : BuiltInIcons()) {
    const ZilObj form = catalog_->MakeIconAppearance(
        ZDoc(), CIconCatalog::NameText(icon.name).get(), Color(kColorNone), false);
    ASSERT_EQ(gHost.zil->ObjectType(form), kZilStream) << icon.name;
    const std::string text = StreamText(form);
    const std::size_t fill = text.find(" f");
    const std::size_t white = text.find("1 g");
    EXPECT_NE(white, std::string::npos) << icon.name << ": " << text;
    if (fill != std::string::npos) {
      EXPECT_LT(white, fill) << icon.name << ": " << text;
    }
  }
}

TEST_F(IconCatalogTest, AStoredFormIsKeptInTheDocumentAndFoundAgain) {
  const ColorValue red = Color(kColorRGB, 1, 0, 0);
  const CTextStringPtr star = CIconCatalog::NameText("Star");
  CTextStringPtr key(TextString::Create(nullptr, kTextPDF));
  CIconCatalog::MakeAppearanceKey(key.get(), star.get(), red);

  // Built without storing, so the library must still have nothing under this key afterwards. This
  // has to run before the storing calls, which use the same key.
  const ZilObj passing = catalog_->MakeIconAppearance(ZDoc(), star.get(), red, false);
  EXPECT_EQ(gHost.zil->ObjectType(appearance_library::Find(doc_, key.get(), 0)), kZilNull);

  const ZilObj stored = catalog_->MakeIconAppearance(ZDoc(), star.get(), red, true);
  // The second call finds the key and returns the stored object. Equal looks alone would not do:
  // passing has the same name and colour and is still a separate object.
  const ZilObj again = catalog_->MakeIconAppearance(ZDoc(), star.get(), red, true);
  EXPECT_EQ(gHost.zil->CompareObjects(stored, again), 0);
  EXPECT_NE(gHost.zil->CompareObjects(stored, passing), 0);
  EXPECT_EQ(gHost.zil->CompareObjects(appearance_library::Find(doc_, key.get(), 0), stored), 0);
  // The colour is part of the key, so green gets a form of its own.
  const ZilObj green =
      catalog_->MakeIconAppearance(ZDoc(), star.get(), Color(kColorRGB, 0, 1, 0), true);
  EXPECT_NE(gHost.zil->CompareObjects(green, stored), 0);

  // The library survives saving: a later run finds the form in the file.
  const std::string saved = (samples_.folder() / "with-icons.pdf").string();
  verdant::SaveDocument(doc_, saved);
  const PDDoc reopened = verdant::OpenDocument(saved);
  // The key is plain text made from name and colour, so it works in the reopened document as well.
  const ZilObj found = appearance_library::Find(reopened, key.get(), 0);
  ASSERT_EQ(gHost.zil->ObjectType(found), kZilStream);
  // The two forms live in different documents, so their contents are compared, not the objects.
  // The stored one is still readable because doc_ stays open until TearDown.
  EXPECT_EQ(StreamText(found), StreamText(stored));
  gHost.pdModel->CloseDoc(reopened);
}

}  // namespace
}  // namespace vidadi
