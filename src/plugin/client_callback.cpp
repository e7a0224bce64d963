/*
 * Keeps one client pair for the whole plug-in; a null procedure marks the slot free, so a second
 * client is refused until the stored pair is cleared.
 */
#include "plugin/client_callback.h"

namespace vidadi {

namespace {
ClientCallback gClient;
}  // namespace

bool SetClientCallback(CommentsClientProc proc, void* clientData) {
  if (gClient.proc != nullptr) return false;
  gClient = ClientCallback{proc, clientData};
  return true;
}

bool ClearClientCallback(CommentsClientProc proc, void* clientData) {
  if (gClient.proc != proc || gClient.clientData != clientData) return false;
  gClient = ClientCallback{};
  return true;
}

}  // namespace vidadi
