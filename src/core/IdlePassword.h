// The program password is kept only as a salted PBKDF2-SHA256 hash:
// "pbkdf2-sha256$<iterations>$<salt>$<key>", salt and key in Base64.
#pragma once

#include <QString>

namespace IdlePassword {

// The stored form of a typed password; empty stays empty (no protection).
QString Hash(const QString& password);
bool IsHash(const QString& stored);
// True when the typed text is the password the stored form was made from.
// An older stored value that is still clear text is compared as it stands.
bool Check(const QString& stored, const QString& typed);

} // namespace IdlePassword
