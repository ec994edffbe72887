// A copy of an older file, taken before its upgrade, holds that file as it
// was: its program password and its e-mail and tax-authority secrets in the
// clear. Once the upgrade has hashed the password and moved the secrets into
// the secret store, the copy need not hold them any longer.
#pragma once

#include <QString>

// Replaces a clear program password in the copy by its hash, and empties
// every clear secret that the secret store now holds with the same value.
// True when the copy was rewritten or had nothing to hide.
bool HideClearSecrets(const QString& backupPath);
