/*
 * Keeps modules in a doubly linked list headed by gHead and runs their Init and Term through it.
 * Both steps unlink the module first, and only a successful Init links it back. A failed module
 * thus leaves the list, while its stored result still answers later Init calls.
 */
#include "core/module/module.h"

namespace vidadi {

namespace {
CModule* gHead = nullptr;
}  // namespace

CModule::CModule() { LinkAtHead(); }

CModule::~CModule() {
  // A module deleted while still listed would leave the walks a dangling link.
  Unlink();
}

void CModule::LinkAtHead() {
  m_prev = nullptr;
  m_next = gHead;
  if (gHead != nullptr) gHead->m_prev = this;
  gHead = this;
}

// On a module outside the list both links are null and gHead differs, so this changes nothing.
void CModule::Unlink() {
  if (m_next != nullptr) m_next->m_prev = m_prev;
  if (m_prev != nullptr)
    m_prev->m_next = m_next;
  else if (gHead == this)
    gHead = m_next;
  m_next = nullptr;
  m_prev = nullptr;
}

CModule* FirstModule() { return gHead; }

bool InitModule(CModule& module) {
  if (module.m_initialised) return module.m_initResult;
  module.Unlink();
  module.m_initialised = true;
  module.m_initResult = module.Init();
  if (module.m_initResult) module.LinkAtHead();
  return module.m_initResult;
}

bool TermModule(CModule& module) {
  if (!module.m_initialised) return false;
  module.Unlink();
  module.m_initialised = false;
  return module.m_initResult ? module.Term() : false;
}

namespace {
template <typename Step>
bool Walk(Step step) {
  bool result = true;
  // With C, B, A listed, successful Init calls leave A, B, C, the order the Term walk then
  // follows.
  for (CModule* current = FirstModule(); current != nullptr;) {
    CModule* const next = current->next();  // read first: a success moves to the head
    if (result) result = step(*current);
    current = next;
  }
  return result;
}
}  // namespace

bool InitAllModules() { return Walk(InitModule); }
bool TermAllModules() { return Walk(TermModule); }

}  // namespace vidadi
