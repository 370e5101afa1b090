// The equation document file: writing, reading (the current form, the shell's general
// form and the older forms through the collection) and merging.
#include "equationapp/kwequationwindow.h"

#include "equationapp/kwequationcollection.h"
#include "equationapp/kwequationwidget.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/util/kwsavefile.h"

#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtGui/QGuiApplication>

namespace {
// Qt 4.6, stream version 12, in which the document has always been written.
constexpr int documentStreamVersion = QDataStream::Qt_4_6;
// Written big-endian, QDataStream's default, this is the bytes 00 00 00 01, the same four that
// readFile passes to readsInCurrentForm.
constexpr qint32 documentMarker = 1;
// The one version number that decides on reading: readFile refuses a larger major, while the
// second and minor numbers are read past and not compared.
constexpr quint8 documentMajor = 6;
constexpr quint8 documentSecond = 2;
constexpr quint8 documentMinor = 1;
constexpr int mergedExtraHeight = 75;

// Qt stacks override cursors, so each one set needs one restore; tying the pair to a scope keeps
// them matched on every way out.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

// The accepted numbers have a gap: 4 and 6 pass, 5 and 10 do not.
bool isTarget(int target)
{
    return (target >= 0 && target <= 4) || (target >= 6 && target <= 9);
}
} // namespace

// Writes marker, version, target, connected file, entries, then window geometry and state.
// readFile takes the fields back in this order, so a change here needs the same change there.
bool KwEquationWindow::saveFile(const QString &path)
{
    // Renamed over the old file only once complete: a failed write keeps the old one.
    KwSaveFile file(path);
    auto refuse = [&] {
        KwDialogs::warning(this, tr("Kw Equation"),
                           tr("Cannot write file %1:\n%2.").arg(path, file.errorString()));
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return refuse();
    {
        // The inner block ends before commit, so the ordinary cursor is back when a failed commit
        // shows its warning.
        WaitCursor wait;
        QDataStream out(&file);
        out.setVersion(documentStreamVersion);
        out << documentMarker << documentMajor << documentSecond << documentMinor
            << quint8(m_connectionTarget) << m_connectedFile;
        if (m_collection)
            equationCollection()->writeBlock(out);
        out << saveGeometry() << saveState(0);
    }
    if (!file.commit())
        return refuse();
    // Reached only after a successful commit; a refused save leaves the document's path and its
    // modified flag as they were.
    setCurrentFile(path);
    m_modified = false;
    return true;
}

bool KwEquationWindow::readFile(const QString &path, KwGraphicCollection *collection,
                                QByteArray *geometry)
{
    // A null collection fails this cast as well, so both cases return before the file is opened.
    auto *target = qobject_cast<KwEquationCollection *>(collection);
    if (!target)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (m_mode == EditObject) {
        readHandOverFont();
        // Stays 1 until the green tick or red cross sets it back to 0.
        m_handOver->setValue(QStringLiteral("Control/Running"), 1);
        m_handOver->sync();
    }
    // The current form is known by its first bytes, else by its suffix.
    if (readsInCurrentForm(path, QByteArray("\0\0\0\1", 4))) {
        file.close();
        return readCurrentForm(path, collection, geometry);
    }

    QDataStream in(&file);
    in.setVersion(documentStreamVersion);
    qint32 marker = 0;
    in >> marker;
    if (in.status() != QDataStream::Ok)
        return false;
    // Without the marker there is no version, target or connected file to read, and *geometry
    // stays as the caller had it.
    if (marker != documentMarker) {
        QDataStream older(&file);
        older.setVersion(documentStreamVersion);
        return target->readBlock(older) == KwEquationCollection::ReadResult::Read;
    }
    quint8 major = 0;
    quint8 second = 0;
    quint8 minor = 0;
    quint8 storedTarget = 0;
    QString connected;
    in >> major;
    if (in.status() != QDataStream::Ok || major > documentMajor) {
        qWarning("KwEquationWindow::readFile: refused document version %d", int(major));
        return false;
    }
    in >> second >> minor >> storedTarget >> connected;
    if (in.status() != QDataStream::Ok)
        return false;
    if (target->readBlock(in) != KwEquationCollection::ReadResult::Read)
        return false;
    QByteArray storedGeometry;
    QByteArray state;
    in >> storedGeometry >> state;
    // Geometry comes last and may be missing: a file cut off after its entries still counts as
    // read, with an empty geometry.
    if (geometry)
        *geometry = in.status() == QDataStream::Ok ? storedGeometry : QByteArray();
    // A merge reads into a scratch document: the target and file are this window's own.
    if (collection == m_collection) {
        // A stored 7 is kept, while a stored 5 or 12 becomes 0.
        m_connectionTarget = isTarget(storedTarget) ? storedTarget : 0;
        m_connectedFile = connected;
    }
    return true;
}

// Returns how many entries were added; 0 stands for no open document, a failed read and a file
// without entries alike.
int KwEquationWindow::readForMerge(const QString &path, QByteArray *geometry)
{
    if (!m_collection)
        return 0;
    KwEquationCollection scratch;
    if (!readFile(path, &scratch, geometry))
        return 0;
    // The entries must leave the scratch collection and get their new parent before it is
    // destroyed at the end of this function.
    const QList<KwGraphicBase *> entries = scratch.takeGraphics();
    QRect rect = this->geometry();
    // A window 600 high gives every merged entry a remembered rectangle 675 high.
    rect.setHeight(rect.height() + mergedExtraHeight);
    for (KwGraphicBase *entry : entries) {
        entry->setParent(m_collection);
        entry->hide();
        m_collection->addGraphic(entry);
        entry->setRememberedRect(rect);
    }
    return entries.size();
}
