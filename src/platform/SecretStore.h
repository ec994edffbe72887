// Passwords and tokens the program must remember without ever writing them to
// a file: they live in the desktop's secret store. Where the desktop has none,
// the caller is told (Unavailable) and must say that the secret cannot be
// remembered; there is no fallback to clear text.
#pragma once

#include <QString>

#include <memory>

class SecretStore {
public:
    enum class Status { Ok, NotFound, Unavailable };

    virtual ~SecretStore();

    // Writing an empty secret removes it.
    virtual Status Write(const QString& key, const QString& secret) = 0;
    virtual Status Read(const QString& key, QString* secret) = 0;
    virtual Status Remove(const QString& key) = 0;

    // The process-wide store: the desktop's keychain unless another one was installed.
    static SecretStore& Instance();
    // Tests install an in-memory store; null puts the desktop's keychain back.
    static void Install(std::unique_ptr<SecretStore> store);
};
