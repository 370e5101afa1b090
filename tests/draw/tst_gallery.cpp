/*
 * Tests how a gallery file is written and read, and how a collection lists, edits and creates the
 * galleries of a program folder and a user folder. Files come from writeGallery or from bytes put
 * together by hand; the result is then read by a new KwGallery, or the bytes on disk are compared
 * to learn whether anything was written. Reading has two stages: readHeader yields the title and
 * leaves the gallery unloaded, then load, or asking for thumbnails, brings in the figures. Each
 * test works in a new folder under m_root, and m_dialogs records the messages it raises.
 */
#include "kwtest.h"
#include "kwtestfigure.h"

#include "draw/gallery/kwgallery.h"
#include "draw/gallery/kwgallerycollection.h"
#include "figures/framework/kwfigurevector.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/seams/kwdialogs.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {
// Stands in for the real dialogs: a message is stored and answered at once, so a test never waits
// for a user and can count what was reported.
class RecordingDialogs : public KwDialogs
{
public:
    QStringList messages;
    int message(QWidget *, Icon, const QString &title, const QString &text, int, int) override
    {
        // Title and text are joined by a bar; failedWriteIsReported compares the start of this
        // joined form.
        messages << title + QLatin1Char('|') + text;
        return 0;
    }
    void beep() override {}
};

// A gallery figure whose first control point tells it apart.
KwFigure *makeFigure(GADFactory &registry, double x)
{
    KwFigure *figure = registry.createFigure(KwGallery::figureType, false, 0);
    figure->setControlPointPosition(0, KwVector(x, 10));
    // The frame is 500 wide and 790 high wherever it starts, which is what the thumbnail test
    // calculates with.
    figure->setControlPointPosition(1, KwVector(x + 500, 800));
    return figure;
}

double firstX(const KwFigure *figure)
{
    // No test writes a figure at -1, so a missing figure fails the comparison instead of crashing.
    // An empty gallery figure has its point at 0, which keeps the two apart.
    return figure ? figure->controlPoints().position(0).x : -1;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file; tests that care
    // check for existence separately.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    // The factory and user folders are not made in advance, so the first file written to one
    // creates it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // In a helper, a failed check returns from the helper only. The test is marked as failed but
    // runs on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A written gallery of figures at the given x positions.
void writeGallery(const QString &path, const QString &title, const QList<double> &xs)
{
    static GADFactory registry;
    KwGallery gallery;
    // The name is set first because adding a figure already writes the file, as
    // otherFilesYieldNothing shows.
    gallery.setFileName(path);
    gallery.setTitle(title);
    for (double x : xs)
        gallery.addFigure(makeFigure(registry, x));
    // Descriptions are given by figure index, so the figures must all be in the gallery before
    // this loop.
    for (int i = 0; i < xs.size(); ++i)
        gallery.setDescription(QStringLiteral("figure %1").arg(i), i);
    gallery.setGalleryDescription(title + QStringLiteral(" description"));
    // Carries the descriptions, which are set after the last figure was added. With no positions
    // given, it is also what makes the file.
    QVERIFY(gallery.save());
}

// The old program's counted string: one length byte, then the bytes.
QByteArray legacyString(const QByteArray &text)
{
    // One byte holds the length, so a text may have 255 bytes at most. "Old shapes" becomes the
    // byte 10 followed by its ten characters.
    return char(text.size()) + text;
}

// Lowest byte first: 77 in four bytes gives 4d 00 00 00.
QByteArray rawLittle(qint64 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xff);
    return out;
}
}

class TstGallery : public QObject
{
    Q_OBJECT
    RecordingDialogs m_dialogs;
    // Set anew by init for every test and every data row. The _data functions run before init, so
    // they must not build paths from it.
    QString m_root;

    QString factoryDir() const { return m_root + QStringLiteral("/factory"); }
    QString userDir() const { return m_root + QStringLiteral("/user"); }

private slots:
    void initTestCase()
    {
        // Comes before everything else, since the factories in these tests can create a gallery
        // figure only once its class is registered.
        KwTestFigure::registerFamily({GADFactory::className(KwGallery::figureType)});
        QVERIFY(GADFactory::canCreate(KwGallery::figureType));
    }
    void init()
    {
        KwDialogs::setInstance(&m_dialogs);
        m_dialogs.messages.clear();
        // Counts up over the whole run, giving galleries1, galleries2 and so on. Files left by one
        // test can never show up in another's scan.
        static int run = 0;
        m_root = KwTest::sandboxPath() + QStringLiteral("/galleries%1").arg(++run);
        QDir().mkpath(m_root);
    }
    void cleanup() { KwDialogs::setInstance(nullptr); }

