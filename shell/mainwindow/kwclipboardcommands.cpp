// How a graphic leaves the window (copy, image and SVG export, printing, the inserted
// object's picture) and how it comes back: the clipboard check when the application gets
// the focus back, which finds a graphic by the identifier its picture carries.
#include "shell/mainwindow/kwmainwindow.h"

#include "foundation/seams/kwclock.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/util/kwclipboard.h"
#include "foundation/util/kwimageformats.h"
#include "shell/cloud/kwimagedownloader.h"
#include "shell/graphics/kwfilmstrip.h"
#include "shell/graphics/kwgraphicbase.h"
#include "shell/graphics/kwgraphiccollection.h"
#include "shell/kwshelllog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QSettings>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStatusBar>

namespace {
// Focus must have been away longer than this (milliseconds) before the clipboard is
// looked at again, so that moving between the program's own windows does not trigger it.
constexpr qint64 focusAwayThreshold = 1000;

const QString pngDataPrefix = QStringLiteral("data:image/png;base64");

QString exportStartFolder()
{
    return QSettings().value(QStringLiteral("lastDirectory"), QDir::homePath()).toString();
}

// The name an export proposes: the document's own, or "untitled" before it has one.
QString proposedExportName(const QString &documentPath, const QString &suffix)
{
    const QString base = documentPath.isEmpty() ? QStringLiteral("untitled")
                                                : QFileInfo(documentPath).completeBaseName();
    return exportStartFolder() + QLatin1Char('/') + base + QLatin1Char('.') + suffix;
}

// Says why the export could not write the file; the save dialog opens again on the name.
void refuseExportName(QWidget *parent, const QString &title, const QString &fileName,
                      const QString &reason)
{
    QString text = QCoreApplication::translate("KwMainWindow", "The picture could not be saved as\n%1")
                       .arg(QDir::toNativeSeparators(fileName));
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    KwDialogs::warning(parent, title, text);
}

void rememberExportFolder(const QString &fileName)
{
    QSettings settings;
    settings.setValue(QStringLiteral("lastDirectory"), QFileInfo(fileName).absolutePath());
    settings.sync();
}

} // namespace

void KwMainWindow::editCopy()
{
    KwGraphicBase *current = m_collection ? m_collection->currentGraphic() : nullptr;
    if (!current)
        return;
    current->newID();
    const int dpi = m_collection->copyResolution();
    QImage image = m_collection->renderCurrentWithID(dpi, true, m_cropImages, false, 0);
    // Whole points below the baseline at the resolution the picture was made with.
    padImageToBaseline(image, int(current->lastRenderDpi()));
    m_collection->setModified(true);
    if (!image.isNull())
        KwClipboard::setImage(image);
    documentChanged();
    reportPictureResolution(!image.isNull(), dpi);
}

void KwMainWindow::reportPictureResolution(bool made, int dpi)
{
    KwGraphicBase *current = m_collection ? m_collection->currentGraphic() : nullptr;
    if (!current)
        return;
    if (!made) {
        statusBar()->showMessage(tr("Not enough memory for the picture: nothing was copied"), 8000);
        return;
    }
    const double used = current->lastRenderDpi();
    if (used < dpi) {
        // A lowered resolution is a whole number of dots per inch; only a page too large
        // for even 1 dot per inch goes below it.
        const QString shown = used >= 1 ? QString::number(qint64(used)) : QString::number(used, 'g', 2);
        statusBar()->showMessage(
            tr("The picture was made at %1 dots per inch instead of %2: the most at which the "
               "whole graphic fits in %3 megapixels and %4 pixels a side")
                .arg(shown)
                .arg(dpi)
                .arg(int(KwGraphicBase::maxImagePixels / 1e6))
                .arg(KwGraphicBase::maxImageSide),
            8000);
    }
}

bool KwMainWindow::fileExport()
{
    auto *action = qobject_cast<QAction *>(sender());
    const QString format = action ? action->data().toString() : QString();
    if (format.isEmpty() || !m_collection)
        return false;
    const QString title = tr("Save as %1").arg(format);
    QString proposed = proposedExportName(m_curFile, format.toLower());
    // A name that cannot be written is refused with the reason and asked for again.
    for (;;) {
        QString name = KwDialogs::instance()->saveFileName(this, title, proposed, fileFilterFor(format));
        if (name.isEmpty())
            return false;
        const QString suffix = QFileInfo(name).suffix();
        qCDebug(kwShellLog) << "Suffix" << suffix;
        if (suffix.isEmpty())
            name += QLatin1Char('.') + format;
        documentChanged();
        bool opaque = true;
        if (format == QLatin1String("PNG"))
            opaque = !m_collection->transparentPNG();
        else if (format == QLatin1String("SVG"))
            opaque = false;
        QString reason;
        if (m_collection->exportImage(name, format, opaque, m_cropImages, 1, &reason)) {
            rememberExportFolder(name);
            reportPictureResolution(true, m_collection->exportResolution());
            return true;
        }
        refuseExportName(this, title, name, reason);
        proposed = name;
    }
}

