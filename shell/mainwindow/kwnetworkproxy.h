#pragma once

class QNetworkAccessManager;

// The application's proxy handling: sets the system proxy on every network manager of the
// services and answers their proxy authentication requests. The application object holds
// one for the whole run once it is given one.
class KwNetworkProxy
{
public:
    virtual ~KwNetworkProxy() = default;
    virtual void manage(QNetworkAccessManager *manager) = 0;
};
