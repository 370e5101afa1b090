/*
 * Puts an entry's whole formatted text on the clipboard, in plain notations or as MathML and
 * Office markup. The plain notations go through copyPlain as a single text format, while the
 * MathML and Office copies offer several formats at once, so that the pasting program can choose.
 * Both routes end in putOnClipboard, which replaces the old contents and logs the new ones.
 * Options edited in place therefore have to be followed by relayout() before a copy.
 */
#include "equationapp/kwequationwidget.h"

#include "equationapp/kwequationapplog.h"

#include "foundation/util/kwclipboard.h"

#include <QtCore/QMimeData>
#include <QtCore/QTextCodec>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

namespace {

const QString mathMLFormat = QStringLiteral("MathML");
const QString mathMLPresentationFormat = QStringLiteral("MathML Presentation");

void putOnClipboard(QMimeData *data, const char *what, const QString &logged)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    KwClipboard::setMimeData(data);
    qCDebug(kwEquationAppLog) << what;
    // noquote() logs the text as it is; QDebug would otherwise wrap a QString in quotes and escape
    // its line breaks and backslashes, which LaTeX is full of.
    qCDebug(kwEquationAppLog).noquote() << logged;
}

void copyPlain(const QString &text, const char *what)
{
    auto *data = new QMimeData;
    data->setText(text);
    putOnClipboard(data, what, text);
}

}

// Exports read the formatted text as the entry's last change left it: nothing is laid out
// for them. The declaration names the encoding the document is stored in.
QString KwEquationWidget::mathMLDocument(const QString &encoding) const
{
    // The root element binds the prefixes mml and m, so the exported fragment can use both without
    // declaring them.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"") + encoding + QStringLiteral("\"?>\r\n"
                          "<mml:math xmlns:mml=\"http://www.w3.org/1998/Math/MathML\" "
                          "xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\">")
        + m_richText.exportMathML() + QStringLiteral("</mml:math>\r\n");
}

QString KwEquationWidget::officePage() const
{
    return QStringLiteral("<html xmlns:v=\"urn:schemas-microsoft-com:vml\" "
                          "xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                          "xmlns:w=\"urn:schemas-microsoft-com:office:word\" "
                          "xmlns:m=\"http://schemas.microsoft.com/office/2004/12/omml\" "
                          "xmlns=\"http://www.w3.org/TR/REC-html40\"><head></head><body>")
        + m_richText.exportOfficeMath() + QStringLiteral("</body></html>\r\n");
}

// A byte-order mark, then the text in the machine's byte order.
QByteArray KwEquationWidget::mathMLBytes(const QString &document)
{
    return QTextCodec::codecForName("UTF-16")->fromUnicode(document);
}

void KwEquationWidget::copyStarMath()
{
    copyPlain(m_richText.exportStarMath(), "LibreOffice copied to clipboard");
}

void KwEquationWidget::copyLaTeX()
{
    copyPlain(m_richText.exportLaTeX(), "Latex copied to clipboard");
}

void KwEquationWidget::copyUnwrappedLaTeX()
{
    copyPlain(m_richText.exportUnwrappedLaTeX(), "Unwrapped Latex copied to clipboard");
}

void KwEquationWidget::copyMoodle()
{
    copyPlain(m_richText.exportMoodle(), "Moodle copied to clipboard");
}

void KwEquationWidget::copyMathML()
{
    // The default declaration, UTF-16, has to match the bytes mathMLBytes makes, or an XML reader
    // would decode them wrongly.
    const QString document = mathMLDocument();
    const QByteArray bytes = mathMLBytes(document);
    // Plain text goes out as UTF-8 and says so.
    const QString plain = mathMLDocument(QStringLiteral("UTF-8"));
    auto *data = new QMimeData;
    data->setData(mathMLFormat, bytes);
    data->setData(mathMLPresentationFormat, bytes);
    data->setText(plain);
    putOnClipboard(data, "mathML copied to clipboard", document);
}

void KwEquationWidget::copyOfficeMath()
{
    const QString page = officePage();
    const QString plain = m_richText.exportText();
    const QByteArray bytes = mathMLBytes(mathMLDocument());
    // One copy carries three notations: the HTML page with the Office markup, the MathML bytes
    // under both format names, and the plain text export as the fallback.
    auto *data = new QMimeData;
    data->setData(QStringLiteral("text/html"), page.toUtf8());
    data->setText(plain);
    data->setData(mathMLFormat, bytes);
    data->setData(mathMLPresentationFormat, bytes);
    putOnClipboard(data, "OOML copied to clipboard", page);
}