bool KwMainWindow::fileSaveAsSVG()
{
    if (!m_collection)
        return false;
    const QString title = tr("Save as SVG");
    QString proposed = proposedExportName(m_curFile, QStringLiteral("svg"));
    for (;;) {
        QString selected = QStringLiteral("*.svg");
        QString name = KwDialogs::instance()->saveFileName(
            this, title, proposed, tr("Scalable Vector Graphics File(*.svg)"), &selected);
        if (name.isEmpty())
            return false;
        documentChanged();
        const QString suffix = QFileInfo(name).suffix();
        qCDebug(kwShellLog) << "Suffix" << suffix;
        if (suffix.isEmpty())
            name += QStringLiteral(".svg");
        QString reason;
        if (m_collection->exportSvg(name, m_cropImages, &reason)) {
            rememberExportFolder(name);
            return true;
        }
        refuseExportName(this, title, name, reason);
        proposed = name;
    }
}

void KwMainWindow::filePrint()
{
    if (!m_collection)
        return;
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Print Document"));
    if (KwDialogs::instance()->exec(&dialog) != QDialog::Accepted)
        return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        KwDialogs::warning(this, tr("Print Document"), tr("The printer could not be started."));
        return;
    }
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const double width = qMax(1, m_collection->width());
    const double height = qMax(1, m_collection->height());
    const double scale = qMin(page.width() / width, page.height() / height);
    painter.translate(paper.x() + page.width() / 2, paper.y() + page.height() / 2);
    painter.scale(scale, scale);
    painter.translate(-width / 2, -height / 2);
    // The page painter draws lines and text on the printer itself; the widget's own
    // paint would hand it the kept picture at screen resolution.
    m_collection->paintCurrent(&painter);
    painter.end();
}

void KwMainWindow::writeBitmap(bool prepareArgument)
{
    if (!m_collection)
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double screenDpi = screen ? screen->logicalDotsPerInch() : 96.0;
    m_collection->setResolution(2540.0 / screenDpi);
    const QString path = tempFilePath(m_oleFile + QStringLiteral(".bmp"));
    if (m_oleFile.isEmpty() || path.isEmpty())
        return;
    if (!m_collection->exportImage(path, QStringLiteral("bmp"), true, m_cropImages,
                                   prepareArgument ? 1 : 0))
        qWarning("KwMainWindow::writeBitmap: %s not written", qPrintable(path));
}

void KwMainWindow::focusChanged(QWidget *oldWidget, QWidget *newWidget)
{
    const qint64 now = KwClock::currentMSecsSinceEpoch();
    if (!newWidget) {
        m_focusOutAt = now;
        m_focusLeftFrom = oldWidget ? oldWidget->window() : nullptr;
        return;
    }
    // Back from another program: the window the focus left is still shown. A dialog or
    // menu of the program that closed took the focus away with it, however long the
    // focus then took to come back (without a window manager, until the next click).
    if (!oldWidget && now - m_focusOutAt > focusAwayThreshold && m_focusLeftFrom
        && m_focusLeftFrom->isVisible())
        m_clipboardCheckDue = true;
    if (!m_clipboardCheckDue || newWidget->window() != this)
        return;
    // Qt is still handing the focus to the window: a graphic found on the clipboard
    // changes the page, and what the page owns (a statistics figure's window, say) must
    // not go while Qt works on it. The check runs once Qt is done.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_clipboardCheckDue || commandRunning())
                return;
            m_clipboardCheckDue = false;
            readConnectedDocument();
            checkClipboardForGraphic();
        },
        Qt::QueuedConnection);
}

bool KwMainWindow::commandRunning()
{
    return QApplication::activeModalWidget() || QApplication::activePopupWidget();
}

