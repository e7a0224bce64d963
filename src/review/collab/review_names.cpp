/*
 * Works out the names a review shows or sends, asking the host afresh on each call and keeping
 * nothing in between. Document lookups accept a null document and answer with null or an empty
 * text.
 */
#include "review/collab/review_names.h"

#include <cctype>
#include <optional>
#include <set>
#include <sstream>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/utf8_texts.h"

namespace vidadi {

namespace {

// A text of blanks alone returns early, because substr would throw for a start of npos.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

VXDoc ViewerDocOf(PDDoc doc) {
  if (doc == nullptr) return nullptr;
  // No window shows the document: the documented null answer.
  return Guarded(static_cast<VXDoc>(nullptr), [&] { return gHost.verdView->DocOfPDDoc(doc); });
}

std::string IdentityEmail() {
  CHostText email;
  email.EnsureText();
  constexpr std::int32_t kEmailField = 3;
  gHost.verdView->GetIdentityField(kEmailField, email.get());
  return ReviewUtf8(email);
}

std::string MergeAddressList(const std::string& list, const std::string& additions) {
  // A blank list returns `additions` untouched, without the trimming and duplicate check done
  // below.
  if (Trim(list).empty()) return additions;
  std::set<std::string> present;
  std::stringstream existing(list);
  for (std::string entry; std::getline(existing, entry, ';');) present.insert(Trim(entry));
  std::string merged = list;
  std::stringstream added(additions);
  for (std::string entry; std::getline(added, entry, ';');) {
    const std::string trimmed = Trim(entry);
    // Only entries of the original list count as present, and case matters. "ann; bob" with "bob;
    // cy" gives "ann; bob;cy".
    if (trimmed.empty() || present.contains(trimmed)) continue;
    merged += ";" + trimmed;
  }
  return merged;
}

std::string DocDisplayName(PDDoc doc) {
  const std::optional<std::string> url = doc == nullptr ? std::nullopt : DocFileURL(doc);
  if (!url) return {};
  std::string name = url->substr(url->rfind('/') + 1);
  std::string out;
  // Gives a digit's value or -1; setting bit 0x20 lowers a letter, so "F" and "f" both give 15.
  const auto hex = [](char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0
               ? (std::isdigit(static_cast<unsigned char>(c)) != 0 ? c - '0'
                                                                   : (c | 0x20) - 'a' + 10)
               : -1;
  };
  for (std::size_t i = 0; i < name.size(); ++i) {
    // In "a%20b" the digits 2 and 0 give 32, a space. A "%" without two hex digits after it is
    // kept as written.
    if (name[i] == '%' && i + 2 < name.size() && hex(name[i + 1]) >= 0 && hex(name[i + 2]) >= 0) {
      out += static_cast<char>(hex(name[i + 1]) * 16 + hex(name[i + 2]));
      i += 2;
    } else {
      out += name[i];
    }
  }
  return out;
}

}  // namespace vidadi
