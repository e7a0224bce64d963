/*
 * Describes a system font to a PDF and carries its file along. NewFontDescriptor turns the catalog
 * record and the FreeType face into an indirect descriptor without any font data; EmbedFontFile
 * then adds the file to a descriptor as a stream. CanEmbedFontFile decides which fonts qualify,
 * and EmbedFontFile asks it again before reading the file, so a refused font leaves the descriptor
 * as it was.
 */
#include "host/text/fonts/font_file_embedding.h"

#include FT_TRUETYPE_TABLES_H

#include <cmath>

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

// FontDescriptor /Flags bits, as the PDF standard numbers them.
constexpr int kFlagFixedPitch = 1 << 0;
constexpr int kFlagSymbolic = 1 << 2;
constexpr int kFlagNonsymbolic = 1 << 5;
constexpr int kFlagItalic = 1 << 6;
// Stem widths where the font does not say: regular and bold strokes.
constexpr int kRegularStemV = 80;
constexpr int kBoldStemV = 140;

// Converts font units to the 1000-per-em scale of PDF metrics, rounding to the nearest integer:
// 1434 units in a 2048-unit em give 700. A face that reports no em size is taken as 1000 units,
// which also avoids dividing by zero.
int Scaled(FT_Face face, long units) {
  const long em = face->units_per_EM > 0 ? face->units_per_EM : 1000;
  return static_cast<int>(std::lround(static_cast<double>(units) * 1000.0 / em));
}

// The three parts of a Type 1 file: clear text up to and including the
// "eexec" line, the encrypted part, and the zeros and "cleartomark" after it.
struct Type1Parts {
  std::size_t clear;
  std::size_t encrypted;
  std::size_t trailer;
};

// Measures the parts without changing the bytes; the three lengths add up to the file size. With
// "eexec" at 1000 followed by CR LF, 520 zeros and line ends before "cleartomark" at 50000, and a
// size of 50012, the result is 1007, 48473 and 532.
Type1Parts SplitType1(const std::string& bytes, const std::string& file) {
  const std::size_t eexec = bytes.find("eexec");
  const std::size_t mark = bytes.rfind("cleartomark");
  if (eexec == std::string::npos || mark == std::string::npos || mark < eexec) {
    RaiseError(kErrBadParameter, "the Type 1 font file " + file + " has no encrypted part");
  }
  // The line end after "eexec" belongs to the clear part, so the encrypted part starts at its own
  // first byte.
  std::size_t clear = eexec + 5;
  while (clear < bytes.size() && (bytes[clear] == '\r' || bytes[clear] == '\n')) ++clear;
  std::size_t zeros = mark;
  // Walks back from "cleartomark" over the zeros and line ends. Stopping at `clear` keeps the
  // unsigned subtraction below from wrapping.
  while (zeros > clear &&
         (bytes[zeros - 1] == '0' || bytes[zeros - 1] == '\r' || bytes[zeros - 1] == '\n')) {
    --zeros;
  }
  return {clear, zeros - clear, bytes.size() - zeros};
}

}  // namespace

bool CanEmbedFontFile(const PDSysFontRec& font) {
  if ((SysFontFlags(font) & (kSysFontUnusable | kSysFontNotEmbeddable)) != 0) return false;
  // SplitType1 counts lengths over the plain file, and segment headers would be counted with them.
  if (font.file.ends_with(".pfb")) return false;  // segmented binary form
  return font.kind == kSysFontKindType1 || font.kind == kSysFontKindTrueType ||
         font.kind == kSysFontKindOpenTypeCFF;
}

