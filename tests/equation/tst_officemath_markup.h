#pragma once

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QXmlStreamReader>

// Checks an Office Math fragment the way the clipboard carries it: inside the Office
// page (html with the Office Math namespace bound to "m:") and an "m:oMathPara"
// paragraph. The fragment must parse as well-formed XML with a real reader (the HTML
// entity "&nbsp;" declared for it), and every element must be one the writer is meant
// to write, so a misspelt tag shows too. Returns the first error, or "" when none.
namespace KwOfficeMathMarkup {

inline QString check(const QString &fragment)
{
    static const QString mathNamespace =
        QStringLiteral("http://schemas.microsoft.com/office/2004/12/omml");
    static const QSet<QString> mathElements = {
        "oMathPara", "oMath", "r", "rPr", "scr", "sty", "sSup", "sSub", "sSubSup",
        "sSubSupPr", "sSubPr", "sPre", "sPrePr", "e", "sup", "sub", "rad", "radPr",
        "degHide", "deg", "f", "num", "den", "m", "mPr", "mcs", "mc", "mcPr", "count",
        "mcJc", "mr", "d", "dPr", "begChr", "endChr", "ctrlPr", "acc", "accPr", "chr", "bar",
        "barPr", "nary", "naryPr", "limLoc", "subHide", "supHide", "limLow", "limLowPr", "lim",
        "borderBox", "borderBoxPr", "hideTop", "hideBot", "hideLeft", "hideRight", "strikeTLBR"};
    static const QSet<QString> htmlElements = {"html", "head", "body", "span", "b", "i"};

    const QString page =
        QStringLiteral("<!DOCTYPE html [<!ENTITY nbsp \"&#160;\">]>"
                       "<html xmlns:v=\"urn:schemas-microsoft-com:vml\" "
                       "xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                       "xmlns:w=\"urn:schemas-microsoft-com:office:word\" xmlns:m=\"")
        + mathNamespace
        + QStringLiteral("\" xmlns=\"http://www.w3.org/TR/REC-html40\"><head></head><body>"
                         "<m:oMathPara><m:oMath>")
        + fragment + QStringLiteral("</m:oMath></m:oMathPara></body></html>");
    QXmlStreamReader reader(page);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        if (reader.namespaceUri() == mathNamespace) {
            if (!mathElements.contains(name))
                return QStringLiteral("unexpected element m:") + name;
            if (name == QLatin1String("chr") || name == QLatin1String("begChr")
                || name == QLatin1String("endChr") || name == QLatin1String("limLoc")) {
                if (!reader.attributes().hasAttribute(mathNamespace, QStringLiteral("val")))
                    return QStringLiteral("m:") + name + QStringLiteral(" without m:val");
            }
        } else if (!htmlElements.contains(name)) {
            return QStringLiteral("unexpected element ") + reader.qualifiedName().toString();
        }
    }
    if (reader.hasError()) {
        return QStringLiteral("%1 at column %2").arg(reader.errorString()).arg(
            reader.columnNumber());
    }
    return QString();
}

}
