/*
 * Fills the configuration from trimmed profile texts, keeping the struct's own defaults for
 * numbers that are missing or unusable.
 */
#include "receipts/IsraelTaxApiConfig.h"

#include "platform/Profile.h"

namespace {

QString machine(const char* key) { return Profile::GetMachineString(QString::fromLatin1(key)).trimmed(); }

int positive(const char* key, int fallback)
{
    bool ok = false;
    const int value = machine(key).toInt(&ok);
    // Missing text, text that is no number, zero and negatives all give the fallback.
    return ok && value > 0 ? value : fallback;
}

} // namespace

IsraelTaxApiConfig IsraelTaxApiConfig::Load()
{
    IsraelTaxApiConfig config;
    config.baseUrl = machine(BaseUrlKey);
    // An empty address stays empty, because a lone slash would make isSetUp() take it as
    // configured.
    if (!config.baseUrl.isEmpty() && !config.baseUrl.endsWith(u'/'))
        config.baseUrl += u'/';
    config.clientId = machine(ClientIdKey);
    config.clientSecret = machine(ClientSecretKey);
    config.softwareNumber = machine(SoftwareNumberKey).toLongLong();
    config.makerTaxNumber = machine(MakerTaxNumberKey);
    config.connectTimeoutSeconds = positive(ConnectTimeoutKey, config.connectTimeoutSeconds);
    config.timeoutSeconds = positive(TimeoutKey, config.timeoutSeconds);
    config.extraCaFile = machine(CaFileKey);
    const int port = positive(CallbackPortKey, config.callbackPort);
    // A port above 65535 cannot exist, so 70000 leaves the default 51234.
    config.callbackPort = port <= 65535 ? port : config.callbackPort;
    return config;
}
