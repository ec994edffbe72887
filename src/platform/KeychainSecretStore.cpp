/*
 * Turns QtKeychain's jobs, which answer by signal, into calls that block. Each method sets up a
 * job on its own stack, and run() starts it, waits in a local event loop and reduces its error to
 * one of three statuses.
 */
#include "KeychainSecretStore.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>

namespace {

// The program's callers expect an answer at once; the keychain answers by
// signal, so each call waits for its job.
SecretStore::Status run(QKeychain::Job& job)
{
    if (!QCoreApplication::instance())
        return SecretStore::Status::Unavailable; // no event loop to hear the answer
    // The jobs are stack objects, and Read still takes the text from its job afterwards, so the
    // job must not delete itself.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // Clicks and keys wait until the answer is there, but timers and other events are still
    // handled meanwhile.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    switch (job.error()) {
    case QKeychain::NoError:
        return SecretStore::Status::Ok;
    case QKeychain::EntryNotFound:
        return SecretStore::Status::NotFound;
    default:
        return SecretStore::Status::Unavailable;
    }
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service) : m_service(std::move(service)) { }

SecretStore::Status KeychainSecretStore::Write(const QString& key, const QString& secret)
{
    if (secret.isEmpty())
        return Remove(key);
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(key);
    job.setTextData(secret);
    return run(job);
}

SecretStore::Status KeychainSecretStore::Read(const QString& key, QString* secret)
{
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    const Status status = run(job);
    *secret = status == Status::Ok ? job.textData() : QString();
    return status;
}

SecretStore::Status KeychainSecretStore::Remove(const QString& key)
{
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(key);
    const Status status = run(job);
    // A key that was not there counts as removed, also when Write is given an empty secret.
    return status == Status::NotFound ? Status::Ok : status;
}
