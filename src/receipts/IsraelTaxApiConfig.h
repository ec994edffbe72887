// Where the tax authority's donations API is and who this program is to it.
// The values belong to one installation, not to the source: they are read
// from the machine-wide profile, so that neither the client secret nor the
// host ever sits in the code, and tests point the client at a server of
// their own.
#pragma once

#include <QString>

struct IsraelTaxApiConfig {
    QString baseUrl; // "https://<host>/shaam/production/", ends with "/"
    QString clientId;
    QString clientSecret;
    qint64 softwareNumber = 0; // the software's registration number with the authority
    QString makerTaxNumber; // the software maker's tax number, written into the open-format files
    int connectTimeoutSeconds = 20;
    int timeoutSeconds = 90; // the whole exchange, connecting included
    QString extraCaFile; // a PEM file trusted besides the system's authorities; normally empty
    int callbackPort = 51234; // the local sign-in listener

    // Profile keys of the machine-wide scope.
    static constexpr const char* BaseUrlKey = "TaxApiBaseUrl";
    static constexpr const char* ClientIdKey = "TaxApiClientId";
    static constexpr const char* ClientSecretKey = "TaxApiClientSecret";
    static constexpr const char* SoftwareNumberKey = "TaxApiSoftwareNumber";
    static constexpr const char* MakerTaxNumberKey = "TaxApiMakerTaxNumber";
    static constexpr const char* ConnectTimeoutKey = "TaxApiConnectTimeout";
    static constexpr const char* TimeoutKey = "TaxApiTimeout";
    static constexpr const char* CaFileKey = "TaxApiCaFile";
    static constexpr const char* CallbackPortKey = "TaxApiCallbackPort";

    static IsraelTaxApiConfig Load();
    // Sign-in and reports need both the authority's address and the client id.
    bool isSetUp() const { return !baseUrl.isEmpty() && !clientId.isEmpty(); }
};
