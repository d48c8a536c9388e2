// Per-user protection of stored secrets, in place of the operating system's per-user data
// protection: values are encrypted (AES-256-GCM) with a key of the user kept in the per-user
// settings folder (UserDir() + "chave.dat", mode 0600, made on first use).
#pragma once

#include "vcl/sysutils.h"

namespace vcl {

// The protected form of a text: "vxp1:" followed by the encrypted value in base64.
String ProtectUserData(const String& clear);
// The text of a protected value. A value that is not in the protected form (written before
// protection) is returned unchanged; one that cannot be decrypted with this user's key gives "".
String UnprotectUserData(const String& stored);
bool IsProtectedUserData(const String& stored);

}  // namespace vcl
