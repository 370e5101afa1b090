#pragma once

#include <QtCore/QString>

// What tells the two programs apart inside the shared frame: the product number stored
// in every graphic record, the name shown in titles and filters, the short file code that
// is the older document suffix and the prefix of the hand-off files, and the version.
class KwProductIdentity
{
public:
    int number() const { return m_number; }
    void setNumber(int value) { m_number = value; }
    const QString &name() const { return m_name; }
    void setName(const QString &value) { m_name = value; }
    const QString &fileCode() const { return m_fileCode; }
    void setFileCode(const QString &value) { m_fileCode = value; }
    int majorVersion() const { return m_majorVersion; }
    void setMajorVersion(int value) { m_majorVersion = value; }
    int minorVersion() const { return m_minorVersion; }
    void setMinorVersion(int value) { m_minorVersion = value; }
    int buildNumber() const { return m_buildNumber; }
    void setBuildNumber(int value) { m_buildNumber = value; }
    // Embedded office objects whose programmatic identifier contains this key are the
    // program's own ("KwDraw", "KwEquation").
    const QString &objectKey() const { return m_objectKey; }
    void setObjectKey(const QString &value) { m_objectKey = value; }

    static KwProductIdentity drawing();  // 0, "Kw Draw", "kwd", 7.002.3
    static KwProductIdentity equation(); // 1, "Kw Equation", "kwe", 6.002.1

    // "7.002.3": the middle number three digits wide.
    QString versionText() const;
    // "Kw Draw 7".
    QString applicationName() const;
    // The current document form's suffix: the file code followed by "x".
    QString currentSuffix() const { return m_fileCode + QLatin1Char('x'); }

private:
    int m_number = 0;
    QString m_name;
    QString m_fileCode;
    int m_majorVersion = 0;
    int m_minorVersion = 0;
    int m_buildNumber = 0;
    QString m_objectKey;
};
