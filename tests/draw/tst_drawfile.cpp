/*
 * Writes drawings to bytes or temporary files, reads them back and compares figures, links, page
 * settings and often the bytes themselves. The helpers build known pages and wrap them as a bare
 * collection block, as a file with a version header, or as a record in an older form spliced
 * together by hand. Tests of the format work on collections alone; tests of opening, saving and
 * closing go through a KwDraw window. Messages, answers and file names pass through one dialogs
 * object, which a test loads before a command and inspects after it. The figure classes must be
 * registered before a page is filled or read.
 */
#include "kwtest.h"
#include "kwtestofficewindow.h"
#include "kwteststreams.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawfile.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "draw/gallery/kwgallery.h"
#include "figures/ellipses/kwellipsefigures.h"
#include "figures/ellipses/kwfigellipseap.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/groups/kwfiggroup.h"
#include "figures/statgraph/kwfigstat.h"
#include "figures/gad/gadlinklevel.h"
#include "figures/instruments/kweditdataunitcircle.h"
#include "figures/lines/kwlinefigures.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/util/kwsavefile.h"
#include "graph/constants/kwconstantset.h"
#include "kwteststatkinds.h"

#include <QtCore/QBuffer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QMessageBox>

#include <memory>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Searches types 0 to 199 for the first one whose class name matches, as the tests name figures by
// class and the factory wants a number. Gives -1 for a name not found there.
int typeOf(const QString &className)
{
    for (int type = 0; type < 200; ++type) {
        if (GADFactory::className(type) == className)
            return type;
    }
    return -1;
}

// Makes a figure of two control points and puts it on the page. The class name must be one the
// factory knows, because the new figure is used at once. The geometry is computed after both
// points are set, since it depends on them.
KwFigure *addFigure(KwDrawWidget *page, const QString &className, const KwVector &a,
                    const KwVector &b)
{
    KwFigure *figure = GADFactory::global().createFigure(typeOf(className), false, 0);
    figure->setControlPointPosition(0, a);
    figure->setControlPointPosition(1, b);
    figure->UpdateGeometryInfo();
    figure->setPage(page);
    page->figures().append(figure);
    figure->setScale(page->resolution());
    return figure;
}

// Three pages: two lines, the second's end locked to the first's end, and a rectangle.
void fillDrawing(KwDrawCollection &collection)
{
    // The pages differ so that a mix-up shows. For i = 2 the first line starts at (200, 200), the
    // label is P2, the scale is 1:4 and the unit is 2.
    for (int i = 0; i < 3; ++i) {
        KwDrawWidget *page = collection.newGraphic(QString(), QString());
        KwFigure *first = addFigure(page, QStringLiteral("KwFigLine"), KwVector(100 * i, 200),
                                    KwVector(3000, 4000));
        KwFigure *second = addFigure(page, QStringLiteral("KwFigLine"), KwVector(500, 500),
                                     KwVector(3000, 4000));
        // The link is edited in a copy of the control point, which dep refers to, and takes effect
        // only when setControlPoint puts the copy back. The first line is then told of its
        // dependent, so both ends know the link.
        KwControlPoint point = second->controlPoints().at(1);
        GADDependency &dep = point.dependency();
        dep.setLevel(KwLL_LOCKEDTOPOINT);
        dep.setParentID1(int(first->uniqueId()));
        second->setControlPoint(1, point);
        first->dependents().add(dep, 1);
        addFigure(page, QStringLiteral("KwFigRectangle"), KwVector(1000, 1000),
                  KwVector(2000, 2500));
        page->setLastAnnotatedPointText(QStringLiteral("P%1").arg(i));
        page->setDimensions(QStringLiteral("1:%1").arg(i + 2), i);
        collection.addGraphic(page);
    }
    // The middle one of three pages: a reader that lost the index and fell back to the first or
    // the last page would be noticed.
    collection.setCurrentIndex(1);
}

// The three pages above, saved to path by a window of their own.
bool writeFilledDrawing(const QString &path)
{
    // The pages that startUp may have made are deleted first, so the file holds exactly the three
    // of fillDrawing, with page 1 current. The writer is gone when the function returns, and the
    // tests open the file in another window.
    KwDraw writer;
    writer.setArguments({QStringLiteral("KwDraw7")});
    writer.startUp();
    auto *collection = qobject_cast<KwDrawCollection *>(writer.collection());
    collection->deleteAllGraphics();
    fillDrawing(*collection);
    return writer.saveFile(path);
}

// The collection block alone, without the file's header. The stream version is fixed to the one
// readBlock uses; with another one Qt could encode the same values differently and the byte
// comparisons would mean nothing.
QByteArray blockOf(KwDrawCollection &collection)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_6);
    out << collection;
    return bytes;
}

// Reads a block made by blockOf. The block carries no header, so the version 7.2.3 is handed in as
// if a header had said so. True only when the reader reports a whole collection.
bool readBlock(const QByteArray &bytes, KwDrawCollection &collection)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    in.setVersion(QDataStream::Qt_4_6);
    return KwDrawFile::readCollection(in, collection, KwFileVersion::ofHeader(7, 2, 3))
           == KwDrawFile::ReadResult::Collection;
}

// A counted string of the old archives: one length byte, then Latin-1.
QByteArray counted(const QByteArray &text)
{
    // The char is put before the text as one byte: "KwD4" becomes 04 followed by its four letters.
    // The length has to fit into that byte.
    return char(text.size()) + text;
}

// A drawing file as the window writes it, under the header version given.
QByteArray drawingFile(KwDrawCollection &collection, quint8 major, quint8 minor, quint8 third)
{
    // The header takes eight bytes: a zero qint32, the three version numbers and a zero byte. For
    // 7, 2, 3 that is 00 00 00 00 07 02 03 00, the start windowSavesHeaderAndRefusesNewerMajor
    // expects of a saved file. The version given changes only these bytes; the collection is
    // written as today.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_6);
    out << qint32(0) << major << minor << third << quint8(0) << QString() << collection
        << QByteArray() << QByteArray();
    return bytes;
}

// The bytes a QString takes in a stream, length included, so that a tag can be searched for or
// replaced inside a finished drawing.
QByteArray streamedText(const QString &text)
{
    return KwTest::streamBytes([&text](QDataStream &s) { s << text; });
}

