// A copy of an older file, taken before its upgrade, holds that file as it
// was: its program password and its e-mail and tax-authority secrets in the
// clear. Once the upgrade has hashed the password and moved the secrets into
// the secret store, the copy need not hold them any longer.
#pragma once

#include <QString>
#include <QStringList>

// Replaces a clear program password in the copy by its hash, and empties
// every clear secret. True when the copy was rewritten or had nothing to
// hide; then `lost` names the secrets emptied that the secret store does not
// hold (no store on this computer): the user must type them again.
bool HideClearSecrets(const QString& backupPath, QStringList* lost = nullptr);
