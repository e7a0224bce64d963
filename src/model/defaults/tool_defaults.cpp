// The built-in default properties of the comment tools and the user's
// stored differences from them.

#include "model/defaults/tool_defaults.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot_factory.h"

namespace vidadi {

namespace {

// Load, removal and store all use this one section and key; after a rename here, what users have
// stored is no longer found.
constexpr const char* kPrefSection = "Vidadi";
constexpr const char* kPrefKey = "Vidadi";
// One third, as a 16.16 fraction: the blue-grey of the attachment icons.
constexpr Fixed kOneThird = Fixed::FromRaw(0x5555);

SXAtom Atom(const char* name) { return gHost.core->InternAtom(name); }

CAgg RGB(double r, double g, double b) {
  ColorValue color{};
  SetColorValue(color, kColorRGB, Fixed::FromDouble(r), Fixed::FromDouble(g), Fixed::FromDouble(b),
                Fixed{});
  return CAgg(color);
}

CAgg NoColor() {
  ColorValue color{};
  SetColorValue(color, kColorNone, Fixed{}, Fixed{}, Fixed{}, Fixed{});
  return CAgg(color);
}

CAgg Name(const char* name) { return CAgg(Atom(name)); }
CAgg Text(const char* text) { return CAgg(CHostText(text, HostTextForm::kPDFText)); }

/// One property of a section.
struct Entry {
  const char* key;
  CAgg value;
};

// Sets the listed keys only and leaves the section's others alone, so a second call for the same
// section adds to it. BuildToolDefaults relies on this for the typewriter's font.
void Put(CAgg& tree, const char* section, const std::vector<Entry>& entries) {
  CAgg& target = tree.EntryByAtom(Atom(section));
  for (const Entry& entry : entries) target.EntryByAtom(Atom(entry.key)) = entry.value;
}

// The rich text's keys are strings while the sections' keys are atoms, hence EntryByName here and
// EntryByAtom in Put. The family list runs from the wanted font to the generic one, such as
// Helvetica, then sans-serif.
CAgg RichDefaults(const char* family, const char* generic, CAgg textColor) {
  CAgg rich;
  rich.AsStringDict();
  rich.EntryByName("alignment") = Text("left");
  CAgg& families = rich.EntryByName("fontFamily");
  families.ElementAt(0) = Name(family);
  families.ElementAt(1) = Name(generic);
  rich.EntryByName("fontStyle") = Text("normal");
  rich.EntryByName("fontWeight") = Text("normal");
  rich.EntryByName("textColor") = textColor;
  rich.EntryByName("textSize") = CAgg(12.0);
  return rich;
}

constexpr std::int32_t kLoginNameField = 0;
constexpr std::size_t kLanguageCodeSize = 4;

/// The common text font of the interfaces whose text needs fonts of their
/// own language; every other interface uses the Latin fonts.
struct LanguageFont {
  const char* languageCode;
  const char* textFont;
};
constexpr std::array<LanguageFont, 4> kLanguageFonts = {{
    {"JPN", "KaGo"},
    {"CHT", "MHei"},
    {"CHS", "STSo"},
    {"KOR", "HyGo"},
}};
constexpr const char* kLatinTextFont = "Helv";

const char* CommonTextFont() {
  // Zero-filled, so a code the host leaves unwritten compares as an empty text, matches no row and
  // gives the Latin font.
  std::array<char, kLanguageCodeSize> code{};
  gHost.verdView->GetLanguageCode(code.data(), code.size());
  for (const LanguageFont& row : kLanguageFonts)
    if (std::strcmp(code.data(), row.languageCode) == 0) return row.textFont;
  return kLatinTextFont;
}

/// Puts the user's login name under "Annot" "author" when none is stored.
/// A host that cannot name the user leaves new comments without an author
/// rather than without any defaults.
void EnsureDefaultAuthor(CAgg& tree) {
  CAgg& common = tree.EntryByAtom(Atom("Annot"));
  const SXAtom author = Atom("author");
  // Asked before EntryByAtom touches the author, for that call would make the entry.
  if (common.HasEntryByAtom(author)) return;
  CHostText login;
  // Zero means no host error, and only then is the text stored; otherwise the key stays absent and
  // a later load can try again.
  if (WarnOfHostError("read the login name for the comments' author", "",
                      [&] { gHost.verdView->GetIdentityField(kLoginNameField, login.get()); }) == 0)
    common.EntryByAtom(author) = CAgg(login);
}

}  // namespace

// Overwrites the built-in keys and keeps whatever else the tree holds. SaveToolDefaults needs both
// when it runs this a second time over a filled tree.
void BuildToolDefaults(CAgg& tree) {
  tree.AsAtomDict();
  const char* textFont = CommonTextFont();
  const bool latin = std::strcmp(textFont, kLatinTextFont) == 0;
  // The fallback for the subtypes the factory lists: the loop at the end copies from here what a
  // section does not state. Highlight names only its yellow, so when listed it takes width 1 and
  // text size 9 from here.
  Put(tree, "Annot",
      {{"arrowBegin", Name("None")},
       {"arrowEnd", Name("None")},
       {"borderEffectIntensity", CAgg(std::int32_t{0})},
       {"borderEffectStyle", Name("S")},
       {"doCaption", CAgg(false)},
       {"fillColor", NoColor()},
       {"leaderExtend", CAgg(0.0)},
       {"leaderLength", CAgg(0.0)},
       {"leaderOffset", CAgg(0.0)},
       {"opacity", CAgg(1.0)},
       {"strokeColor", RGB(1, 0, 0)},
       {"style", Name("S")},
       {"textColor", RGB(0, 0, 0)},
       {"textSize", CAgg(9.0)},
       {"type", Name("Square")},
       {"width", CAgg(std::int32_t{1})},
       {"noteIcon", Text("Comment")},
       {"attachIcon", Text("Paperclip")},
       {"soundIcon", Text("Speaker")},
       {"AP", Text("SBApproved")},
       {"textFont", Name(textFont)}});
  // These repeat the common values, so the section has them even when the factory does not list
  // Line among its subtypes.
  Put(tree, "Line",
      {{"leaderLength", CAgg(0.0)},
       {"leaderExtend", CAgg(0.0)},
       {"leaderOffset", CAgg(0.0)},
       {"doCaption", CAgg(false)},
       {"arrowEnd", Name("None")},
       {"arrowBegin", Name("None")}});
  Put(tree, "Line:LineDimension",
      {{"leaderLength", CAgg(10.0)},
       {"leaderExtend", CAgg(5.0)},
       {"leaderOffset", CAgg(5.0)},
       {"doCaption", CAgg(true)},
       {"arrowEnd", Name("ClosedArrow")},
       {"arrowBegin", Name("ClosedArrow")},
       {"fillColor", RGB(1, 0, 0)},
       {"textColor", RGB(1, 0, 0)},
       {"captionStyle", Name("Inline")}});
  Put(tree, "Line:LineArrow",
      {{"arrowBegin", Name("OpenArrow")},
       {"arrowEnd", Name("None")},
       {"doCaption", CAgg(false)},
       {"leaderLength", CAgg(0.0)},
       {"leaderExtend", CAgg(0.0)},
       {"leaderOffset", CAgg(0.0)}});
  Put(tree, "Caret", {{"strokeColor", RGB(0, 0, 1)}});
  Put(tree, "Highlight", {{"strokeColor", RGB(1, 1, 0)}});
  Put(tree, "Underline", {{"strokeColor", RGB(0, 1, 0)}});
  Put(tree, "StrikeOut", {{"strokeColor", RGB(1, 0, 0)}});
  Put(tree, "StrikeOut:StrikeOutTextEdit", {{"strokeColor", RGB(0, 0, 1)}});
  const double third = kOneThird.ToDouble();
  Put(tree, "FileAttachment", {{"strokeColor", RGB(0.25, third, 1)}});
  Put(tree, "Sound", {{"strokeColor", RGB(0.25, third, 1)}});
  Put(tree, "Text", {{"strokeColor", RGB(1, 1, 0)}});
  Put(tree, "Ink", {{"style", Name("S")}});
  Put(tree, "Polygon",
      {{"borderEffectStyle", Name("S")}, {"borderEffectIntensity", CAgg(std::int32_t{0})}});
  Put(tree, "Polygon:PolygonCloud",
      {{"borderEffectStyle", Name("C")}, {"borderEffectIntensity", CAgg(std::int32_t{2})}});
  Put(tree, "Redact",
      {{"fillColor", RGB(0, 0, 0)},
       {"textSize", CAgg(10.0)},
       {"textColor", RGB(1, 0, 0)},
       {"textFont", Name(textFont)}});
  const CAgg sansRich = RichDefaults("Helvetica", "sans-serif", RGB(1, 0, 0));
  Put(tree, "FreeText",
      {{"fillColor", RGB(1, 1, 1)},
       {"strokeColor", RGB(1, 0, 0)},
       {"textColor", RGB(1, 0, 0)},
       {"textSize", CAgg(12.0)},
       {"richDefaults", sansRich}});
  Put(tree, "FreeText:FreeTextCallout",
      {{"fillColor", RGB(1, 1, 1)},
       {"lineEnding", Name("OpenArrow")},
       {"textColor", RGB(1, 0, 0)},
       {"textSize", CAgg(12.0)},
       {"richDefaults", sansRich}});
  // Width 0 and the two empty colours have to be stated, because the common section says width 1
  // and a red stroke.
  Put(tree, "FreeText:FreeTextTypewriter",
      {{"borderEffectStyle", Name("S")},
       {"borderEffectIntensity", CAgg(std::int32_t{0})},
       {"fillColor", NoColor()},
       {"linespacing", CAgg(16.25)},
       {"richDefaults", RichDefaults("Courier", "monospace", RGB(0, 0, 0))},
       {"strokeColor", NoColor()},
       {"style", Name("S")},
       {"textColor", RGB(0, 0, 0)},
       {"textSize", CAgg(12.0)},
       {"width", CAgg(std::int32_t{0})}});
  // With a Korean interface this section gets no textFont of its own, while "Annot" and "Redact"
  // name HyGo.
  if (latin) Put(tree, "FreeText:FreeTextTypewriter", {{"textFont", Name("Cour")}});

  // Each handled subtype's section is completed from the common one.
  std::vector<SXAtom> subtypes;
  if (const CPDAnnotFactory* factory = AnnotFactory()) factory->ListHandledSubtypes(subtypes);
  // A copy, because making a section below changes the tree that a reference would point into.
  CAgg common = tree.EntryByAtom(Atom("Annot"));
  for (SXAtom subtype : subtypes) {
    CAgg& section = tree.EntryByAtom(subtype);
    section.AsAtomDict();
    for (const auto& [key, value] : common.AsAtomDict())
      if (!section.HasEntryByAtom(key)) section.EntryByAtom(key) = value;
  }
}

// Builds three layers in order: the built-in tree, the user's stored differences over it, then the
// login name if there is still no author. Without a factory the result is dropped.
void LoadToolDefaults() {
  CAgg tree;
  BuildToolDefaults(tree);
  if (const SXCabinet stored = gHost.verdView->GetPrefCabinet(kPrefSection, kPrefKey)) {
    CAgg user;
    // The cabinet is ours to destroy, and the guard does so even when reading it throws.
    struct Destroy {
      SXCabinet cabinet;
      ~Destroy() { gHost.sxExtra->DestroyCabinet(cabinet); }
    } const owner{stored};
    user.AssignAtomCabinet(stored);
    tree.MergeDict(user, true);
  }
  // Comes after the merge, so that an author the user has stored is found and kept.
  EnsureDefaultAuthor(tree);
  if (CPDAnnotFactory* factory = AnnotFactory()) factory->MergeDefaults(tree, false);
}

// Subtracts a base tree from the factory's current defaults and stores the remainder. A Highlight
// opacity changed from 1.0 to 0.5 is kept, while its untouched width 1 drops out.
void SaveToolDefaults() {
  CPDAnnotFactory* factory = AnnotFactory();
  // Defaults never read were never changed: the stored ones stand.
  if (factory == nullptr || !factory->DefaultsLoaded()) return;
  CAgg current;
  factory->GetAllDefaults(current);
  CAgg base;
  BuildToolDefaults(base);
  const SXAtom annot = Atom("Annot");
  const SXAtom author = Atom("author");
  CAgg& currentCommon = current.EntryByAtom(annot);
  CAgg& baseCommon = base.EntryByAtom(annot);
  // With the user's author in the base, the copies of it that sections carry compare equal and
  // drop out of the stored tree.
  if (currentCommon.HasEntryByAtom(author))
    baseCommon.EntryByAtom(author) = currentCommon.EntryByAtom(author);
  // A section stores no value equal to the common default or the author.
  std::vector<SXAtom> sections;
  for (const auto& [key, value] : current.AsAtomDict())
    if (key != annot) sections.push_back(key);
  CAgg commonCopy = baseCommon;
  for (SXAtom section : sections) {
    CAgg& target = base.EntryByAtom(section);
    target.AsAtomDict();
    for (const auto& [key, value] : commonCopy.AsAtomDict())
      if (value.GetKind() != kAggAtomDict) target.EntryByAtom(key) = value;
  }
  // Taken out again so that the subtraction leaves the author in "Annot", where the next load
  // looks for it.
  base.EntryByAtom(annot).RemoveEntryByAtom(author);
  // The copies may just have given the typewriter section width 1, for instance; this run sets it
  // back to 0, so an unchanged 0 is not stored as a change.
  BuildToolDefaults(base);  // built-in entries of a section win over the copies
  current.SubtractDict(base, true);

  CAgg rest = current;
  // Built before the old preference is removed, so a failure up to this point leaves the stored
  // defaults as they were.
  const SXCabinet cabinet = rest.ToCabinet();
  struct Destroy {
    SXCabinet cabinet;
    ~Destroy() { gHost.sxExtra->DestroyCabinet(cabinet); }
  } const owner{cabinet};
  // Removed first and written again only when something differs, so a tree without differences
  // leaves no preference behind.
  gHost.verdViewUI->RemovePref(kPrefSection, kPrefKey);
  if (gHost.sxExtra->CabinetCount(cabinet) > 0)
    gHost.verdViewUI->PutPrefCabinet(kPrefSection, kPrefKey, cabinet);
  gHost.verdViewUI->FlushPrefSection(kPrefSection);
}

}  // namespace vidadi