    void writtenFileReadsBack()
    {
        const QString path = userDir() + QStringLiteral("/Shapes.gal");
        writeGallery(path, QStringLiteral("Shapes"), {100, 200, 300});
        // Fourteen bytes are the tag and the version: four for the string's length of 8 bytes,
        // eight for four 16-bit characters, and two for the number 3.
        const QByteArray bytes = fileBytes(path);
        // "KwD5" as a Qt string, version 3, the title, then the count.
        QCOMPARE(bytes.left(14).toHex(), QByteArray("00000008004b007700440035" "0003"));
        // Twenty bytes follow: the length 12, the six characters of "Shapes" in 12 bytes, and the
        // figure count in 4.
        QCOMPARE(bytes.mid(14, 20).toHex(), QByteArray("0000000c005300680061007000650073" "00000003"));
        // The description list: as many as figures, the last "figure 2".
        QByteArray descriptions;
        QDataStream out(&descriptions, QIODevice::WriteOnly);
        // The stream version has to be the one the gallery writes with, or the lists could differ
        // in their bytes while holding the same text.
        out.setVersion(12);
        out << QStringList({"figure 0", "figure 1", "figure 2"});
        // Confirms that the list itself starts with its count before it is compared with the end
        // of the file.
        QVERIFY(descriptions.startsWith(QByteArray::fromHex("00000003")));
        QVERIFY(bytes.endsWith(descriptions));

        KwGallery read;
        read.readHeader(path, false);
        QVERIFY(!read.isLoaded());
        QCOMPARE(read.title(), QStringLiteral("Shapes"));
        // Before loading, the count is 0 even though the file holds three figures. Code that needs
        // the count must load first.
        QCOMPARE(read.figureCount(), 0);
        // Asking for thumbnails loads the gallery as a side effect, which the next check confirms.
        QCOMPARE(read.thumbnails().size(), 3);
        QVERIFY(read.isLoaded());
        QCOMPARE(read.figureCount(), 3);
        QCOMPARE(firstX(read.figure(2)), 300.0);
        QCOMPARE(read.galleryDescription(), QStringLiteral("Shapes description"));
        QCOMPARE(read.description(1), QStringLiteral("figure 1"));
        // An index beyond the figures gives an empty text, not a failure.
        QCOMPARE(read.description(7), QString());
        QCOMPARE(read.thumbnails().first().size(), QSize(100, 100));

        // Written again unchanged, the file is the same byte for byte.
        QVERIFY(read.save());
        // Reading must therefore keep everything that is written, including the styles of the
        // figures and the order of the descriptions.
        QCOMPARE(fileBytes(path), bytes);
    }

