#pragma once
// Rules of the annotation filter: a leaf rule that compares one property of
// an annotation with a value, and the combinators And, Or and Not. An empty
// child of And or Or matches; Not of an empty child matches nothing, so
// CPDAnnotFilterRuleNot() is the nothing rule and a null rule everything.

#include <cstdint>
#include <memory>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"

namespace vidadi {

class CPDAnnot;

class CPDAnnotFilterRuleImpl {
 public:
  CPDAnnotFilterRuleImpl() = default;
  CPDAnnotFilterRuleImpl(const CPDAnnotFilterRuleImpl&) = delete;
  CPDAnnotFilterRuleImpl& operator=(const CPDAnnotFilterRuleImpl&) = delete;
  virtual ~CPDAnnotFilterRuleImpl() = default;

  virtual bool Matches(CPDAnnot& annot) = 0;
  /// A deep copy.
  virtual std::unique_ptr<CPDAnnotFilterRuleImpl> Clone() const = 0;
};

using FilterRulePtr = std::unique_ptr<CPDAnnotFilterRuleImpl>;

/// What a leaf rule compares (the property index).
enum class FilterProperty : std::uint32_t {
  kModDateNear = 0,       // "modDate"; operators 6/7: within a week or not
  kCreationDateNear = 1,  // "creationDate", the same
  kModDate = 2,           // "modDate"; operators 6/7: equal or not
  kCreationDate = 3,      // "creationDate", the same
  kAuthor = 4,            // "author"; operators 6/7: a like-pattern
  kType = 5,              // "type"; operators 6/7: the same type group
  kStrokeColor = 6,       // "strokeColor"; operators 6/7: similar colours
  kTypeClass = 7,         // "type" in a tool class
  kReviewState = 8,       // a state set by the current user
};

/// How the annotation's value relates to the rule's.
enum class FilterOperator : std::uint32_t {
  kLess = 0,
  kGreater = 1,
  kEqual = 2,
  kNotEqual = 3,
  kLessOrEqual = 4,
  kGreaterOrEqual = 5,
  kSimilar = 6,
  kDifferent = 7,
};

/// Whether the current user has set a state of a model on a comment. The
/// review layer installs it; without one no comment has a state.
using ReviewStateTest = bool (*)(CPDAnnot& annot, SXAtom model, SXAtom state);
void SetReviewStateTest(ReviewStateTest test);

class CPDAnnotFilterMegaRule : public CPDAnnotFilterRuleImpl {
 public:
  /// Keeps a copy of the value.
  CPDAnnotFilterMegaRule(FilterProperty property, FilterOperator op, const CAgg& value);
  bool Matches(CPDAnnot& annot) override;
  FilterRulePtr Clone() const override;

 private:
  bool MatchesDate(CPDAnnot& annot, SXAtom key, bool nearOnly);
  bool MatchesAuthor(CPDAnnot& annot);
  bool MatchesType(CPDAnnot& annot);
  bool MatchesColor(CPDAnnot& annot);
  bool MatchesClass(CPDAnnot& annot);
  bool MatchesReviewState(CPDAnnot& annot);
  /// Operators 0 to 5 on a three-way comparison.
  bool Compare(std::int64_t c) const;

  CAgg value_;
  FilterProperty property_;
  FilterOperator op_;
};

class CPDAnnotFilterRuleAnd : public CPDAnnotFilterRuleImpl {
 public:
  /// Clones of the children (null stays null).
  CPDAnnotFilterRuleAnd(const CPDAnnotFilterRuleImpl* left, const CPDAnnotFilterRuleImpl* right);
  bool Matches(CPDAnnot& annot) override;
  FilterRulePtr Clone() const override;

 private:
  FilterRulePtr left_;
  FilterRulePtr right_;
};

class CPDAnnotFilterRuleOr : public CPDAnnotFilterRuleImpl {
 public:
  CPDAnnotFilterRuleOr(const CPDAnnotFilterRuleImpl* left, const CPDAnnotFilterRuleImpl* right);
  bool Matches(CPDAnnot& annot) override;
  FilterRulePtr Clone() const override;

 private:
  FilterRulePtr left_;
  FilterRulePtr right_;
};

class CPDAnnotFilterRuleNot : public CPDAnnotFilterRuleImpl {
 public:
  explicit CPDAnnotFilterRuleNot(const CPDAnnotFilterRuleImpl* child = nullptr);
  bool Matches(CPDAnnot& annot) override;
  FilterRulePtr Clone() const override;

 private:
  FilterRulePtr child_;
};

}  // namespace vidadi
