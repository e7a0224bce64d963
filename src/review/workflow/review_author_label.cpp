/*
 * Builds the label by putting the host's identity fields into the placeholders of a string
 * resource, so that the wording comes from the resource and only the two fields from the code.
 */
#include "review/workflow/review_author_label.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "review/workflow/utf8_texts.h"
#include "string_ids.h"

namespace vidadi {

namespace {

constexpr std::int32_t kFullNameField = 1;
constexpr std::int32_t kEmailField = 3;

CHostText IdentityField(std::int32_t field) {
  CHostText text;
  // The host writes into this text, so it has to exist before the call takes its pointer.
  text.EnsureText();
  // A host that cannot read the identity leaves the field empty.
  WarnOfHostError("read the user's identity for a review", "",
                  [&] { gHost.verdView->GetIdentityField(field, text.get()); });
  return text;
}

}  // namespace

CHostText ReviewAuthorLabel() {
  CHostText label(IDS_SHARED_REVIEW_IDENTITY_COMMENT_AUTHOR);
  label.ReplacePlaceholder("{cFullName}", IdentityField(kFullNameField));
  label.ReplacePlaceholder("{cEmail}", IdentityField(kEmailField));
  return label;
}

std::string IdentityEmailAddress() { return ReviewUtf8(IdentityField(kEmailField)); }

}  // namespace vidadi