void KwMainWindow::checkClipboardForGraphic()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *mime = clipboard->mimeData();
    if (!mime)
        return;
    // On X11 each question below asks the display who owns the clipboard again (an image
    // alone asks for every image format); a clipboard that offers nothing is answered once.
    const QStringList formats = mime->formats();
    qCDebug(kwShellLog) << "Clipboard Formats" << formats;
    if (formats.isEmpty())
        return;
    // What the program copied itself (the green tick's picture, not yet copied again in
    // the program it went to) names a graphic the user has already left; in another of
    // the program's windows it is a picture to paste, which the check would take away.
    if (KwClipboard::holdsOwnData())
        return;

    if (mime->hasImage()) {
        focusInHelper(qvariant_cast<QImage>(mime->imageData()));
        return;
    }

    if (mime->hasHtml()) {
        const QString html = mime->html();
        qCDebug(kwShellLog) << "image html" << html.size() << html.left(500);
        const bool google = html.contains(QStringLiteral("id=\"docs-internal-guid"));
        const QString dataText = QStringLiteral("src=\"") + pngDataPrefix;
        const bool dataFlag = html.contains(dataText);

        // The image's source: an image element's PNG data address, else any PNG data
        // source. A remote address named in clipboard HTML is never taken: this runs at
        // start-up and on every focus return, and fetching it would reach the network
        // without the user asking.
        int start = -1;
        int found = html.indexOf(QStringLiteral("<img ") + dataText);
        if (found >= 0) {
            start = found + 10;
        } else if ((found = html.indexOf(dataText)) >= 0) {
            start = found + 5;
        }
        QString source;
        if (start >= 0) {
            const int end = html.indexOf(QLatin1Char('"'), start);
            if (end >= 0)
                source = html.mid(start, end - start);
        }

        // A Google Docs fragment with a PNG source is decoded below like any other.
        if (google && source.isEmpty()) {
            KwDialogs::information(
                this, tr("Google Docs Error"),
                tr("Google Docs does not make images available on the clipboard in Edit "
                   "mode.\r\nPublish your Google Document to the Web so you can copy the "
                   "graphics to the clipboard"));
        }
        if (dataFlag && source.startsWith(pngDataPrefix)) {
            QString payload = source;
            payload.remove(pngDataPrefix + QLatin1Char(','));
            const QImage image =
                QImage::fromData(QByteArray::fromBase64(payload.toLatin1()), "PNG");
            focusInHelper(image);
        }
        qCDebug(kwShellLog) << "image html source" << source.left(200);
        return;
    }

    if (mime->hasText()) {
        const QString text = mime->text().trimmed();
        qCDebug(kwShellLog) << "Clipboard Text" << text.left(200);
        const QString braced = text.startsWith(QLatin1Char('{')) ? text
                                                                 : QLatin1Char('{') + text + QLatin1Char('}');
        const QUuid uuid(braced);
        if (uuid.isNull() || braced.size() != 38)
            return;
        qCDebug(kwShellLog) << "id Found " << uuid.toString();
        KwImageID info;
        info.setId(uuid);
        openClipboardGraphic(info);
        clipboard->clear();
        emit clearClipboard();
    }
}

void KwMainWindow::openClipboardGraphic(const KwImageID &info)
{
    if (showDocumentGraphic(info.id()) || !m_collection)
        return;
    // One remote load at a time (loadFromID refuses a second): no graphic is made for it.
    if (m_cloudProgress) {
        statusBar()->showMessage(tr("A remote graphic is still loading"), 3000);
        return;
    }
    statusBar()->showMessage(tr("Loading graphic ") + info.id().toString(), 2000);
    // A graphic that holds work (it has an identifier once anything was drawn, copied or
    // opened) is never loaded over: the record goes into a new graphic.
    KwGraphicBase *current = m_collection->currentGraphic();
    if (current && !QUuid(current->id()).isNull()) {
        newGraphic();
        if (m_collection->currentGraphic() != current) {
            m_pageForLoad = m_collection->currentGraphic();
            m_pageBeforeLoad = current;
        }
    }
    loadFromID(info);
    dropUnusedLoadPage();
}

void KwMainWindow::dropUnusedLoadPage()
{
    if (!m_pageForLoad || m_cloudProgress)
        return;
    KwGraphicBase *page = m_pageForLoad;
    KwGraphicBase *before = m_pageBeforeLoad;
    m_pageForLoad = nullptr;
    m_pageBeforeLoad = nullptr;
    if (!QUuid(page->id()).isNull() || !m_collection || !m_collection->graphics().contains(page))
        return;
    // Nothing came: the document is as it was, with the graphic before current again.
    m_collection->deleteWidget(page);
    if (before && m_collection->graphics().contains(before))
        changeSelection(before);
    if (m_filmStrip) {
        m_filmStrip->clear();
        for (KwGraphicBase *graphic : m_collection->graphics())
            m_filmStrip->addGraphic(graphic);
    }
    selectCurrentInFilmStrip();
}

bool KwMainWindow::showDocumentGraphic(const QUuid &id)
{
    if (!m_collection || id.isNull())
        return false;
    // Copied from this document and back: the record stored with the copy would replace
    // whichever graphic is current now, which may be another one since.
    for (KwGraphicBase *graphic : m_collection->graphics()) {
        if (!graphic || QUuid(graphic->id()) != id)
            continue;
        if (graphic != m_collection->currentGraphic())
            changeSelection(graphic);
        selectCurrentInFilmStrip();
        statusBar()->showMessage(graphic->id(), 3000);
        return true;
    }
    return false;
}

void KwMainWindow::focusInHelper(const QImage &image)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const KwImageID info = decodeImageID(image);
    if (info.id().isNull()) {
        statusBar()->showMessage(tr("Cannot find an Norvane ID in the graphic"), 5000);
    } else {
        openClipboardGraphic(info);
        clipboard->clear();
    }
    if (m_connectionTarget == NoTarget || !m_collection) {
        emit clearClipboard();
        return;
    }
    QImage again = clipboard->image();
    if (KwGraphicBase *current = m_collection->currentGraphic())
        current->setRememberedRect(geometry());
    if (!again.isNull())
        m_collection->selectFromImage(&again);
    focusReturnedHook();
    if (KwGraphicBase *current = m_collection->currentGraphic()) {
        const QRect remembered = current->rememberedRect();
        if (remembered.isValid()) {
            setGeometry(QRect(geometry().topLeft(), remembered.size()));
            keepOnScreen();
        }
    }
    selectCurrentInFilmStrip();
    m_collection->update();
    update();
    emit clearClipboard();
}
