/*
 * Reads a page's words on demand and shares them by count: Acquire reads a page not yet held and
 * adds a holder, Release drops one, and the last Release frees the words. New enters each finder
 * in a set of live ones, which Of and Destroy consult before they touch the object behind a
 * handle.
 */
#include "host/compare/word_finder.h"

#include <set>
#include <string>

#include "host/runtime/core/host_errors.h"

namespace verdant::compare {

namespace {

std::set<const WordFinder*>& Live() {
  static std::set<const WordFinder*> live;
  return live;
}

}  // namespace

WordFinder::WordFinder(PDDoc doc) : doc_(doc), boxes_(ReadPageBoxes(doc)) {}

const std::vector<PageWord>& WordFinder::Acquire(int page) {
  if (page < 0 || page >= pageCount())
    RaiseError(kErrBadIndex, "there is no page " + std::to_string(page + 1) + " to read words of");
  auto found = pages_.find(page);
  if (found == pages_.end()) {
    // Read before the page enters the map, so that a read that raises leaves no empty entry
    // behind.
    HeldPage held{ReadPageWords(doc_, page, boxes_[static_cast<std::size_t>(page)]), 0};
    found = pages_.emplace(page, std::move(held)).first;
  }
  ++found->second.count;
  // std::map nodes do not move, so the reference holds while other pages come and go, until this
  // page's last Release.
  return found->second.words;
}

void WordFinder::Release(int page) {
  const auto found = pages_.find(page);
  if (found == pages_.end()) return;
  if (--found->second.count <= 0) pages_.erase(found);
}

const std::vector<PageWord>* WordFinder::Held(int page) const {
  const auto found = pages_.find(page);
  return found == pages_.end() ? nullptr : &found->second.words;
}

WordFinder& WordFinder::Of(PDWordFinder handle, const char* operation) {
  auto* finder = static_cast<WordFinder*>(handle);
  // Compares the pointer's value without following it, so a destroyed finder is refused, not read.
  if (finder == nullptr || Live().count(finder) == 0)
    RaiseError(kErrBadParameter, std::string(operation) + ": not a live word finder");
  return *finder;
}

PDWordFinder WordFinder::New(PDDoc doc) {
  auto* finder = new WordFinder(doc);
  Live().insert(finder);
  return finder;
}

void WordFinder::Destroy(PDWordFinder handle) {
  auto* finder = static_cast<WordFinder*>(handle);
  if (Live().erase(finder) == 0) return;
  delete finder;
}

}  // namespace verdant::compare