    void thumbnailDrawsTheFigure()
    {
        GADFactory registry;
        KwFigure *figure = makeFigure(registry, 0);
        figure->editStyle()->setPen(KwPen(QColor(Qt::black)));
        // 20 points are 2 pixels at the thumbnail's scale.
        figure->editStyle()->setLineThickness(QStringLiteral("20pt"));
        const QImage image = KwGallery::drawnThumbnail(figure);
        KwTest::saveImage(image, QStringLiteral("gallery_thumbnail"));
        // The 500 x 790 frame fills 80 pixels of height (and the pen), centred.
        const QRect ink = KwTest::inkBox(image, QRect(), 255);
        // The scale is 80 / 790, about 0.1 pixel a unit, so the frame is about 51 by 80 pixels and
        // the pen adds 2 in height. Up to 86 leaves room for smoothing, and the middle may be one
        // pixel off 50.
        QVERIFY2(ink.height() >= 80 && ink.height() <= 86 && std::abs(ink.center().x() - 50) <= 1,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    }

    void scanListsProgramGalleriesFirst()
    {
        // The names are written out of order on purpose: the expected titles show that the listing
        // is sorted within each folder.
        writeGallery(factoryDir() + QStringLiteral("/b.gal"), QStringLiteral("Beta"), {1});
        writeGallery(factoryDir() + QStringLiteral("/A.gal"), QStringLiteral("Alpha"), {});
        writeGallery(userDir() + QStringLiteral("/c.gal"), QStringLiteral("Gamma"), {1, 2});
        writeGallery(userDir() + QStringLiteral("/B.gal"), QStringLiteral("Bee"), {});
        // A file with another ending must not be listed.
        writeBytes(userDir() + QStringLiteral("/notes.txt"), "x");

        KwGalleryCollection backslash;
        backslash.scan(factoryDir(), userDir() + QLatin1Char('\\'));
        // A folder without a separator at its end gets a slash, while one that ends in a backslash
        // stays as given.
        QCOMPARE(backslash.factoryFolder(), factoryDir() + QLatin1Char('/'));
        QCOMPARE(backslash.userFolder(), userDir() + QLatin1Char('\\'));

        KwGalleryCollection collection;
        // Without galleries both indices are -1; after a scan that finds some, they become 0.
        QCOMPARE(collection.currentGallery(), -1);
        QCOMPARE(collection.currentFigure(), -1);
        collection.scan(factoryDir(), userDir());
        QCOMPARE(collection.factoryGalleryCount(), 2);
        QCOMPARE(collection.userGalleryCount(), 2);
        QStringList titles;
        for (int i = 0; i < collection.count(); ++i)
            titles << collection.displayTitle(i);
        // Program galleries come first, then the user's with a prefix. An index below
        // factoryGalleryCount is thus a gallery that must not be written.
        QCOMPARE(titles, QStringList({"Alpha", "Beta", "User - Bee", "User - Gamma"}));
        QCOMPARE(collection.displayTitle(4), QString());
        QCOMPARE(collection.currentGallery(), 0);
        QCOMPARE(collection.currentFigure(), 0);
        // Nothing but the headers has been read.
        for (int i = 0; i < collection.count(); ++i)
            QVERIFY(!collection.gallery(i)->isLoaded());

        // The folders are read once in the collection's life.
        writeGallery(userDir() + QStringLiteral("/d.gal"), QStringLiteral("Delta"), {});
        collection.scan(factoryDir(), userDir());
        // The gallery written in between is not found: a second scan on the same collection
        // changes nothing.
        QCOMPARE(collection.count(), 4);

        // A missing folder and an empty folder name are both accepted and give an empty list.
        KwGalleryCollection none;
        none.scan(m_root + QStringLiteral("/missing"), QString());
        QCOMPARE(none.count(), 0);
        QCOMPARE(none.currentGallery(), -1);
    }

    void currentSelection()
    {
        writeGallery(userDir() + QStringLiteral("/a.gal"), QStringLiteral("A"), {1, 2});
        KwGalleryCollection collection;
        collection.scan(factoryDir(), userDir());
        // Not loaded: only a negative figure passes.
        collection.setCurrent(0, 1);
        // The request for figure 1 was refused, because an unloaded gallery counts no figures. The
        // selection stays where the scan had put it.
        QCOMPARE(collection.currentFigure(), 0);
        collection.setCurrent(0, -1);
        QCOMPARE(collection.currentFigure(), -1);
        // Loads the current gallery, after which figure 1 is within range and can be chosen.
        QCOMPARE(collection.currentThumbnails().size(), 2);
        collection.setCurrent(0, 1);
        QCOMPARE(collection.currentFigure(), 1);
        QCOMPARE(collection.currentFigureDescription(), QStringLiteral("figure 1"));
        collection.setCurrent(0, 2);
        collection.setCurrent(3, 0);
        // Figure 2 of two and gallery 3 of one are both out of range. Each call leaves the whole
        // selection as it was, not just the half that was wrong.
        QCOMPARE(collection.currentGallery(), 0);
        QCOMPARE(collection.currentFigure(), 1);
    }

    void addFigureToUnopenedGallery()
    {
        const QString path = userDir() + QStringLiteral("/a.gal");
        writeGallery(path, QStringLiteral("A"), {100});
        KwGalleryCollection collection;
        collection.scan(factoryDir(), userDir());
        KwGallery *gallery = collection.gallery(0);
        QVERIFY(!gallery->isLoaded());

        GADFactory registry;
        // The gallery has to read its file before it appends. Otherwise the save would leave the
        // new figure alone in it and lose the one at 100.
        QVERIFY(collection.addFigureToGallery(makeFigure(registry, 400), 0));
        QVERIFY(gallery->isLoaded());
        QCOMPARE(gallery->figureCount(), 2);
        QCOMPARE(firstX(gallery->figure(0)), 100.0);
        QCOMPARE(firstX(gallery->figure(1)), 400.0);
        QCOMPARE(gallery->description(0), QStringLiteral("figure 0"));
        // The list of descriptions grows along with the figures, with an empty text for the new
        // one.
        QCOMPARE(gallery->description(1), QString());

        // Read from disk by another object: adding a figure also saves the gallery, without a
        // separate call.
        KwGallery reread;
        reread.readHeader(path, false);
        QCOMPARE(reread.thumbnails().size(), 2);
        QCOMPARE(firstX(reread.figure(1)), 400.0);

        // Out of range: the figure stays with the caller.
        KwFigure *kept = makeFigure(registry, 1);
        // On refusal ownership does not change hands. The figure is still listed in the registry
        // that made it, so the caller has to deal with it.
        QVERIFY(!collection.addFigureToGallery(kept, 5));
        QVERIFY(!collection.addFigureToGallery(kept, -1));
        QCOMPARE(registry.indexOf(kept) >= 0, true);
    }

    void movesAndRemovals()
    {
        const QString path = userDir() + QStringLiteral("/a.gal");
        writeGallery(path, QStringLiteral("A"), {1, 2, 3});
        KwGalleryCollection collection;
        collection.scan(factoryDir(), userDir());
        collection.currentThumbnails();
        // Comparing these bytes later shows both that refused moves write nothing and that a move
        // and its reverse cancel out exactly.
        const QByteArray before = fileBytes(path);

        // The first figure up, and the last one down, change and write nothing.
        collection.moveCurrentFigureUp();
        QCOMPARE(collection.currentFigure(), 0);
        collection.setCurrent(0, 2);
        collection.moveCurrentFigureDown();
        QCOMPARE(collection.currentFigure(), 2);
        QCOMPARE(fileBytes(path), before);

        collection.setCurrent(0, 0);
        collection.moveCurrentFigureDown();
        // The selection follows the figure that was moved, so repeated moves carry the same figure
        // along.
        QCOMPARE(collection.currentFigure(), 1);
        KwGallery *gallery = collection.gallery(0);
        // A move leaves the gallery unloaded. Its figures have to be loaded again before their
        // order can be looked at, as the next line does.
        QVERIFY(!gallery->isLoaded());
        QCOMPARE(gallery->thumbnails().size(), 3);
        QCOMPARE(firstX(gallery->figure(0)), 2.0);
        QCOMPARE(firstX(gallery->figure(1)), 1.0);
        // The description travels with its figure: the one at x 1 was "figure 0" and keeps that
        // text at index 1.
        QCOMPARE(gallery->description(1), QStringLiteral("figure 0"));
        // Works from the gallery loaded again just above, since a move needs loaded figures.
        collection.moveCurrentFigureUp();
        QCOMPARE(collection.currentFigure(), 0);
        QCOMPARE(fileBytes(path), before);
        // A move on a gallery not loaded does nothing.
        QVERIFY(!gallery->isLoaded());
        gallery->moveFigureDown(0);
        QCOMPARE(fileBytes(path), before);
        // Loads again to see that the refused move left the order alone.
        collection.currentThumbnails();
        QCOMPARE(firstX(gallery->figure(0)), 1.0);

        collection.currentThumbnails();
        collection.setCurrent(0, 2);
        collection.removeCurrentFigure();
        // Removing the last of three moves the selection to the new last figure, index 1.
        QCOMPARE(collection.currentFigure(), 1);
        QCOMPARE(gallery->thumbnails().size(), 2);
        collection.setCurrent(0, 0);
        collection.removeCurrentFigure();
        // Removing index 0 of two keeps the selection at 0, where the remaining figure now is.
        // After that one goes too, there is nothing to select and the index is -1.
        QCOMPARE(collection.currentFigure(), 0);
        collection.removeCurrentFigure();
        QCOMPARE(collection.currentFigure(), -1);
        KwGallery reread;
        reread.readHeader(path, false);
        reread.load();
        // Removing every figure leaves a readable gallery with its title; the file itself is not
        // deleted.
        QCOMPARE(reread.figureCount(), 0);
        QCOMPARE(reread.title(), QStringLiteral("A"));
    }

    void titlesAndDescriptionsAreWritten()
    {
        const QString path = userDir() + QStringLiteral("/a.gal");
        writeGallery(path, QStringLiteral("A"), {1, 2});
        KwGalleryCollection collection;
        collection.scan(factoryDir(), userDir());
        // Edits of a gallery not read yet survive the read its save needs.
        collection.setGalleryTitle(0, QStringLiteral("Renamed"));
        collection.setCurrentGalleryDescription(QStringLiteral("new words"));
        // The gallery is still unloaded here, so the save has to read the figures first. That read
        // must not put the old title and description back over the edits.
        collection.saveCurrentGallery();
        KwGallery reread;
        reread.readHeader(path, false);
        QCOMPARE(reread.title(), QStringLiteral("Renamed"));
        reread.load();
        QCOMPARE(reread.galleryDescription(), QStringLiteral("new words"));
        // Had the save skipped reading the file, the figures would be lost and this count would be
        // 0.
        QCOMPARE(reread.figureCount(), 2);
        QCOMPARE(reread.description(1), QStringLiteral("figure 1"));
    }

    void createGallery()
    {
        KwGalleryCollection collection;
        collection.scan(factoryDir(), userDir());
        QCOMPARE(collection.userGalleryCount(), 0);
        // Returns the index of the new gallery in the list, or -1 when none was made.
        const int index = collection.createGallery(QStringLiteral("Shapes"));
        QCOMPARE(index, 0);
        QCOMPARE(collection.lastCreatedGallery(), 0);
        QCOMPARE(collection.userGalleryCount(), 1);
        // Creating a gallery does not select it; callers that want it current have to set it
        // themselves.
        QCOMPARE(collection.currentGallery(), -1);
        const QString path = userDir() + QStringLiteral("/Shapes.gal");
        QVERIFY(QFile::exists(path));
        KwGallery reread;
        reread.readHeader(path, false);
        reread.load();
        QCOMPARE(reread.title(), QStringLiteral("Shapes"));
        QCOMPARE(reread.figureCount(), 0);
        QCOMPARE(collection.displayTitle(0), QStringLiteral("User - Shapes"));

        // An existing gallery is never written over.
        GADFactory registry;
        // Gives the file some content, so that writing an empty gallery over it would change the
        // bytes compared below.
        collection.addFigureToGallery(makeFigure(registry, 5), 0);
        const QByteArray stored = fileBytes(path);
        QCOMPARE(collection.createGallery(QStringLiteral("Shapes")), -1);
        QCOMPARE(fileBytes(path), stored);
        QCOMPARE(collection.count(), 1);
        // The refusal of the existing title is reported once, and the successful calls before it
        // raised no message.
        QCOMPARE(m_dialogs.messages.size(), 1);

        // An empty title is allowed and gives a file named just ".gal".
        QCOMPARE(collection.createGallery(QString()), 1);
        QVERIFY(QFile::exists(userDir() + QStringLiteral("/.gal")));
        // Both are found again at the next start.
        KwGalleryCollection next;
        // On Unix a name that starts with a dot is hidden, so the scan has to list hidden files to
        // find this one.
        next.scan(factoryDir(), userDir());
        QCOMPARE(next.userGalleryCount(), 2);
        QCOMPARE(next.displayTitle(0), QStringLiteral("User - "));
        QCOMPARE(next.displayTitle(1), QStringLiteral("User - Shapes"));
    }

    void createGalleryRefusesPaths_data()
    {
        // Every title here would leave the user folder or is no portable file name. A title is
        // used as a file name, so it has to be refused before a path is made from it.
        QTest::addColumn<QString>("title");
        // If it were let through, the file would land in m_root as escape.gal, which the test
        // looks for.
        QTest::newRow("parent") << "../escape";
        QTest::newRow("dots") << "..";
        QTest::newRow("slash") << "sub/name";
        QTest::newRow("backslash") << "sub\\name";
        QTest::newRow("absolute") << "/tmp/x";
        QTest::newRow("drive") << "C:name";
        QTest::newRow("control") << "a\nb";
        QTest::newRow("wildcard") << "a*b";
    }
    void createGalleryRefusesPaths()
    {
        QFETCH(QString, title);
        KwGalleryCollection collection;
        collection.scan(factoryDir(), userDir());
        QCOMPARE(collection.createGallery(title), -1);
        QCOMPARE(collection.count(), 0);
        QCOMPARE(collection.userGalleryCount(), 0);
        // Exactly one message for each refused title, so a refusal is neither silent nor reported
        // twice.
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY(!QFile::exists(m_root + QStringLiteral("/escape.gal")));
        // Hidden files are included, because a name cut down to ".gal" would otherwise go unseen.
        // A folder that does not exist also counts as empty.
        QVERIFY(QDir(userDir()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void programGalleryIsNeverWritten()
    {
        const QString path = factoryDir() + QStringLiteral("/p.gal");
        writeGallery(path, QStringLiteral("P"), {1, 2});
        const QByteArray before = fileBytes(path);
        KwGalleryCollection collection;
        collection.scan(factoryDir(), userDir());
        // Loaded first, so that the edits below are stopped by the gallery belonging to the
        // program and not merely by its missing figures.
        collection.currentThumbnails();
        collection.setCurrentFigureDescription(QStringLiteral("changed"));
        collection.setGalleryTitle(0, QStringLiteral("changed"));
        collection.saveCurrentGallery();
        collection.moveCurrentFigureDown();
        collection.removeCurrentFigure();
        QCOMPARE(fileBytes(path), before);
        // Edits of a program gallery are dropped without a word, unlike a write that fails.
        QVERIFY(m_dialogs.messages.isEmpty());
    }

    void failedWriteIsReported()
    {
        // The folder cannot be made: a file stands where it should be.
        writeBytes(m_root + QStringLiteral("/blocker"), "x");
        KwGallery gallery;
        gallery.setFileName(m_root + QStringLiteral("/blocker/a.gal"));
        QVERIFY(!gallery.save());
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY(m_dialogs.messages.first().startsWith(QStringLiteral("Gallery|Cannot write gallery")));

        KwGalleryCollection collection;
        collection.scan(factoryDir(), m_root + QStringLiteral("/blocker"));
        QCOMPARE(collection.createGallery(QStringLiteral("x")), -1);
        // A gallery whose file could not be written must not stay in the list.
        QCOMPARE(collection.count(), 0);
    }

    void figureCopy()
    {
        writeGallery(userDir() + QStringLiteral("/a.gal"), QStringLiteral("A"), {100, 200});
        KwFigureVector list;
        GADFactory registry;
        // Copies are made by the factory of the list given to the collection, which is why the
        // empty figure is later found in this registry.
        list.setFactory(&registry);
        KwGalleryCollection collection(&list);
        collection.scan(factoryDir(), userDir());
        KwTestFigure page;
        auto *context = reinterpret_cast<KwFigurePage *>(&page);

        // Not loaded yet, or out of range: an empty gallery figure.
        KwFigure *empty = collection.figureCopy(0, 1, context);
        // The copy is never null, even for a gallery not loaded or an index out of range; callers
        // get an empty gallery figure to work with.
        QVERIFY(empty);
        QCOMPARE(empty->type(), KwGallery::figureType);
        QCOMPARE(firstX(empty), 0.0);
        QCOMPARE(empty->page(), context);
        QCOMPARE(registry.indexOf(empty) >= 0, true);
        // The page may be null too.
        QCOMPARE(firstX(collection.figureCopy(7, 0, nullptr)), 0.0);

        collection.currentThumbnails();
        collection.setCurrent(0, 1);
        KwFigure *copy = collection.currentFigureCopy(context);
        QCOMPARE(firstX(copy), 200.0);
        // A figure of its own, so that changing it on a page leaves the gallery's figure as it
        // was.
        QVERIFY(copy != collection.gallery(0)->figure(1));
        QVERIFY(!copy->copySource());
        QCOMPARE(copy->page(), context);
    }

    void oldLayoutRead()
    {
        // "KwD4", version 2, title, one figure (an ignored value and an empty version-4
        // record), description, an ignored 16-bit value, one figure description.
        const QByteArray bytes = legacyString("KwD4") + rawLittle(2, 2) + legacyString("Old shapes")
            + rawLittle(1, 4) + rawLittle(77, 4) + rawLittle(0, 2) + legacyString("from before")
            + rawLittle(9, 2) + legacyString("a square");
        // Written to the program folder and read with true as the second argument, the way a
        // shipped gallery of the old layout is met.
        const QString path = factoryDir() + QStringLiteral("/old.gal");
        writeBytes(path, bytes);
        KwGallery gallery;
        gallery.readHeader(path, true);
        QCOMPARE(gallery.title(), QStringLiteral("Old shapes"));
        gallery.load();
        // Ignored values and an empty record are part of the layout, so they must not mark the
        // gallery as damaged.
        QVERIFY(!gallery.isDamaged());
        QCOMPARE(gallery.figureCount(), 1);
        QCOMPARE(gallery.galleryDescription(), QStringLiteral("from before"));
        QCOMPARE(gallery.description(0), QStringLiteral("a square"));

        // Version 1 yields no figures but keeps its title.
        QByteArray early = bytes;
        // The tag takes five bytes, its length and four letters, so index 5 is the low byte of the
        // version: 2 becomes 1.
        early[5] = 1;
        writeBytes(path, early);
        KwGallery empty;
        empty.readHeader(path, true);
        empty.load();
        // A version without readable figures still counts as loaded, so it is not read again and
        // again.
        QVERIFY(empty.isLoaded());
        QCOMPARE(empty.figureCount(), 0);
        QCOMPARE(empty.title(), QStringLiteral("Old shapes"));
    }

    // Files that yield no figures. One that holds bytes it cannot read (a damaged tag, an
    // earlier version) is not written over when a figure is added; an empty one is.
    void otherFilesYieldNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("title");
        // True when the bytes must survive an attempt to add a figure. The test also expects
        // isDamaged to have this value.
        QTest::addColumn<bool>("kept");
        QTest::newRow("other tag") << QByteArray("PNG and more bytes") << QString() << true;
        QTest::newRow("empty file") << QByteArray() << QString() << false;
        QByteArray early;
        QDataStream out(&early, QIODevice::WriteOnly);
        out.setVersion(12);
        out << QStringLiteral("KwD5") << qint16(2) << QStringLiteral("Early");
        // The tag is valid and the title readable, so the title is kept although the figures are
        // not read.
        QTest::newRow("version 2") << early << QStringLiteral("Early") << true;
        // Uses the sandbox folder, since m_root has not yet been set for this test when its data
        // is made.
        const QString whole = KwTest::sandboxPath() + QStringLiteral("/whole/whole.gal");
        writeGallery(whole, QStringLiteral("Whole"), {1, 2});
        QByteArray tagHit = fileBytes(whole);
        // Bytes 0 to 3 are the tag's length and 4 and 5 its first character, high byte first.
        // Index 5 therefore turns the K into an X.
        tagHit[5] = 'X';
        QTest::newRow("damaged tag") << tagHit << QString() << true;
    }
    void otherFilesYieldNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, title);
        QFETCH(bool, kept);
        const QString path = userDir() + QStringLiteral("/x.gal");
        writeBytes(path, bytes);
        KwGallery gallery;
        gallery.readHeader(path, false);
        gallery.load();
        QVERIFY(gallery.isLoaded());
        QCOMPARE(gallery.isDamaged(), kept);
        QCOMPARE(gallery.figureCount(), 0);
        QCOMPARE(gallery.title(), title);
        GADFactory registry;
        // Adding succeeds only where nothing would be lost, and success writes the file at once,
        // as the next comparison shows.
        QCOMPARE(gallery.addFigure(makeFigure(registry, 3)), !kept);
        QCOMPARE(fileBytes(path) == bytes, kept);

        KwGallery missing;
        missing.readHeader(userDir() + QStringLiteral("/none.gal"), false);
        missing.load();
        // A missing file stays unloaded, whereas an empty one counts as loaded. The two must not
        // be confused, since only the second was actually read.
        QVERIFY(!missing.isLoaded());
        QCOMPARE(missing.title(), QString());
    }

    void damagedFileIsKept_data()
    {
        // A positive value keeps that many bytes from the start, a negative one drops that many
        // from the end, and 0 leaves the length alone.
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("countAt");
        QTest::newRow("cut inside a figure") << 60 << -1;
        // The last description, "figure 1", ends the file in 16-bit characters, so dropping 6
        // bytes takes its last three letters.
        QTest::newRow("cut in the descriptions") << -6 << -1;
        QTest::newRow("absurd figure count") << 0 << 26;
    }
    void damagedFileIsKept()
    {
        QFETCH(int, cut);
        QFETCH(int, countAt);
        const QString path = userDir() + QStringLiteral("/a.gal");
        writeGallery(path, QStringLiteral("A"), {1, 2});
        QByteArray bytes = fileBytes(path);
        if (cut > 0)
            bytes = bytes.left(cut);
        else if (cut < 0)
            bytes.chop(-cut);
        // A negative position leaves the bytes alone; the two cut rows use that.
        if (countAt >= 0)
            bytes.replace(countAt, 4, QByteArray::fromHex("7fffffff"));
        writeBytes(path, bytes);

        KwGalleryCollection collection;
        collection.scan(factoryDir(), userDir());
        collection.currentThumbnails();
        KwGallery *gallery = collection.gallery(0);
        QVERIFY(gallery->isLoaded());
        // Loaded and damaged at once: reading was tried and is over, but what it yielded must not
        // replace the file.
        QVERIFY(gallery->isDamaged());
        GADFactory registry;
        QVERIFY(!collection.addFigureToGallery(makeFigure(registry, 9), 0));
        collection.setCurrentGalleryDescription(QStringLiteral("x"));
        // The save is refused although the description was changed, because writing would lose
        // what could not be read.
        collection.saveCurrentGallery();
        QCOMPARE(fileBytes(path), bytes);
        QVERIFY(!m_dialogs.messages.isEmpty());
    }

    // Seeded: damaged copies of a real gallery never crash the reader and never read
    // more figures than were written.
    void readerFuzz()
    {
        const QString path = userDir() + QStringLiteral("/a.gal");
        writeGallery(path, QStringLiteral("Fuzz"), {1, 2, 3});
        const QByteArray original = fileBytes(path);
        // A fixed seed gives the same damage on every run, so the round number in a failure is
        // enough to find its bytes again. Adding or removing a call to random shifts all the
        // rounds after it.
        QRandomGenerator random(20261215);
        // The readers log every refusal; thousands of lines say nothing here.
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &) {});
        for (int round = 0; round < 1500; ++round) {
            QByteArray bytes = original;
            // Kind 0 cuts the file short, kind 1 overwrites bytes, and kind 2 overwrites bytes and
            // then adds some at the end.
            const int kind = random.bounded(3);
            if (kind == 0) {
                // The upper bound is exclusive, so the extra 1 lets the whole length be drawn as
                // well as 0, an empty file.
                bytes.truncate(random.bounded(bytes.size() + 1));
            } else {
                // One to eight bytes; a position may be hit twice, or get the value it already
                // had.
                const int flips = 1 + random.bounded(8);
                for (int i = 0; i < flips; ++i)
                    bytes[random.bounded(bytes.size())] = char(random.bounded(256));
                // Adds 0 to 63 bytes of one value, to see how the reader treats data after the
                // last description.
                if (kind == 2)
                    bytes += QByteArray(random.bounded(64), char(random.bounded(256)));
            }
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            QDataStream stream(&buffer);
            KwGallery gallery;
            // Reads from memory without a file name, so the rounds touch no disk.
            gallery.readFrom(stream);
            // Each figure record takes bytes of the file.
            if (gallery.figureCount() > bytes.size() / 8) {
                // Put back before the failure is raised, because QFAIL returns from the function
                // and the muted handler would also swallow the messages of later tests.
                qInstallMessageHandler(previous);
                QFAIL(qPrintable(QStringLiteral("round %1 read %2 figures").arg(round).arg(gallery.figureCount())));
            }
        }
        qInstallMessageHandler(previous);
    }
};

KW_TEST_MAIN(TstGallery)
#include "tst_gallery.moc"
