#pragma once
// The credentials that SOAP and raw requests give a server that asks.

#include <cstdint>

namespace vidadi::soap {

/// The Conduit authentication procedure of the script connections. A
/// request with its own user name and password answers them on the first
/// attempt only; otherwise, for three attempts, the script function
/// ANAuthenticateResource of the application engine is asked, when the
/// script environment offers one. Answers false (none) otherwise.
bool SOAPAuthenticate(const char* server, const char* realm, char** user, char** password,
                      std::int32_t attempt, void* reserved, void* credentials);

}  // namespace vidadi::soap
