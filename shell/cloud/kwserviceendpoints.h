#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

// Where the maker's web services are: one base address, the setting "Services/baseAddress",
// with the fixed page of each service below it. The setting has no default: until the user
// or an administrator sets one, every service is off and nothing leaves the machine. An
// address without a scheme is taken as https; only https and http (when written so) are
// used.
class KwServiceEndpoints
{
public:
    static QString baseAddressKey();       // "Services/baseAddress"
    // The base address, ending in "/"; an empty address when none is set or the setting
    // names no https or http address.
    static QUrl baseAddress();
    static bool isConfigured() { return !baseAddress().isEmpty(); }
    // The services below the base address; empty while none is set.
    static QUrl graphicsService();         // base + "graphicsDatabase.php"
    static QUrl optionsService();          // base + "optionsDatabase.php"
    static QUrl versionPage();             // base + "KwVersions.php"

    // Every service request gives up after this long without an answer (milliseconds).
    static constexpr int defaultTimeout = 30000;
};
