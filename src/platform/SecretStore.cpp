/*
 * Owns the one store of the process, creating the keychain on first use; Install destroys the
 * former store, so references from Instance() must not be kept across it.
 */
#include "SecretStore.h"

#include "KeychainSecretStore.h"

namespace {

std::unique_ptr<SecretStore>& installedStore()
{
    static std::unique_ptr<SecretStore> store;
    return store;
}

} // namespace

SecretStore::~SecretStore() = default;

SecretStore& SecretStore::Instance()
{
    auto& store = installedStore();
    if (!store)
        store = std::make_unique<KeychainSecretStore>();
    return *store;
}

void SecretStore::Install(std::unique_ptr<SecretStore> store) { installedStore() = std::move(store); }
