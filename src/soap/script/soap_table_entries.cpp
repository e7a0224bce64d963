/*
 * Lets other plug-ins make SOAP requests and turn texts into plain names and back. Both request
 * entries build their record with RecordFor; one runs it and converts the response to a cabinet,
 * the other hands it on with the caller's callback. The name entries work on 16-bit units. The
 * work runs inside Guarded, which turns a raised error into a warning and a fallback answer.
 */
#include "soap/script/soap_table_entries.h"

#include <cstdio>
#include <string>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "soap/envelope/soap_members.h"
#include "soap/request/soap_request_record.h"

namespace vidadi::soap {

namespace {

// No other text encodes to this: elsewhere an underscore is followed by four hex digits, and s is
// not one.
constexpr const char16_t kEmptyName[] = u"_sSs_";

CAgg RecordFor(const char* url, SXCabinet request) {
  CAgg record;
  Entry(record, "URL") = TextValue(url != nullptr ? url : "");
  Entry(record, "request").AssignCabinet(request);
  Entry(record, "paramOrder").AsArray();
  Entry(record, "encoded") = CAgg(true);
  return record;
}

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

SXText TextOfUnits(const std::u16string& units) {
  return gHost.sxExtra->TextFromUnicode(units.c_str(), kUnicodeUTF16Native);
}

}  // namespace

SXCabinet SoapTableRequest(const char* url, SXCabinet request) {
  // A table entry answers null for a request that could not be made.
  return Guarded(static_cast<SXCabinet>(nullptr),
                 WarnOnError("make a SOAP request", url != nullptr ? url : ""), [&] {
                   CAgg record = RecordFor(url, request);
                   if (ExecuteSOAPRequest(record)) return Entry(record, "response").ToCabinet();
                   // The request ran but failed, and "response" holds the error description.
                   // Wrapping it under "error" keeps it apart from a reply; null is left for
                   // errors raised on the way.
                   CAgg failure;
                   Entry(failure, "error") = Entry(record, "response");
                   return failure.ToCabinet();
                 });
}

void SoapTableRequestAsync(const char* url, SXCabinet request, SoapCabinetCallback callback,
                           void* clientData) {
  // A table entry answers nothing; the callback is not called.
  Guarded(false, WarnOnError("start a SOAP request", url != nullptr ? url : ""), [&] {
    StartProcAsyncRequest(RecordFor(url, request), callback, clientData);
    return true;
  });
}

std::int32_t SoapTableNothing() { return 0; }

SXText SoapTableEncodeName(SXText text) {
  // A table entry answers null for text it could not make.
  return Guarded(static_cast<SXText>(nullptr), WarnOnError("encode a name for SOAP", ""), [&] {
    const char16_t* units = gHost.sxExtra->TextUnicode(text);
    std::u16string out;
    for (; units != nullptr && *units != 0; ++units) {
      const char16_t c = *units;
      // The underscore is not among the kept characters and becomes _005f, so a decoder can take
      // an underscore as the start of an escape. "a b" becomes "a_0020b".
      if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) {
        out += c;
        continue;
      }
      char hex[8];
      std::snprintf(hex, sizeof hex, "_%04x", static_cast<unsigned>(c));
      for (const char* h = hex; *h != 0; ++h) out += static_cast<char16_t>(*h);
    }
    return TextOfUnits(out.empty() ? std::u16string(kEmptyName) : out);
  });
}

SXText SoapTableDecodeName(SXText text) {
  // A table entry answers null for text it could not make.
  return Guarded(static_cast<SXText>(nullptr), WarnOnError("decode a name from SOAP", ""), [&] {
    const char16_t* start = gHost.sxExtra->TextUnicode(text);
    const std::u16string in = start != nullptr ? start : u"";
    if (in == kEmptyName) return TextOfUnits(u"");
    std::u16string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
      // All four digits must lie inside the text, so i + 4 has to be a valid index. An underscore
      // without four hex digits after it is kept: "a_12" comes back unchanged.
      if (in[i] == u'_' && i + 4 < in.size()) {
        int value = 0;
        bool hex = true;
        for (std::size_t k = 1; hex && k <= 4; ++k) {
          const int digit = HexValue(in[i + k]);
          hex = digit >= 0;
          // For "0041" the value runs 0, 0, 4, 65, the letter A. A digit of -1 spoils it, but hex
          // is then false and the value is dropped.
          value = value * 16 + digit;
        }
        if (hex) {
          out += static_cast<char16_t>(value);
          i += 4;
          continue;
        }
      }
      out += in[i];
    }
    return TextOfUnits(out);
  });
}

}  // namespace vidadi::soap
