// The text form of low-level PDF objects.
#include <array>
#include <cstring>
#include <string>

#include "core/host/host_tables.h"
#include "core/text/host_memory.h"
#include "core/text/text_format.h"
#include "core/text/text_string.h"
#include "core/text/text_string_bytes.h"

namespace vidadi {

using namespace text_bytes;

namespace {

constexpr std::size_t kStreamBlock = 1024;

/// A real number with up to four decimals, without trailing zeros.
std::string RealText(double value) {
  std::string text = FormatToString("%.4f", value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

struct StreamCloser {
  SXStream stream;
  ~StreamCloser() { gHost.support->CloseStream(stream); }
};

/// Appends bytes as they are (a stream's later blocks hold no mark).
void AppendRaw(TextString* record, const char* bytes, std::int32_t n) {
  TextString::EnsureCapacity(record, std::int64_t{record->length} + n + 2);
  std::memcpy(record->bytes + record->length, bytes, static_cast<std::size_t>(n));
  record->length += n;
  record->bytes[record->length] = 0;
  record->bytes[record->length + 1] = 0;
  record->hash = 0;
}

void ReadStreamText(TextString* record, ZilObj object) {
  const StreamCloser open{gHost.zil->OpenStream(object, kZilStreamDecoded)};
  std::array<char, kStreamBlock> block{};
  std::size_t read = gHost.support->ReadFile(block.data(), 1, kStreamBlock, open.stream);
  TextString::SetBytes(record, block.data(), kTextByMark, static_cast<std::int32_t>(read));
  // The first block decides the kind; later blocks of UTF-16 text carry no
  // mark of their own, so they go in as whole units.
  const bool units = IsUTF16(record->kind);
  std::string carried;  // an odd byte left over between UTF-16 blocks
  while (read > 0) {
    read = gHost.support->ReadFile(block.data(), 1, kStreamBlock, open.stream);
    carried.append(block.data(), read);
    const std::size_t whole = units ? carried.size() / 2 * 2 : carried.size();
    AppendRaw(record, carried.data(), CheckedLength(whole));
    carried.erase(0, whole);
  }
}

}  // namespace

TextString* TextString::FromZilObj(ZilObj object) {
  CTextStringPtr record(Create(nullptr, kTextPDF));
  SetFromZilObj(record.get(), object);
  return record.release();
}

void TextString::SetFromZilObj(TextString* record, ZilObj object) {
  const ZilTable& zil = *gHost.zil.table;
  switch (zil.ObjectType(object)) {
    case kZilNull:
      StoreEmpty(record, kTextPDF, true);
      break;
    case kZilInteger:
      Format(record, "%lld", static_cast<long long>(zil.IntegerValue(object)));
      break;
    case kZilFixed:
      SetCText(record, RealText(zil.RealValue(object)).c_str(), kTextPDF);
      break;
    case kZilBoolean:
      SetCText(record, zil.BoolValue(object) ? "true" : "false", kTextPDF);
      break;
    case kZilName:
      SetCText(record, gHost.core->AtomText(zil.NameValue(object)), kTextPDF);
      break;
    case kZilString: {
      std::size_t length = 0;
      const CHostBlock bytes(zil.CopyStringBytes(object, &length));
      SetBytes(record, bytes.get(), kTextByMark, static_cast<std::int32_t>(length));
      break;
    }
    case kZilDict:
      SetCText(record, "<<dict>>", kTextPDF);
      break;
    case kZilArray:
      SetCText(record, "[array]", kTextPDF);
      break;
    case kZilStream:
      ReadStreamText(record, object);
      break;
    default:
      return;
  }
  ExtractLanguage(record);
}

}  // namespace vidadi
