#pragma once

#include <QtCore/QString>

class QStringList;
class QUrl;

// Fixed values that identify this product: file names, web pages, the embedding key and
// the about box texts. Read by the main window, its help menu, the about box and the
// statistics table.
namespace KwProduct {

// "A" .. "Z": the names of the statistics table's columns, index 0 to 25.
const QStringList &columnLetters();
// The letter of a column, "" outside 0..25.
QString columnLetter(int index);

// Extensions of the program's own files, without the dot.
QString drawingExtension();       // "kwd"
QString secondDrawingExtension(); // "kwdx"

enum class File {
    CompiledHelp,
    HtmlHelp, // the help the programs ship, opened in place of the compiled help file
    Manual,
    WhatsNew,
    Data,
};
// The stored name, such as "%APP%/kwd7.chm"; "%APP%" stands for the program's folder.
QString fileName(File file);
// The name with "%APP%" replaced by appFolder, in native separators.
QString filePath(File file, const QString &appFolder);

enum class WebPage {
    Newsletter,
    EmailTutorials,
    OnlineDocumentation,
    QuickReference,
    QuickReferenceEquation,
    QuickReferenceGraph,
    QuickReferenceStatistics,
    TeacherResources,
    Home,
};
// Address of the page on the maker's web site (host fixed by the build: KW_WEB_HOST).
QUrl webPageUrl(WebPage page);

// Embedded objects of office documents whose program identifier contains this key
// belong to this program.
QString applicationKey(); // "KwDraw"

struct AboutTexts
{
    QString iconFile;
    QString ownership;
    QString addressBox;
    QString addressTown;
    QString addressCountry;
    QString fax;
    QString voicemail;
};
const AboutTexts &aboutTexts();

} // namespace KwProduct
