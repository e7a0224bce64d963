#pragma once
// Modules: features that need a second start-up phase once every singleton
// exists, and a matching early shutdown phase.
//
// Each module links itself into one process-wide list when constructed (the
// newest at the head). The Init walk initialises them newest first and
// moves each success back to the head, so the Term walk ends them in the
// reverse order of initialisation. Owners create and delete modules; the
// walks never do.

namespace vidadi {

class CModule {
 public:
  CModule();
  CModule(const CModule&) = delete;
  CModule& operator=(const CModule&) = delete;

  virtual bool Init() { return true; }
  virtual bool Term() { return true; }

  bool initialised() const { return m_initialised; }
  CModule* next() const { return m_next; }
  CModule* prev() const { return m_prev; }

 protected:
  // Owners delete a module by its concrete type; a module is never deleted
  // through a CModule pointer. It must be out of the list by then.
  ~CModule();

 private:
  friend bool InitModule(CModule& module);
  friend bool TermModule(CModule& module);
  void LinkAtHead();
  void Unlink();

  bool m_initialised = false;
  bool m_initResult = false;
  CModule* m_next = nullptr;
  CModule* m_prev = nullptr;
};

/// The head of the module list (the newest module), or null.
CModule* FirstModule();

/// Initialises one module once; a second call answers the first result.
bool InitModule(CModule& module);
/// Terminates an initialised module, calling Term only when its Init
/// succeeded; false for a module never initialised.
bool TermModule(CModule& module);

/// The walks: each visits every module in the list when it starts, and
/// stops calling modules after the first failure.
bool InitAllModules();
bool TermAllModules();

}  // namespace vidadi
