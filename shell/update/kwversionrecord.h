#pragma once

#include <QtCore/QString>

// One line of the maker's version page: "VER;product;label;major;minor;download;whatsNew;"
// with at least eight ";"-separated fields (the eighth may be empty and is not read).
struct KwVersionRecord
{
    // A product number no program uses: a record that failed to parse matches nothing.
    static constexpr int noProduct = 12;

    int product = noProduct;
    QString label;
    int major = 0;
    int minor = 0;
    QString downloadUrl;
    QString whatsNewUrl;

    // Fills the record from line; false (product set to noProduct, the rest untouched)
    // when the tag is not "VER" or fields are missing. A product, major or minor that is
    // empty or not a number leaves product at noProduct, so the line matches no program.
    bool parse(const QString &line);
};