// An ellipse on two axis points and a third point, showing its foci and axes.
KwFigure *makeEllipse()
{
    // Returned without a page, so the caller decides where it lives: addEllipse puts it on a page,
    // the gallery test into a group.
    auto *ellipse = new KwFigEllipseAP;
    const KwVector points[] = {{1000, 2000}, {3000, 2000}, {2000, 2600}};
    for (int i = 0; i < 3; ++i)
        ellipse->setControlPointPosition(i, points[i]);
    // These three settings and the third point are what isTheEllipse looks for afterwards. A new
    // value here has to be repeated there.
    ellipse->editStyle()->setFociShow(true);
    ellipse->editStyle()->setAxesShow(true);
    ellipse->editStyle()->setVerticesSize(9);
    ellipse->UpdateGeometryInfo();
    return ellipse;
}

// Leaves the scale alone, unlike addFigure, and returns nothing: callers find the ellipse again by
// its place on the page.
void addEllipse(KwDrawWidget *page)
{
    KwFigure *ellipse = makeEllipse();
    ellipse->setPage(page);
    page->figures().append(ellipse);
}

// Recognises the figure of makeEllipse by class, style and third point. A null pointer or a figure
// of another class gives false, since qobject_cast then yields null. The point is compared with a
// small tolerance because it is held in floating point.
bool isTheEllipse(const KwFigure *figure)
{
    const auto *ellipse = qobject_cast<const KwFigEllipseAP *>(figure);
    return ellipse && ellipse->style().fociShow() && ellipse->style().axesShow()
           && ellipse->style().verticesSize() == 9
           && (ellipse->controlPoints().position(2) - KwVector(2000, 2600)).length() < 1e-9;
}

// One page: a histogram over a few marks, then the ellipse. With olderData the
// statistics block carries the tag of the data older programs wrote ("KwS2a": the
// columns as today, no options block).
QByteArray statisticsDrawing(bool olderData)
{
    // The ellipse stands after the histogram on purpose: it is read right after the statistics
    // data, so a version left over from that data, or a wrong length read, would spoil it.
    KwDrawCollection collection;
    KwDrawWidget *page = collection.newGraphic(QString(), QString());
    auto *stat = new KwFigStat;
    KwTest::fillForKind(stat->statData(), 7);
    stat->setScale(1.0);
    const KwVector corners[] = {{200, 200}, {4200, 200}, {4200, 3200}, {200, 3200}};
    for (int i = 0; i < 4; ++i)
        stat->setControlPointPosition(i, corners[i]);
    stat->UpdateGeometryInfo();
    static_cast<KwFigure *>(stat)->setPage(page);
    page->figures().append(stat);
    addEllipse(page);
    collection.addGraphic(page);
    QByteArray bytes = drawingFile(collection, 7, 2, 3);
    // The older form is cut out of the current one. Everything from the tag "KwS3" through the
    // closing tag "/KwOptionStat3/" gives way to the tag "KwS2a", and the columns behind it stay.
    // The file header still says 7.2.3, so only the tag tells the age of the data.
    if (olderData) {
        const int from = bytes.indexOf(streamedText(QStringLiteral("KwS3")));
        const QByteArray close = streamedText(QStringLiteral("/KwOptionStat3/"));
        const int to = bytes.indexOf(close, from) + close.size();
        bytes.replace(from, to - from, streamedText(QStringLiteral("KwS2a")));
    }
    return bytes;
}

// QVERIFY returns from the function it stands in, so this one has to be void, and a failure is
// recorded while the calling test goes on. The file is closed on return, which puts all bytes on
// disk before anyone reads them.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// QTest runs the private slots in turn, once per row where a slot of the same name ending in _data
// supplies rows. Apart from the registered figures and the dialogs object, a test makes what it
// needs for itself.
class TestDrawFile : public QObject
{
    Q_OBJECT

private slots:
    // Several tests fill and read collections without making a window, so the figure sets they use
    // are registered by hand. Without this typeOf would not find the class names.
    void initTestCase()
    {
        registerLineFigures();
        registerRectangleFigures();
        registerEllipseFigures();
        registerStatFigures();
        registerGroupFigures();
        KwDialogs::setInstance(&m_dialogs);
    }
    // The dialogs object is a member of the test, so the global pointer to it must not outlive the
    // run.
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    // Runs before each test and each data row. Only the messages are cleared; a test that sets
    // answer, fileNames or captions has to put them in order itself.
    void init() { m_dialogs.messages.clear(); }

    // Writes, reads and writes again, and looks at the result twice: at single values, which show
    // what was lost, and at the whole bytes, which show that anything changed at all.
    void pagesRoundTripByteForByte()
    {
        KwDrawCollection source;
        fillDrawing(source);
        const QByteArray first = blockOf(source);

        KwDrawCollection read;
        QVERIFY(readBlock(first, read));
        QCOMPARE(read.count(), 3);
        QCOMPARE(read.currentIndex(), 1);
        // The last page was filled with i = 2, hence P2, the scale 1:(2 + 2) and unit 2 below.
        auto *page = qobject_cast<KwDrawWidget *>(read.graphicAt(2));
        QCOMPARE(page->figures().size(), 3);
        QCOMPARE(page->lastAnnotatedPointText(), QStringLiteral("P2"));
        QCOMPARE(page->dimensionsScale(), QStringLiteral("1:4"));
        QCOMPARE(page->dimensionsUnit(), 2);
        // The link survives the renumbering: it names the first line's new ID.
        KwFigure *line = page->figures().at(0);
        const GADDependency &dep = page->figures().at(1)->controlPoints().at(1).dependency();
        QCOMPARE(dep.parentID1(), int(line->uniqueId()));
        QCOMPARE(dep.level(), int(KwLL_LOCKEDTOPOINT));
        QCOMPARE(page->figures().at(0)->page(), static_cast<KwFigurePage *>(page));

        // Reading gives every figure a fresh registry ID; the file numbers them by their
        // places, so the rewrite is the same, and so is a third generation.
        QVERIFY(line->uniqueId() != source.currentPage()->figures().at(0)->uniqueId());
        const QByteArray again = blockOf(read);
        QCOMPARE(again, first);
        // A third generation would show a change that the first rewrite hides, such as one that
        // depends on the IDs given while reading.
        KwDrawCollection third;
        QVERIFY(readBlock(again, third));
        QCOMPARE(blockOf(third), first);
        // The write put the registry's numbers back.
        QCOMPARE(page->figures().at(1)->controlPoints().at(1).dependency().parentID1(),
                 int(line->uniqueId()));
    }

