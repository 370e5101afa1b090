#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

// Where the maker's web services are: one base address, the setting "Services/baseAddress"
// (default "https://norvane.com/"), with the fixed page of each service below it.
class KwServiceEndpoints
{
public:
    static QString baseAddressKey();       // "Services/baseAddress"
    static QString defaultBaseAddress();   // "https://norvane.com/"
    static QUrl baseAddress();
    static QUrl graphicsService();         // base + "graphicsDatabase.php"
    static QUrl optionsService();          // base + "optionsDatabase.php"
    static QUrl versionPage();             // base + "KwVersions.php"

    // Every service request gives up after this long without an answer (milliseconds).
    static constexpr int defaultTimeout = 30000;
};
