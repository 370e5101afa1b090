#pragma once

#include <QtCore/QString>

// One line of the maker's version page: "VER;product;label;major;minor;download;whatsNew;"
// with at least eight ";"-separated fields (the eighth may be empty and is not read).
class KwVersionRecord
{
public:
    // A product number no program uses: a record that failed to parse matches nothing.
    static constexpr int noProduct = 12;

    int product() const { return m_product; }
    void setProduct(int value) { m_product = value; }
    const QString &label() const { return m_label; }
    void setLabel(const QString &value) { m_label = value; }
    int majorVersion() const { return m_majorVersion; }
    void setMajorVersion(int value) { m_majorVersion = value; }
    int minorVersion() const { return m_minorVersion; }
    void setMinorVersion(int value) { m_minorVersion = value; }
    const QString &downloadUrl() const { return m_downloadUrl; }
    void setDownloadUrl(const QString &value) { m_downloadUrl = value; }
    const QString &whatsNewUrl() const { return m_whatsNewUrl; }
    void setWhatsNewUrl(const QString &value) { m_whatsNewUrl = value; }

    // Fills the record from line; false (product set to noProduct, the rest untouched)
    // when the tag is not "VER" or fields are missing. A product, major or minor that is
    // empty or not a number leaves product at noProduct, so the line matches no program.
    bool parse(const QString &line);

private:
    int m_product = noProduct;
    QString m_label;
    int m_majorVersion = 0;
    int m_minorVersion = 0;
    QString m_downloadUrl;
    QString m_whatsNewUrl;
};