    // A link to a figure that is not on the page is written free, as a reader frees it.
    void linkOffThePageIsWrittenFree()
    {
        KwDrawCollection source;
        KwDrawWidget *page = source.newGraphic(QString(), QString());
        // This page is never handed to addGraphic, so the block contains the other page alone and
        // the linked figure's ID belongs to nothing in it.
        KwDrawWidget *other = source.newGraphic(QString(), QString());
        KwFigure *elsewhere = addFigure(other, QStringLiteral("KwFigLine"), KwVector(0, 0),
                                        KwVector(10, 10));
        KwFigure *line = addFigure(page, QStringLiteral("KwFigLine"), KwVector(5, 5),
                                   KwVector(10, 10));
        KwControlPoint point = line->controlPoints().at(1);
        GADDependency &dep = point.dependency();
        dep.setLevel(KwLL_LOCKEDTOPOINT);
        dep.setParentID1(int(elsewhere->uniqueId()));
        line->setControlPoint(1, point);
        source.addGraphic(page);
        const QByteArray first = blockOf(source);
        KwDrawCollection read;
        QVERIFY(readBlock(first, read));
        auto *back = qobject_cast<KwDrawWidget *>(read.graphicAt(0));
        QVERIFY(back->figures().at(0)->controlPoints().at(1).dependency().isFree());
        QCOMPARE(blockOf(read), first);
        // Writing the link free must not touch the drawing in memory: the line still names the
        // figure it was linked to.
        QCOMPARE(line->controlPoints().at(1).dependency().parentID1(), int(elsewhere->uniqueId()));
    }

    // Saved, opened and saved again by the window: the same drawing bytes.
    void windowRewritesTheSameFile()
    {
        QTemporaryDir dir;
        KwDraw window;
        window.setArguments({QStringLiteral("KwDraw7")});
        window.startUp();
        auto *collection = qobject_cast<KwDrawCollection *>(window.collection());
        collection->deleteAllGraphics();
        fillDrawing(*collection);
        const QString first = dir.filePath(QStringLiteral("first.kwd"));
        QVERIFY(window.saveFile(first));
        // The file is opened in the window that wrote it. The collection pointer is used on
        // afterwards, so opening has to refill the same object and not put a new one in its place.
        window.openFile(first);
        QCOMPARE(collection->count(), 3);
        const QString second = dir.filePath(QStringLiteral("second.kwd"));
        QVERIFY(window.saveFile(second));
        QFile a(first);
        QFile b(second);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        // Up to the end of the drawing; the window geometry after it is the window's.
        const QByteArray x = a.readAll();
        const QByteArray y = b.readAll();
        // The closing tag as it stands in the file marks where the drawing ends.
        QByteArray endTag;
        {
            QDataStream out(&endTag, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_4_6);
            out << QStringLiteral("/KwDrawCollection/");
        }
        // The end lies just behind the tag. If the tag were not found, lastIndexOf would give -1
        // and end would be -1 + 40 = 39, which the check against 5000 catches; otherwise the
        // comparison would cover little more than the header.
        const int end = x.lastIndexOf(endTag) + endTag.size();
        QVERIFY(end > 5000);
        QCOMPARE(y.left(end), x.left(end));
    }

