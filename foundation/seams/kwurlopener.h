#pragma once

#include <QtCore/QUrl>

#include <functional>

// Every address the programs hand to the desktop (web pages, help files) goes through
// here. Addresses that come from outside (a version page, a record's "meta") are opened
// only when they are http or https; anything else is refused and logged.
class KwUrlOpener
{
public:
    // Opens any address the program itself built (local help files, folders).
    static bool open(const QUrl &url);
    // Like open(), and tells done (on the GUI thread, once the desktop's opener has ended)
    // whether the address was opened: false when no opener started or it ended with an
    // error, as when no program on the computer opens that kind of file.
    static void openOrReport(const QUrl &url, std::function<void(bool opened)> done);
    // Opens an address that came from outside: only http and https.
    static bool openWeb(const QUrl &url);
    static bool isWebAddress(const QUrl &url);
    // Tests replace the desktop; an empty function restores it.
    static void setHandler(std::function<bool(const QUrl &)> handler);
};