QPDFObjectHandle NewFontDescriptor(QPDF& pdf, const PDSysFontRec& font, FT_Face face,
                                   const std::string& fontName, bool symbolic) {
  // Exactly one of the symbolic and nonsymbolic bits is set; a nonsymbolic, fixed-pitch italic
  // font gets 32 + 1 + 64 = 97.
  int flags = symbolic ? kFlagSymbolic : kFlagNonsymbolic;
  if (font.fixedPitch) flags |= kFlagFixedPitch;
  if (font.italic) flags |= kFlagItalic;
  // Either table may be absent, as in a Type 1 face, so both pointers are tested before use. The
  // ascender then stands in for the cap height, and the angle is 0.
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
  const int capHeight = (os2 != nullptr && os2->sCapHeight > 0) ? Scaled(face, os2->sCapHeight)
                                                                : Scaled(face, face->ascender);
  // The post table holds the angle as 16.16 fixed point: -819200 becomes -12.5 degrees.
  const double italicAngle = post != nullptr ? post->italicAngle / 65536.0 : 0.0;

  QPDFObjectHandle bbox = QPDFObjectHandle::newArray();
  for (const long value : {face->bbox.xMin, face->bbox.yMin, face->bbox.xMax, face->bbox.yMax}) {
    bbox.appendItem(QPDFObjectHandle::newInteger(Scaled(face, value)));
  }
  QPDFObjectHandle descriptor = QPDFObjectHandle::newDictionary();
  descriptor.replaceKey("/Type", QPDFObjectHandle::newName("/FontDescriptor"));
  descriptor.replaceKey("/FontName", QPDFObjectHandle::newName("/" + fontName));
  descriptor.replaceKey("/Flags", QPDFObjectHandle::newInteger(flags));
  descriptor.replaceKey("/FontBBox", bbox);
  descriptor.replaceKey("/ItalicAngle", QPDFObjectHandle::newReal(italicAngle, 2));
  descriptor.replaceKey("/Ascent", QPDFObjectHandle::newInteger(Scaled(face, face->ascender)));
  descriptor.replaceKey("/Descent", QPDFObjectHandle::newInteger(Scaled(face, face->descender)));
  descriptor.replaceKey("/CapHeight", QPDFObjectHandle::newInteger(capHeight));
  descriptor.replaceKey(
      "/StemV", QPDFObjectHandle::newInteger(font.weight >= 600 ? kBoldStemV : kRegularStemV));
  return pdf.makeIndirectObject(descriptor);
}

void EmbedFontFile(QPDF& pdf, QPDFObjectHandle descriptor, const PDSysFontRec& font) {
  if (!CanEmbedFontFile(font)) {
    RaiseError(kErrBadParameter,
               "the font " + font.postScriptName + " in " + font.file + " cannot be embedded");
  }
  const std::string bytes = ReadFontFile(font.file);
  QPDFObjectHandle stream = pdf.newStream();
  QPDFObjectHandle dict = stream.getDict();
  const char* key = "/FontFile2";
  // Each format needs its own key and stream entries: Type 1 gives the lengths of its three parts,
  // OpenType CFF a subtype, and TrueType the length of the whole file.
  if (font.kind == kSysFontKindType1) {
    const Type1Parts parts = SplitType1(bytes, font.file);
    key = "/FontFile";
    dict.replaceKey("/Length1", QPDFObjectHandle::newInteger(static_cast<long long>(parts.clear)));
    dict.replaceKey("/Length2",
                    QPDFObjectHandle::newInteger(static_cast<long long>(parts.encrypted)));
    dict.replaceKey("/Length3",
                    QPDFObjectHandle::newInteger(static_cast<long long>(parts.trailer)));
  } else if (font.kind == kSysFontKindOpenTypeCFF) {
    key = "/FontFile3";
    dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/OpenType"));
  } else {
    dict.replaceKey("/Length1", QPDFObjectHandle::newInteger(static_cast<long long>(bytes.size())));
  }
  // The null filter and parameters declare the bytes as unencoded, which matches the plain file
  // contents and the lengths set above.
  stream.replaceStreamData(bytes, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
  descriptor.replaceKey(key, stream);
}

}  // namespace verdant
