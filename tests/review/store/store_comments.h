#pragma once
// Comments of the store tests' documents: a note added as a given author,
// and the names of one author's comments.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"

namespace vidadi::testing {

/// Adds a note named `name` by `author` on the first page.
inline void AddNote(PDDoc doc, const char* author, const std::string& name) {
  const auto atom = [](const char* text) { return gHost.core->InternAtom(text); };
  CAgg props;
  props.AsAtomDict();
  props.EntryByAtom(atom("type")) = CAgg(atom("Text"));
  props.EntryByAtom(atom("page")) = CAgg(0);
  props.EntryByAtom(atom("author")) = CAgg(CHostText(author, HostTextForm::kPDFText));
  props.EntryByAtom(atom("name")) = CAgg(CHostText(name.c_str(), HostTextForm::kPDFText));
  ASSERT_NE(AnnotFactory()->CreateAnnot(doc, props, AnnotChange::kStampDate), nullptr);
}

/// The names of the document's comments by one author, sorted.
inline std::vector<std::string> CommentsOf(PDDoc doc, const char* author) {
  std::vector<CPDAnnot*> comments;
  AnnotFactory()->ListVidadi(doc, comments, 0, false, kFilterNew);
  std::vector<std::string> names;
  for (CPDAnnot* comment : comments) {
    CHostText written, name;
    comment->GetTextProperty(property_names::gAuthor.Get(), written);
    comment->GetTextProperty(gHost.core->InternAtom("name"), name);
    if (written.Compare(CHostText(author, HostTextForm::kPDFText)) != 0) continue;
    std::size_t count = 0;
    const char* bytes = name.GetBytes(&count, HostTextForm::kPDFText);
    names.emplace_back(bytes, count);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace vidadi::testing