    // Leaves half a temporary behind by ending a child process in the middle of a save, then saves
    // again. The next save has to remove that leftover but keep the temporary of a process still
    // alive and a file whose name is merely similar.
    void killedSaveLeavesATemporaryTheNextSaveRemoves()
    {
        QTemporaryDir dir;
        KwDraw window;
        window.setArguments({QStringLiteral("KwDraw7")});
        window.startUp();
        auto *collection = qobject_cast<KwDrawCollection *>(window.collection());
        collection->deleteAllGraphics();
        fillDrawing(*collection);
        const QString path = dir.filePath(QStringLiteral("drawing.kwd"));
        QVERIFY(window.saveFile(path));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray before = saved.readAll();
        saved.close();

        // A save killed midway: a process that wrote half a temporary and never ended it.
        const pid_t child = fork();
        // The child has to end inside this block; returning would run the rest of the tests a
        // second time. The flush is needed because _exit drops what is still buffered in the
        // process, and the half file would then not be on disk.
        if (child == 0) {
            KwSaveFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(before.left(before.size() / 2));
            file.flush();
            ::_exit(0); // as kill -9 would: no destructor, no commit
        }
        QVERIFY(child > 0);
        int status = 0;
        // Waiting also reaps the child. Until then its process ID would still exist as a zombie,
        // while the test needs a temporary whose process is gone.
        QCOMPARE(::waitpid(child, &status, 0), child);
        const QRegularExpression pattern(KwSaveFile::temporaryPattern(path));
        // Lists the folder anew at each call, hidden files included, so a temporary is counted
        // even if its name starts with a dot.
        auto temporaries = [&] {
            QStringList found;
            for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
                if (pattern.match(name).hasMatch())
                    found << name;
            return found;
        };
        // The one leftover carries the child's process ID in its name, which ties it to the
        // process that has ended.
        QCOMPARE(temporaries().size(), 1);
        QVERIFY(temporaries().first().contains(QString::number(child)));
        // The document itself is whole.
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), before);
        saved.close();
        // One of a save still running in another process, and a file that only looks
        // alike, are left alone.
        const QString running = QFileInfo(path).fileName() + QStringLiteral(".kwsave-%1-abcdef")
                                                                  .arg(qint64(::getppid()));
        // This name does not match the temporary pattern. The one above does and carries the ID of
        // this test's parent process, which is alive while the test runs.
        const QString unrelated = QFileInfo(path).fileName() + QStringLiteral(".kwsave-notes");
        for (const QString &name : {running, unrelated}) {
            QFile other(dir.filePath(name));
            QVERIFY(other.open(QIODevice::WriteOnly));
        }

        QVERIFY(window.saveFile(path));
        // The child's leftover is gone and the save's own temporary has not stayed either; the one
        // of the living process remains.
        QCOMPARE(temporaries(), QStringList{running});
        QVERIFY(QFile::exists(dir.filePath(unrelated)));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Only the first 5000 bytes are compared. They lie within the drawing, as
        // windowRewritesTheSameFile checks for the same pages, while the window geometry behind it
        // may differ from save to save.
        QCOMPARE(saved.readAll().left(5000), before.left(5000));
    }

    void emptyCollectionAndOutOfRangeIndex()
    {
        KwDrawCollection empty;
        // A collection without pages has to survive the trip as well, with -1 for no current page.
        QByteArray bytes = blockOf(empty);
        KwDrawCollection read;
        QVERIFY(readBlock(bytes, read));
        QCOMPARE(read.count(), 0);
        QCOMPARE(read.currentIndex(), -1);

        KwDrawCollection one;
        one.addGraphic(one.newGraphic(QString(), QString()));
        bytes = blockOf(one);
        // The current index sits before the end tag "/KwDrawCollection/" (4 + 36 bytes).
        const int at = bytes.size() - 40 - 4;
        // Big-endian 5, in a collection whose only valid index is 0. The length is given
        // explicitly because the literal contains zero bytes. The reader keeps the page and treats
        // the index as no current page, so currentPage() is null and the page does not count
        // itself as current.
        bytes.replace(at, 4, QByteArray("\0\0\0\x05", 4));
        KwDrawCollection bad;
        QVERIFY(readBlock(bytes, bad));
        QCOMPARE(bad.count(), 1);
        QCOMPARE(bad.currentIndex(), -1);
        QVERIFY(!bad.currentPage());
        QVERIFY(!qobject_cast<KwDrawWidget *>(bad.graphicAt(0))->isCurrentPage());
    }

    void olderPageBlocks_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("5: no thumbnail flag, no dimensions") << 5;
        QTest::newRow("6: thumbnail flag, no dimensions") << 6;
    }
    // Builds the block of an older page version field by field, since the present writer makes
    // only the current form. Where an old version lacks a field, the reader has to fill in its
    // default.
    void olderPageBlocks()
    {
        QFETCH(int, version);
        KwDrawCollection source;
        KwDrawWidget *page = source.newGraphic(QString(), QString());
        addFigure(page, QStringLiteral("KwFigLine"), KwVector(0, 0), KwVector(10, 10));
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_6);
        // The collection's tag, its version 1 and the number of pages, then the page's own tag and
        // version. The parts of the page have to follow in exactly the order in which the reader
        // takes them.
        out << QStringLiteral("KwDrawCollection") << quint8(1) << qint32(1);
        out << QStringLiteral("KwDrawWidget") << quint8(version);
        page->grid().write(out);
        page->figures().write(out);
        page->constants()->write(out);
        out << QStringLiteral("label");
        // Version 6 adds a flag and a thumbnail image after the label; in version 5 the closing
        // tag follows directly. A reader that took the wrong branch would miss that tag.
        if (version >= 6)
            out << true << QImage(4, 4, QImage::Format_ARGB32);
        // The page's closing tag, the current index 0 and the collection's closing tag. Neither
        // version holds dimensions, which is why the scale is expected to be 1:1 after reading.
        out << QStringLiteral("/KwDrawWidget/") << qint32(0)
            << QStringLiteral("/KwDrawCollection/");

        KwDrawCollection read;
        QVERIFY(readBlock(bytes, read));
        auto *back = qobject_cast<KwDrawWidget *>(read.graphicAt(0));
        QCOMPARE(back->figures().size(), 1);
        QCOMPARE(back->lastAnnotatedPointText(), QStringLiteral("label"));
        QCOMPARE(back->dimensionsScale(), QStringLiteral("1:1"));
        QCOMPARE(read.currentIndex(), 0);
    }

    void windowSavesHeaderAndRefusesNewerMajor()
    {
        QTemporaryDir dir;
        KwDraw window;
        window.setArguments({QStringLiteral("KwDraw7")});
        window.startUp();
        auto *collection = qobject_cast<KwDrawCollection *>(window.collection());
        QVERIFY(collection);
        auto *page = collection->currentPage();
        QVERIFY(page);
        // The line marks this drawing: after the refused open at the end, one figure on the page
        // shows that it is still the old one.
        addFigure(page, QStringLiteral("KwFigLine"), KwVector(0, 0), KwVector(900, 900));

        const QString path = dir.filePath(QStringLiteral("a.kwd"));
        QVERIFY(window.saveFile(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        // Bytes 4 to 6 hold the version 7.2.3, so byte 4 is the major number changed further down.
        QCOMPARE(bytes.left(8), QByteArray("\0\0\0\0\x07\x02\x03\0", 8));

        KwDrawCollection read;
        QByteArray geometry;
        QVERIFY(window.readFile(path, &read, &geometry));
        QCOMPARE(read.count(), 1);
        QVERIFY(!geometry.isEmpty());

        // Only the major number is raised to 8; the rest of the file stays valid. The refusal
        // therefore comes from the version alone, and it has to come before anything is put into
        // the collection.
        bytes[4] = 8;
        const QString newer = dir.filePath(QStringLiteral("newer.kwd"));
        QFile out(newer);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        KwDrawCollection untouched;
        QVERIFY(!window.readFile(newer, &untouched, &geometry));
        QCOMPARE(untouched.count(), 0);

        // Through the window the same refusal must leave the drawing that was open, with its page
        // and line.
        window.openFile(newer);
        auto *kept = qobject_cast<KwDrawCollection *>(window.collection());
        QCOMPARE(kept->count(), 1);
        QCOMPARE(kept->currentPage()->figures().size(), 1);
    }

    // Each row is a whole file made by hand. An empty message in a refused row means that the
    // reader has no words of its own and the window's general message is expected.
    void oldFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("generation");
        QTest::addColumn<QString>("message");
        // A counted string of five letters standing before the tag; the reader has to get past it
        // to find "KwD4".
        const QByteArray junk("\x05junk!", 6);
        QTest::newRow("KwD4 version 1: empty page")
            << (junk + counted("KwD4") + QByteArray("\x01\x00", 2)) << true << 4 << QString();
        QTest::newRow("KwD3 version 0: empty page")
            << (counted("KwD3") + QByteArray("\x00\x00", 2)) << true << 3 << QString();
        QTest::newRow("KwD2 refused")
            << (counted("KwD2") + QByteArray("\x01\x00", 2)) << false << -1
            << QStringLiteral("Load Error|Kw Draw 5 cannot load Kw Draw 2 files.");
        QTest::newRow("unrecognised") << QByteArray("\x03xyz", 4) << false << -1
                                      << QStringLiteral("Load Error|");
        // A header-less collection block of no pages: nothing read, so a failure.
        QByteArray none;
        {
            // Well formed from tag to tag, with a page count of 0 and the index -1. In a file
            // without a header this counts as nothing read.
            QDataStream out(&none, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_4_6);
            out << QStringLiteral("KwDrawCollection") << quint8(1) << qint32(0) << qint32(-1)
                << QStringLiteral("/KwDrawCollection/");
        }
        QTest::newRow("old form, no page") << none << false << -1 << QString();
    }
    void oldFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        QFETCH(int, generation);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.kwd"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        KwDraw window;
        KwDrawCollection read;
        QByteArray geometry;
        QCOMPARE(window.readFile(path, &read, &geometry), ok);
        // None of these files stores a window geometry, so the buffer has to stay empty whether
        // the read succeeds or not.
        QVERIFY(geometry.isEmpty());
        if (ok) {
            QCOMPARE(read.count(), 1);
            QCOMPARE(read.currentIndex(), 0);
            QVERIFY(m_dialogs.messages.isEmpty());
        } else {
            // The reader keeps its refusal for the open, which shows one message: the
            // reader's own when it has one.
            QVERIFY(m_dialogs.messages.isEmpty());
            // readFile above stayed silent, so the message has to come from openFile. Recorded
            // messages have the form title, bar, text; comparing only the start lets a row name
            // the title alone, as "Load Error|" does.
            KwDraw opener;
            opener.setArguments({QStringLiteral("KwDraw7")});
            opener.startUp();
            opener.openFile(path);
            QCOMPARE(m_dialogs.messages.size(), 1);
            QVERIFY2(m_dialogs.messages.first().startsWith(
                         message.isEmpty() ? QStringLiteral("Kw Draw|Cannot read file") : message),
                     qPrintable(m_dialogs.messages.first()));
        }
    }

    // Quit, closing the window, Open and New ask about a changed drawing: Cancel keeps
    // it, Discard goes on without it, Save writes it first.
    void unsavedDrawingAsked_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("answer");
        const struct
        {
            const char *name;
            int button;
        } answers[] = {{"cancel", QMessageBox::Cancel}, {"discard", QMessageBox::Discard},
                       {"save", QMessageBox::Save}};
        // Four commands with three answers each give twelve rows, named like "open recent,
        // cancel".
        for (const char *command : {"quit", "open", "open recent", "new"}) {
            for (const auto &answer : answers)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(command),
                                                                     QLatin1String(answer.name))))
                    << command << answer.button;
        }
    }

    void unsavedDrawingAsked()
    {
        QFETCH(QString, command);
        QFETCH(int, answer);
        QTemporaryDir dir;
        const QString other = dir.filePath(QStringLiteral("other.kwd"));
        const QString saved = dir.filePath(QStringLiteral("saved.kwd"));
        // Writing the other drawing also makes it the newest recent file, which the "open recent"
        // rows rely on. Its three pages tell it apart later from the window's single page.
        QVERIFY(writeFilledDrawing(other));
        KwDraw window;
        window.setArguments({QStringLiteral("KwDraw7")});
        window.startUp();
        window.show();
        QVERIFY(!window.collection()->isModified());
        auto *page = qobject_cast<KwDrawWidget *>(window.collection()->currentGraphic());
        addFigure(page, QStringLiteral("KwFigLine"), KwVector(0, 0), KwVector(1000, 1000));
        page->setModified(true); // as the canvas marks a figure it made
        m_dialogs.messages.clear();
        m_dialogs.answer = answer;
        m_dialogs.fileNames.clear();
        // The name to save under goes in before the one to open, in the order the two file dialogs
        // come: the changed drawing is saved first, then another one is chosen.
        if (answer == QMessageBox::Save)
            m_dialogs.fileNames << saved;
        if (command == QLatin1String("open"))
            m_dialogs.fileNames << other;
        // The recent entry is chosen before the question; a Save answered there puts the
        // saved file first among the recent ones, and the one chosen must still open.
        QAction *recent = window.recentFileActions().value(0);
        if (command == QLatin1String("open recent"))
            QCOMPARE(recent->data().toString(), other);
        if (command == QLatin1String("quit"))
            window.action(KwMainWindow::Exit)->trigger();
        else if (command == QLatin1String("open"))
            window.fileOpen();
        else if (command == QLatin1String("open recent"))
            recent->trigger();
        else
            window.fileNew();
        // Put back before the checks, since a failing check returns at once and init does not
        // reset the answer; it would otherwise reply to dialogs of later tests.
        m_dialogs.answer = -1;

        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY2(m_dialogs.messages.first().contains(QStringLiteral("Do you want to save your changes?")),
                 qPrintable(m_dialogs.messages.first()));
        auto *shown = qobject_cast<KwDrawWidget *>(window.collection()->currentGraphic());
        // After Cancel nothing may have happened: the window is up, its one page still holds the
        // line, and the drawing still counts as changed.
        if (answer == QMessageBox::Cancel) {
            QVERIFY(window.isVisible());
            QCOMPARE(window.collection()->count(), 1);
            QCOMPARE(shown->figures().size(), 1);
            QVERIFY(window.collection()->isModified());
            return;
        }
        // The file exists exactly when Save was answered; Discard must not write it.
        QCOMPARE(QFile::exists(saved), answer == QMessageBox::Save);
        // Each command leaves its own trace: quitting hides the window, both ways of opening bring
        // the three pages, and New gives a page without figures.
        if (command == QLatin1String("quit"))
            QVERIFY(!window.isVisible());
        else if (command.startsWith(QLatin1String("open")))
            QCOMPARE(window.collection()->count(), 3);
        else
            QVERIFY(shown && shown->figures().isEmpty());
    }

    // File > Close asks about a changed drawing as New does, and leaves no file behind it:
    // a Save after it asks for a name instead of writing the empty document over the file
    // just closed.
    void closeLeavesNoFileToOverwrite_data()
    {
        // The first row has no change and no answer, because no question is expected there.
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        QTest::newRow("saved") << false << -1;
        QTest::newRow("changed, cancel") << true << int(QMessageBox::Cancel);
        QTest::newRow("changed, discard") << true << int(QMessageBox::Discard);
        QTest::newRow("changed, save") << true << int(QMessageBox::Save);
    }

    void closeLeavesNoFileToOverwrite()
    {
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QTemporaryDir dir;
        // The name mixes letters of three scripts, so the window title, the writing and the
        // reopening are tried with a path that does not fit into Latin-1.
        const QString path = dir.filePath(QStringLiteral("Übung Дроби 三角.kwd"));
        QVERIFY(writeFilledDrawing(path));
        KwDraw window;
        window.setArguments({QStringLiteral("KwDraw7")});
        window.startUp();
        window.show();
        window.openFile(path);
        QCOMPARE(window.collection()->count(), 3);
        const QString title = window.windowTitle();
        QVERIFY2(title.endsWith(path), qPrintable(title));
        // The line goes onto the page that is current in the opened file, which is page 1 because
        // fillDrawing made it current.
        if (changed) {
            auto *page = qobject_cast<KwDrawWidget *>(window.collection()->currentGraphic());
            addFigure(page, QStringLiteral("KwFigLine"), KwVector(0, 0), KwVector(900, 900));
            page->setModified(true);
        }
        m_dialogs.messages.clear();
        m_dialogs.answer = answer;
        window.action(KwMainWindow::FileClose)->trigger();
        m_dialogs.answer = -1;
        QCOMPARE(m_dialogs.messages.size(), changed ? 1 : 0);
        if (answer == QMessageBox::Cancel) {
            QCOMPARE(window.collection()->count(), 3);
            QCOMPARE(window.windowTitle(), title);
            QVERIFY(window.collection()->isModified());
            return;
        }
        // The collection is empty, and the title shows the default name instead of the path. The
        // next save has to go by that state.
        QCOMPARE(window.collection()->count(), 0);
        QCOMPARE(window.windowTitle(), QStringLiteral("Kw Draw 7 - Kw Draw.kwdx"));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Read only after the close, because with the answer Save the close itself has just
        // rewritten the file.
        const QByteArray closed = file.readAll();
        file.close();
        // Cleared so that the one caption counted below belongs to the Save command that follows.
        // It must ask for a name, and the closed file must keep its bytes.
        m_dialogs.captions.clear();
        window.action(KwMainWindow::FileSave)->trigger();
        QCOMPARE(m_dialogs.captions.size(), 1);
        QVERIFY(m_dialogs.captions.first().startsWith(QStringLiteral("Save File|")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), closed);
        window.openFile(path);
        QCOMPARE(window.collection()->count(), 3);
        const int figures = qobject_cast<KwDrawWidget *>(window.collection()->graphicAt(1))
                                ->figures().size();
        // Page 1 had three figures; the added line makes four when the change was saved, and is
        // gone when it was discarded.
        QCOMPARE(figures, answer == QMessageBox::Save ? 4 : 3);
    }

    // A unit circle saved by an older version holds its five pens as plain Qt pens. Open
    // reads them as written; a pen no pen can be (a dash count far past the bytes of the
    // file, a width that is no number) refuses the file with one message, and the
    // drawing open before stays.
    void oldUnitCirclePens_data()
    {
        QTest::addColumn<int>("damage");
        QTest::newRow("as written") << 0;
        QTest::newRow("dash count past the bytes") << 1;
        QTest::newRow("width not a number") << 2;
    }

    // Saves a unit circle, replaces its style record in the file by one in the form of version 2,
    // damaged or not, and opens the result in a second window that already holds a drawing.
    void oldUnitCirclePens()
    {
        QFETCH(int, damage);
        QTemporaryDir dir;
        KwDraw writer;
        writer.setArguments({QStringLiteral("KwDraw7")});
        writer.startUp();
        auto *page = qobject_cast<KwDrawCollection *>(writer.collection())->currentPage();
        KwFigure *circle = addFigure(page, QStringLiteral("KwFigUnitCircle"), KwVector(3000, 3000),
                                     KwVector(5000, 3000));
        // data points into the object edit refers to, and the pen pointers below point into data,
        // so edit has to stay in scope to the end of the test.
        auto edit = circle->editStyle();
        auto *data = dynamic_cast<KwEditDataUnitCircle *>(&*edit);
        QVERIFY(data);
        using PenSetter = void (KwEditDataUnitCircle::*)(const KwPen &);
        // Setters here and getters below stand in the same order, sine, cosine, tangent,
        // cotangent, line, since the loops pair them by index.
        const PenSetter setters[] = {&KwEditDataUnitCircle::setSinPen, &KwEditDataUnitCircle::setCosPen,
                                     &KwEditDataUnitCircle::setTanPen, &KwEditDataUnitCircle::setCotPen,
                                     &KwEditDataUnitCircle::setLinePen};
        const KwPen *pens[] = {&data->sinPen(), &data->cosPen(), &data->tanPen(), &data->cotPen(),
                               &data->linePen()};
        // Each pen gets its own colour, from (0, 200, 17) for i = 0 to (160, 80, 17) for i = 4, so
        // pens read in the wrong order are noticed. Only the last one is dashed.
        for (int i = 0; i < 5; ++i) {
            KwPen pen = *pens[i];
            pen.setColor(QColor(40 * i, 200 - 30 * i, 17));
            if (i == 4)
                pen.setStyle(Qt::DashLine);
            (data->*setters[i])(pen);
        }
        const QString path = dir.filePath(QStringLiteral("old-unit-circle.kwd"));
        QVERIFY(writer.saveFile(path));

        // The record of the current form becomes the one of version 2.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        // Writing the style once more gives the very bytes it has in the file, so its place can be
        // found by searching. Position 0 would be the header and -1 means not found; both fail the
        // check.
        const QByteArray current = KwTest::streamBytes([&](QDataStream &s) { data->write(s); });
        const int at = bytes.indexOf(current);
        QVERIFY(at > 0);
        // The base class part is called by its qualified name so that the current form of the
        // whole record is not written. Version number, six flags and arc type follow, and then the
        // pens.
        QByteArray old = KwTest::streamBytes([&](QDataStream &s) {
            data->KwEditData::write(s);
            s << qint16(2) << data->showScale() << data->showAxes() << data->showSin()
              << data->showCos() << data->showTan() << data->showCot() << qint32(data->arcType());
        });
        // The pens are streamed as plain QPens. In the last one the dash count stands at offset 2
        // + 1 + 8 + 1 + 11 + 72 + 8 = 103, the brush taking 1 + 11 + 72 bytes for style, colour
        // and transform. Damage 1 writes 7ffffff0 there, 2147483632 dashes, in a file of a few
        // kilobytes.
        for (int i = 0; i < 5; ++i) {
            QByteArray pen = KwTest::streamBytes([&](QDataStream &s) { s << pens[i]->pen(); });
            // Style, cosmetic, width, a solid brush, the miter limit, then the dashes.
            if (damage == 1 && i == 4)
                pen.replace(2 + 1 + 8 + 1 + 11 + 72 + 8, 4, QByteArray("\x7f\xff\xff\xf0", 4));
            // The width starts at offset 3, behind two bytes of style and one for cosmetic. 7ff8
            // followed by zeros is a double that is not a number.
            if (damage == 2 && i == 0)
                pen.replace(2 + 1, 8, QByteArray("\x7f\xf8\0\0\0\0\0\0", 8));
            old += pen;
        }
        bytes.replace(at, current.size(), old);
        QVERIFY(bytes.size() < 8192);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        KwDraw reader;
        reader.setArguments({QStringLiteral("KwDraw7")});
        reader.startUp();
        reader.resize(900, 700);
        reader.show();
        auto *kept = qobject_cast<KwDrawCollection *>(reader.collection())->currentPage();
        // Stands for the drawing open before: a refused file has to leave this line on the page.
        addFigure(kept, QStringLiteral("KwFigLine"), KwVector(500, 500), KwVector(4000, 3000));
        reader.openFile(path);
        QVERIFY(QTest::qWaitForWindowExposed(&reader));
        const QImage shown = reader.grab().toImage();
        KwTest::saveImage(shown, QStringLiteral("drawfile-old-unit-circle-%1").arg(damage));
        auto *opened = qobject_cast<KwDrawCollection *>(reader.collection())->currentPage();
        // The kept line and an opened circle both make one figure, so currentFile is what tells
        // the two drawings apart. The ink check adds that the kept page is still painted.
        if (damage != 0) {
            QCOMPARE(m_dialogs.messages.size(), 1);
            QVERIFY(reader.currentFile() != path);
            QCOMPARE(opened->figures().size(), 1);
            QVERIFY(!KwTest::inkBox(shown).isNull());
            return;
        }
        QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(QLatin1Char('\n'))));
        QCOMPARE(reader.currentFile(), path);
        QCOMPARE(opened->figures().size(), 1);
        const auto *read = dynamic_cast<const KwEditDataUnitCircle *>(opened->figures().at(0)->editData());
        QVERIFY(read);
        // The same order as the pens set above, so index i compares each pen with its own
        // original.
        const KwPen *readPens[] = {&read->sinPen(), &read->cosPen(), &read->tanPen(), &read->cotPen(),
                                   &read->linePen()};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(readPens[i]->color(), pens[i]->color());
            QCOMPARE(readPens[i]->points(), pens[i]->points());
        }
        QCOMPARE(read->linePen().style(), Qt::DashLine);
    }

    // Documents read one after another in one program each read as their own version
    // says, whatever came before: a drawing of 6.3.1 (whose ellipses kept a circle's
    // style), old "KwD4" and "KwD3" drawings, and a drawing whose statistics figure holds
    // data of an older tag leave nothing behind for a figure gallery, a drawing without
    // header, or the figures after that statistics figure.
    void documentsReadInTurnKeepTheirOwnVersions_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("figuresBefore");
        // Only the header will say 6.3.1, while the block is written in today's form. The page
        // therefore holds a line and no ellipse, whose style that version kept differently.
        KwDrawCollection older;
        KwDrawWidget *page = older.newGraphic(QString(), QString());
        addFigure(page, QStringLiteral("KwFigLine"), KwVector(100, 100), KwVector(900, 700));
        older.addGraphic(page);
        QTest::newRow("after a 6.3.1 drawing") << drawingFile(older, 6, 3, 1) << 1;
        QTest::newRow("after a KwD4 drawing")
            << (counted("KwD4") + QByteArray("\x01\x00", 2)) << 0;
        QTest::newRow("after a KwD3 drawing")
            << (counted("KwD3") + QByteArray("\x00\x00", 2)) << 0;
        // Two figures, the histogram and the ellipse. The row with current data runs the same path
        // without the old tag, as a comparison.
        QTest::newRow("after older statistics data") << statisticsDrawing(true) << 2;
        QTest::newRow("after current statistics data") << statisticsDrawing(false) << 2;
    }
    void documentsReadInTurnKeepTheirOwnVersions()
    {
        QFETCH(QByteArray, before);
        QFETCH(int, figuresBefore);
        QTemporaryDir dir;
        // One window reads the first document and later the bare one, so anything the first read
        // leaves behind would meet the second.
        KwDraw window;

        const QString first = dir.filePath(QStringLiteral("first.kwd"));
        writeFile(first, before);
        KwDrawCollection read;
        QVERIFY(window.readFile(first, &read, nullptr));
        QCOMPARE(read.count(), 1);
        const KwFigureVector &figures = read.currentPage()->figures();
        QCOMPARE(figures.size(), figuresBefore);
        // Only the statistics rows have two figures. The ellipse read right after the histogram
        // has to be whole even when the histogram's data is of the older tag.
        if (figuresBefore == 2) {
            QVERIFY(qobject_cast<KwFigStat *>(figures.at(0)));
            QVERIFY(isTheEllipse(figures.at(1)));
        }

        // A gallery written now.
        const QString galleryPath = dir.filePath(QStringLiteral("shapes.gal"));
        {
            // The gallery that writes lives only in this block; another object reads the file
            // afterwards, so what is checked comes from disk and not from memory.
            KwGallery gallery;
            gallery.setFileName(galleryPath);
            gallery.setTitle(QStringLiteral("Shapes"));
            // A gallery entry is a group figure, which is what allows the cast. The ellipse
            // becomes its only member.
            KwFigure *entry = GADFactory::global().createFigure(KwGallery::figureType, false, 0);
            static_cast<KwFigGroup *>(entry)->groupMembers().append(makeEllipse());
            gallery.addFigure(entry);
            QVERIFY2(gallery.save(), qPrintable(m_dialogs.messages.join(QLatin1Char('\n'))));
        }
        KwGallery gallery;
        // The header is read first and the figures only by load, so the count is checked after
        // both.
        gallery.readHeader(galleryPath, false);
        gallery.load();
        QCOMPARE(gallery.figureCount(), 1);
        const auto *entry = static_cast<const KwFigGroup *>(gallery.figure(0));
        QCOMPARE(entry->members().size(), 1);
        QVERIFY(isTheEllipse(entry->members().at(0)));

        // A drawing without header: the collection block alone.
        KwDrawCollection bare;
        KwDrawWidget *barePage = bare.newGraphic(QString(), QString());
        addEllipse(barePage);
        bare.addGraphic(barePage);
        const QString second = dir.filePath(QStringLiteral("bare.kwd"));
        // Without a header the file names no version, and a version kept from the document before
        // would show up here as a wrong ellipse style.
        writeFile(second, blockOf(bare));
        KwDrawCollection again;
        QVERIFY(window.readFile(second, &again, nullptr));
        QCOMPARE(again.count(), 1);
        QCOMPARE(again.currentPage()->figures().size(), 1);
        QVERIFY(isTheEllipse(again.currentPage()->figures().at(0)));
    }

    // Opened in the window after a drawing of 6.3.1, a drawing without header (the
    // collection block alone) holding an ellipse with its foci and axes shown reads and
    // shows as in a window that opened nothing before.
    void olderThenCurrentDrawingOpenedInTheWindow()
    {
        QTemporaryDir dir;
        KwDrawCollection older;
        KwDrawWidget *olderPage = older.newGraphic(QString(), QString());
        addFigure(olderPage, QStringLiteral("KwFigLine"), KwVector(500, 500), KwVector(4000, 3000));
        older.addGraphic(olderPage);
        const QString olderPath = dir.filePath(QStringLiteral("older.kwd"));
        writeFile(olderPath, drawingFile(older, 6, 3, 1));
        KwDrawCollection current;
        KwDrawWidget *currentPage = current.newGraphic(QString(), QString());
        addEllipse(currentPage);
        current.addGraphic(currentPage);
        const QString currentPath = dir.filePath(QStringLiteral("current.kwd"));
        writeFile(currentPath, blockOf(current));

        // Opens a file and fetches the current page anew, because a page pointer from before the
        // open may no longer be valid.
        auto open = [](KwDraw &window, const QString &path) {
            window.openFile(path);
            return qobject_cast<KwDrawCollection *>(window.collection())->currentPage();
        };
        KwDraw fresh;
        fresh.setArguments({QStringLiteral("KwDraw7")});
        fresh.startUp();
        fresh.resize(900, 700);
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        KwDrawWidget *alone = open(fresh, currentPath);
        QCOMPARE(alone->figures().size(), 1);
        QVERIFY(isTheEllipse(alone->figures().at(0)));
        // The picture from a window that opened nothing else is the yardstick. Both windows are
        // shown at 900 by 700, so the two pictures can be compared pixel by pixel.
        const QImage expected = fresh.grab().toImage();
        fresh.close();

        KwDraw window;
        window.setArguments({QStringLiteral("KwDraw7")});
        window.startUp();
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        KwDrawWidget *first = open(window, olderPath);
        QCOMPARE(window.currentFile(), olderPath);
        QCOMPARE(first->figures().size(), 1);
        const QImage olderShown = window.grab().toImage();
        KwTest::saveImage(olderShown, QStringLiteral("drawfile-opened-6.3.1"));
        // Makes sure that the older drawing was really painted before the next one is opened over
        // it.
        QVERIFY(!KwTest::inkBox(olderShown).isNull());
        KwDrawWidget *second = open(window, currentPath);
        QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(QLatin1Char('\n'))));
        QCOMPARE(window.currentFile(), currentPath);
        QCOMPARE(second->figures().size(), 1);
        QVERIFY(isTheEllipse(second->figures().at(0)));
        const QImage shown = window.grab().toImage();
        KwTest::saveImage(shown, QStringLiteral("drawfile-opened-after-6.3.1"));
        QCOMPARE(shown, expected);
    }

    // Damaged copies of a real drawing: the reader refuses or reads, never crashes.
    void fuzzReader()
    {
        KwDrawCollection source;
        fillDrawing(source);
        const QByteArray valid = blockOf(source);
        // The fixed seed gives the same damage in every run, so a failing round can be repeated.
        QRandomGenerator random(20261215);
        for (int round = 0; round < 400; ++round) {
            QByteArray bytes = valid;
            // One to six bytes are overwritten, since bounded(6) gives 0 to 5. Two of them may hit
            // the same place, or a byte may get its old value again.
            const int flips = 1 + random.bounded(6);
            for (int i = 0; i < flips; ++i)
                bytes[random.bounded(bytes.size())] = char(random.bounded(256));
            // Every fifth round, 80 of the 400, also cuts the block to a random shorter length,
            // possibly to nothing.
            if (round % 5 == 0)
                bytes.truncate(random.bounded(bytes.size()));
            KwDrawCollection read;
            readBlock(bytes, read);
            // The reader's verdict is ignored, as both outcomes are allowed. What counts is that a
            // damaged page count is not taken at its word: more than three pages are accepted only
            // while there are fewer of them than bytes.
            QVERIFY(read.count() <= 3 || read.count() < bytes.size());
        }
    }

private:
    KwTestDialogs m_dialogs;
};

KW_TEST_MAIN(TestDrawFile)
#include "tst_drawfile.moc"
