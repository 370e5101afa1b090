/*
 * Keeps the product's fixed names in constant tables and turns them into file paths, web addresses
 * and texts on request. Files and pages are found by their enumerator through a linear search, so
 * the order of the rows does not matter, but an enumerator without a row yields an empty name or
 * the bare host address.
 */
#include "foundation/util/kwproducttables.h"

#include <QtCore/QDir>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

// The maker's web site; a build may point it elsewhere with -DKW_WEB_HOST="...".
#ifndef KW_WEB_HOST
#define KW_WEB_HOST "https://www.norvane.com"
#endif

namespace KwProduct {

namespace {
// A name either starts with the %APP% placeholder or is bare; filePath() adds no folder to a bare
// one.
struct FileRow
{
    File file;
    const char *name;
};

const FileRow fileRows[] = {
    {File::CompiledHelp, "%APP%/kwd7.chm"},
    {File::HtmlHelp, "%APP%/kwd7.html"},
    {File::Manual, "%APP%/kd7_manl.pdf"},
    {File::WhatsNew, "%APP%/kd7_whatsnew.pdf"},
    {File::Data, "kwd2011.dat"},
};

// The query is kept apart from the path because QUrl::setPath() would encode a question mark as
// part of the path. A null query adds none.
struct WebPageRow
{
    WebPage page;
    const char *path;
    const char *query;
};

const WebPageRow webPageRows[] = {
    {WebPage::Newsletter, "/newsletter.php", nullptr},
    {WebPage::EmailTutorials, "/emailtutes.php", nullptr},
    {WebPage::OnlineDocumentation, "/documentation/index.html", "kw_draw.htm"},
    {WebPage::QuickReference, "/downloads/KwD_QR.pdf", nullptr},
    {WebPage::QuickReferenceEquation, "/downloads/KwE_QR.pdf", nullptr},
    {WebPage::QuickReferenceGraph, "/downloads/KwG_QR.pdf", nullptr},
    {WebPage::QuickReferenceStatistics, "/downloads/KwS_QR.pdf", nullptr},
    {WebPage::TeacherResources, "/varnel.php", nullptr},
    {WebPage::Home, "/", nullptr},
};
} // namespace

const QStringList &columnLetters()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList letters = [] {
        QStringList list;
        for (char c = 'A'; c <= 'Z'; ++c)
            list.append(QString(QLatin1Char(c)));
        return list;
    }();
    return letters;
}

QString columnLetter(int index)
{
    const QStringList &letters = columnLetters();
    return index >= 0 && index < letters.size() ? letters.at(index) : QString();
}

QString drawingExtension()
{
    return QStringLiteral("kwd");
}

QString secondDrawingExtension()
{
    // Derived from the first extension, so a change there carries over to this one.
    return drawingExtension() + QLatin1Char('x');
}

QString fileName(File file)
{
    for (const FileRow &row : fileRows) {
        if (row.file == file)
            return QString::fromLatin1(row.name);
    }
    return QString();
}

QString filePath(File file, const QString &appFolder)
{
    QString path = fileName(file);
    // The table supplies the slash after the placeholder, so appFolder comes without one at its
    // end. On Windows, C:\Apps becomes C:/Apps/kd7_manl.pdf here and gets its backslashes back in
    // the next step.
    path.replace(QLatin1String("%APP%"), QDir::fromNativeSeparators(appFolder));
    return QDir::toNativeSeparators(path);
}

QUrl webPageUrl(WebPage page)
{
    QUrl url(QStringLiteral(KW_WEB_HOST));
    for (const WebPageRow &row : webPageRows) {
        if (row.page != page)
            continue;
        // Replaces whatever path the host setting holds, so a folder given there is lost.
        url.setPath(QString::fromLatin1(row.path));
        if (row.query)
            url.setQuery(QString::fromLatin1(row.query));
        break;
    }
    return url;
}

QString applicationKey()
{
    return QStringLiteral("KwDraw");
}

const AboutTexts &aboutTexts()
{
    // The values fill the fields by position. As all are strings, a changed order in the struct
    // would compile and show texts in the wrong places.
    static const AboutTexts texts = {
        QStringLiteral("KwDraw5.ico"),
        QStringLiteral("Copyright \u00a9 Norvane. All rights reserved."),
        QStringLiteral("PO Box 1"),
        QStringLiteral("Norvane 1000"),
        QStringLiteral("Australia"),
        QStringLiteral("Fax: +61 0 0000 0000"),
        QStringLiteral("Voicemail: +61 0 0000 0001"),
    };
    return texts;
}

} // namespace KwProduct
