#pragma once

#include <QtCore/QString>

// What tells the two programs apart inside the shared frame: the product number stored
// in every graphic record, the name shown in titles and filters, the short file code that
// is the older document suffix and the prefix of the hand-off files, and the version.
struct KwProductIdentity
{
    int number = 0;
    QString name;
    QString fileCode;
    int majorVersion = 0;
    int minorVersion = 0;
    int buildNumber = 0;
    // Embedded office objects whose programmatic identifier contains this key are the
    // program's own ("KwDraw", "KwEquation").
    QString objectKey;

    static KwProductIdentity drawing();  // 0, "Kw Draw", "kwd", 7.002.3
    static KwProductIdentity equation(); // 1, "Kw Equation", "kwe", 6.002.1

    // "7.002.3": the middle number three digits wide.
    QString versionText() const;
    // "Kw Draw 7".
    QString applicationName() const;
    // The current document form's suffix: the file code followed by "x".
    QString currentSuffix() const { return fileCode + QLatin1Char('x'); }
};
