/*
 * Exercises a graphic collection through the test graphic: writing and reading documents,
 * selection and deletion, stored settings, image matching, export, and the forwarding of input and
 * painting. Most document tests fill a collection with three known graphics, turn it into bytes
 * with documentBytes, perhaps damage those bytes, and hand them to a second collection with
 * readBytes. The resolution and the settings are shared by the whole process, so init resets them
 * before each test function or data row.
 */
#include "foundation/image/kwimageid.h"
#include "foundation/seams/kwdialogs.h"
#include "shell/graphics/kwgraphicbase.h"
#include "shell/graphics/kwgraphiccollection.h"
#include "foundation/units/kwdisplaymetrics.h"
#include "kwtest.h"
#include "tst_graphicbase_graphic.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>
#include <QtCore/QUuid>
#include <QtCore/QtEndian>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QScrollArea>

namespace {
// Stands in for the real dialogs: it answers Ok at once and keeps the text, so a test neither
// blocks nor loses count of the messages. It must be taken out with setInstance(nullptr) before it
// goes out of scope.
struct RecordingDialogs : KwDialogs
{
    QStringList texts;
    int message(QWidget *, Icon, const QString &, const QString &text, int, int) override
    {
        texts.append(text);
        return QMessageBox::Ok;
    }
};

KwTestGraphic *addTestGraphic(KwTestCollection &collection, const QString &text, const QColor &colour)
{
    // The cast holds because KwTestCollection::createGraphic makes nothing but KwTestGraphic
    // objects.
    auto *graphic = static_cast<KwTestGraphic *>(collection.createGraphic(QStringLiteral("Owner ") + text,
                                                                          QStringLiteral("user")));
    graphic->text = text;
    graphic->count = text.size();
    graphic->colour = colour;
    graphic->setTags(QStringLiteral("tag ") + text);
    graphic->setMeta(QStringLiteral("meta ") + text);
    // One graphic of the three has empty permissions, so a round trip covers both an empty and a
    // filled value.
    graphic->setPermissions(text == QLatin1String("two") ? QString() : QStringLiteral("public"));
    // The time is fixed, not the current one, and follows the text length: "one" gives
    // 1600000003000 ms and "three" 1600000005000 ms.
    graphic->setCreated(QDateTime::fromMSecsSinceEpoch(1600000000000LL + text.size() * 1000, Qt::UTC));
    // Marked by hand, because writing the public fields above does not go through any setter that
    // could note a change.
    graphic->setModified(true);
    collection.addGraphic(graphic);
    return graphic;
}

void fillThree(KwTestCollection &collection)
{
    addTestGraphic(collection, QStringLiteral("one"), Qt::red);
    addTestGraphic(collection, QStringLiteral("two"), Qt::green);
    addTestGraphic(collection, QStringLiteral("three"), Qt::blue);
}

QByteArray documentBytes(KwTestCollection &collection, bool verbose)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The stream version is pinned to the same value as in readBytes. The encoding of some Qt
    // types depends on it, so the two must change together.
    stream.setVersion(QDataStream::Qt_5_15);
    collection.writeDocument(stream, verbose);
    return bytes;
}

bool readBytes(KwTestCollection &collection, const QByteArray &bytes)
{
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_15);
    return collection.readDocument(stream);
}
} // namespace

class TstGraphicCollection : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // paintsCurrentPage leaves currentDpi at the value of the screen, and selectFromImage
        // renders at 96, so the value is put back to keep tests independent of their order.
        currentDpi = 96;
        // baseDocSettings stores values in this group, which a collection made by a later test
        // would otherwise pick up.
        QSettings().remove(QStringLiteral("BaseDoc"));
    }

    void documentOfThreeRoundTrips_data()
    {
        QTest::addColumn<bool>("verbose");
        QTest::newRow("compact") << false;
        QTest::newRow("verbose") << true;
    }

    void documentOfThreeRoundTrips()
    {
        QFETCH(bool, verbose);
        KwTestCollection source;
        fillThree(source);
        // Index 1 is neither the first graphic nor the last one added, which is current after
        // filling. Finding 1 in the target therefore shows that the index came from the document.
        source.setCurrentIndex(1);
        const QByteArray bytes = documentBytes(source, verbose);

        KwTestCollection target;
        // The spy has to be in place before reading, since the selection signal is sent during the
        // read.
        QSignalSpy selection(&target, &KwGraphicCollection::updateSelection);
        QVERIFY(readBytes(target, bytes));
        QVERIFY(selection.count() >= 1);
        QCOMPARE(target.count(), 3);
        QCOMPARE(target.currentIndex(), 1);
        for (int i = 0; i < 3; ++i) {
            auto *a = static_cast<KwTestGraphic *>(source.graphicAt(i));
            auto *b = static_cast<KwTestGraphic *>(target.graphicAt(i));
            QCOMPARE(b->id(), a->id());
            QCOMPARE(b->tags(), a->tags());
            QCOMPARE(b->owner(), a->owner());
            QCOMPARE(b->permissions(), a->permissions());
            QCOMPARE(b->created(), a->created());
            QCOMPARE(b->meta(), a->meta());
            QCOMPARE(b->text, a->text);
            QCOMPARE(b->count, a->count);
            QCOMPARE(b->colour, a->colour);
            // The source graphics have the user name "user", but it is not part of the document
            // and comes back empty.
            QCOMPARE(b->username(), QString());
            // A graphic made by reading must point back to the collection that read it, not to the
            // source.
            QCOMPARE(b->collection(), &target);
        }
        // Written again, the document is the same bytes.
        QCOMPARE(documentBytes(target, verbose), bytes);
    }

    void storedIndexOutOfRange_data()
    {
        QTest::addColumn<qint32>("stored");
        QTest::addColumn<int>("expected");
        // With three graphics the valid indexes are 0 to 2. Both 7 and -1 fall back to 0, while 2
        // is the highest value kept as stored.
        QTest::newRow("beyond") << qint32(7) << 0;
        QTest::newRow("negative") << qint32(-1) << 0;
        QTest::newRow("last") << qint32(2) << 2;
    }

    void storedIndexOutOfRange()
    {
        QFETCH(qint32, stored);
        QFETCH(int, expected);
        KwTestCollection source;
        fillThree(source);
        QByteArray bytes = documentBytes(source, false);
        // The current index is the last thing in the document, a 4-byte integer. It is cut off and
        // another value appended, leaving the graphics untouched.
        bytes.chop(4);
        QDataStream tail(&bytes, QIODevice::Append);
        tail << stored;
        KwTestCollection target;
        QVERIFY(readBytes(target, bytes));
        QCOMPARE(target.currentIndex(), expected);
    }

    void damagedDocumentRefused_data()
    {
        QTest::addColumn<int>("damage");
        QTest::newRow("truncated") << 0;
        QTest::newRow("absurd count") << 1;
        QTest::newRow("absurd text length") << 2;
    }

    void damagedDocumentRefused()
    {
        QFETCH(int, damage);
        KwTestCollection source;
        fillThree(source);
        QByteArray bytes = documentBytes(source, false);
        // Tag: 4-byte length + "Collection"; then the count; then the first id's length.
        const int countAt = 4 + 10;
        // The count starts at byte 14 and the first id's length at byte 18. Overwriting either
        // with a huge value leaves the rest intact, so the reader has to refuse on the number
        // itself or on running out of data.
        if (damage == 0)
            bytes.truncate(bytes.size() / 2);
        else if (damage == 1)
            qToBigEndian<qint32>(0x7fffffff, bytes.data() + countAt);
        else
            qToBigEndian<qint32>(0x40000000, bytes.data() + countAt + 4);

        // The reading collection already holds a graphic, so the test can see that a refused
        // document replaces nothing.
        KwTestCollection open;
        auto *kept = addTestGraphic(open, QStringLiteral("kept"), Qt::black);
        RecordingDialogs dialogs;
        KwDialogs::setInstance(&dialogs);
        const bool read = readBytes(open, bytes);
        // Taken out before the first check, because a failing QVERIFY returns from the function
        // and would leave the pointer to a destroyed local object installed.
        KwDialogs::setInstance(nullptr);
        QVERIFY(!read);
        // The collection only refuses; its caller tells the user once, the kept
        // document back on screen.
        QCOMPARE(dialogs.texts.size(), 0);
        QCOMPARE(open.count(), 1);
        QCOMPARE(open.currentGraphic(), kept);
        QCOMPARE(kept->text, QStringLiteral("kept"));
    }

    void mutatedDocumentsRefusedOrRead()
    {
        KwTestCollection source;
        fillThree(source);
        const QByteArray original = documentBytes(source, false);
        RecordingDialogs dialogs;
        KwDialogs::setInstance(&dialogs);
        // A fixed seed makes the same 400 documents on every run, so a failure can be repeated.
        QRandomGenerator random(8);
        int refused = 0;
        for (int round = 0; round < 400; ++round) {
            QByteArray bytes = original;
            // bounded(4) gives 0 to 3, so one to four bytes are overwritten. A byte may be hit
            // twice or receive the value it already had.
            const int flips = 1 + random.bounded(4);
            for (int i = 0; i < flips; ++i)
                bytes[random.bounded(bytes.size())] = char(random.bounded(256));
            // Every fifth round, 80 of the 400, is also shortened. bounded(size) stays below the
            // size, so at least one byte goes, and possibly the whole document.
            if (round % 5 == 0)
                bytes.truncate(random.bounded(bytes.size()));
            KwTestCollection target;
            auto *kept = addTestGraphic(target, QStringLiteral("kept"), Qt::black);
            // Damage can leave a readable document, for instance when it changes a letter of a
            // text, so both outcomes are allowed. After a successful read "kept" must be gone:
            // three graphics added to it would make four. After a refusal it must be the one
            // graphic left.
            if (readBytes(target, bytes)) {
                QVERIFY(target.count() <= 3);
                QVERIFY(target.count() == 0 || target.currentGraphic());
            } else {
                ++refused;
                QCOMPARE(target.count(), 1);
                QCOMPARE(target.currentGraphic(), kept);
            }
        }
        KwDialogs::setInstance(nullptr);
        // Without this the loop would also pass if the reader accepted every damaged document.
        QVERIFY(refused > 0);
    }

    void foreignTagIgnored()
    {
        QByteArray bytes;
        {
            // The inner scope ends the stream before the bytes are read. The tag has the same form
            // as a collection's own, a length and a text, but differs in both.
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            stream << QByteArray("KwDrawCollection") << qint32(0);
        }
        KwTestCollection collection;
        addTestGraphic(collection, QStringLiteral("kept"), Qt::black);
        QVERIFY(!readBytes(collection, bytes));
        QCOMPARE(collection.count(), 1);
        QCOMPARE(collection.currentIndex(), 0);
    }

    void baseDocSettings_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("resolution");
        QTest::addColumn<int>("cropMargin");
        // The expected margins fit resolution / 15 + 1 in whole numbers: 300 gives 21, 36 gives 3
        // and 1200 gives 81.
        QTest::newRow("default") << QVariant() << 300 << 21;
        QTest::newRow("too low") << QVariant(20) << 36 << 3;
        QTest::newRow("too high") << QVariant(5000) << 1200 << 81;
        // Qt converts a text without a number to 0, so this row ends at the same lower bound of 36
        // as the row with 20.
        QTest::newRow("not a number") << QVariant(QStringLiteral("high")) << 36 << 3;
    }

    void baseDocSettings()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, resolution);
        QFETCH(int, cropMargin);
        // An invalid variant stands for a missing key, so nothing is stored in the "default" row.
        // The value has to be written before the collection is made, as no separate load call
        // follows.
        if (stored.isValid())
            QSettings().setValue(QStringLiteral("BaseDoc/copyResolution"), stored);
        KwTestCollection collection;
        QCOMPARE(collection.copyResolution(), resolution);
        QCOMPARE(collection.cropMargin(), cropMargin);
        // Stays at 300 in every row, which shows that the stored copy resolution does not leak
        // into the export resolution.
        QCOMPARE(collection.exportResolution(), 300);
        QVERIFY(collection.transparentPNG());

        collection.setViewScale(1.25);
        collection.setInterviewed(true);
        collection.saveBaseDocSettings();
        // A second QSettings object in the same process sees the saved values at once, so no sync
        // is needed.
        QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("BaseDoc/cropMargin")).toInt(), cropMargin);
        QCOMPARE(settings.value(QStringLiteral("BaseDoc/viewZoom")).toDouble(), 1.25);
        QCOMPARE(settings.value(QStringLiteral("BaseDoc/interviewed")).toBool(), true);
    }

    void selectionAndDeletion()
    {
        KwTestCollection collection;
        fillThree(collection);
        // Each added graphic becomes the current one, so after three the index is 2.
        QCOMPARE(collection.currentIndex(), 2);
        QSignalSpy selection(&collection, &KwGraphicCollection::updateSelection);
        collection.setCurrentIndex(9);
        QCOMPARE(collection.currentIndex(), 2);
        // The index out of range is ignored, yet the selection signal is still sent once.
        // Listeners must cope with a signal that brings no change.
        QCOMPARE(selection.count(), 1);

        // Deleting the graphic after the current one keeps the index.
        collection.setCurrentIndex(0);
        // A QPointer turns null when its object is destroyed, which is how the end of the test
        // tells that the graphics were really freed.
        QPointer<KwGraphicBase> last = collection.graphicAt(2);
        collection.deleteWidget(last);
        QCOMPARE(collection.currentIndex(), 0);
        // Deleting the current first graphic makes the next one current, never -1.
        QPointer<KwGraphicBase> first = collection.graphicAt(0);
        KwGraphicBase *second = collection.graphicAt(1);
        collection.deleteWidget(first);
        QCOMPARE(collection.currentIndex(), 0);
        QCOMPARE(collection.currentGraphic(), second);
        collection.deleteWidget(second);
        // Only an empty collection has the index -1.
        QCOMPARE(collection.currentIndex(), -1);
        // No event loop is running here, so pending deferred deletes have to be delivered by hand
        // before the pointers are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(last.isNull());
        QVERIFY(first.isNull());
        collection.deleteWidget(nullptr);
        QCOMPARE(collection.count(), 0);
    }

    void deleteAllGraphics()
    {
        KwTestCollection collection;
        fillThree(collection);
        collection.setCurrentIndex(1);
        // The pointers are copied out first, because the collection's own list is emptied by the
        // call under test.
        QList<QPointer<KwGraphicBase>> graphics;
        for (KwGraphicBase *graphic : collection.graphics())
            graphics << graphic;
        collection.deleteAllGraphics();
        // Freed at once, not left to the event loop.
        for (const QPointer<KwGraphicBase> &graphic : qAsConst(graphics))
            QVERIFY(graphic.isNull());
        QCOMPARE(collection.count(), 0);
        QCOMPARE(collection.currentIndex(), -1);
        QVERIFY(!collection.currentGraphic());
        // A second call on the empty collection must be harmless, and the next graphic added must
        // become current at index 0.
        collection.deleteAllGraphics();
        QCOMPARE(collection.count(), 0);
        addTestGraphic(collection, QStringLiteral("again"), Qt::red);
        QCOMPARE(collection.currentIndex(), 0);
    }

    void scrollAreaReference()
    {
        KwTestCollection collection;
        QVERIFY(!collection.scrollArea());
        auto *area = new QScrollArea;
        collection.setScrollArea(area);
        QCOMPARE(collection.scrollArea(), area);
        // The area is destroyed behind the collection's back. The collection must then report
        // none, not a dangling pointer.
        delete area;
        QVERIFY(!collection.scrollArea());
    }

    void modifiedFlags()
    {
        KwTestCollection collection;
        fillThree(collection);
        QVERIFY(collection.isModified());
        collection.setModified(false);
        QVERIFY(!collection.isModified());
        // One modified graphic is enough to make the whole collection count as modified.
        collection.graphicAt(1)->setModified(true);
        QVERIFY(collection.isModified());
    }

    void selectFromImage()
    {
        KwTestCollection collection;
        fillThree(collection);
        collection.setCurrentIndex(0);
        collection.setModified(false);
        // A pasted copy of graphic 2, as the clipboard path cuts it.
        KwGraphicBase *green = collection.graphicAt(1);
        QImage pasted = green->render(96, 5, false, true, false, 1).copy(green->lastRenderRect());
        QVERIFY(collection.selectFromImage(&pasted));
        QCOMPARE(collection.currentIndex(), 1);

        // Some other picture: the closest graphic wins (no 30 x 30 picture reaches the limit).
        QImage reddish(40, 40, QImage::Format_ARGB32_Premultiplied);
        reddish.fill(QColor(Qt::transparent));
        // The unnamed QPainter ends with this statement, so the drawing is finished before the
        // image is read. The picture was never rendered by a graphic, so it can be matched by its
        // look alone: near red, hence graphic 0.
        QPainter(&reddish).fillRect(8, 8, 24, 24, QColor(230, 10, 10));
        QVERIFY(collection.selectFromImage(&reddish));
        QCOMPARE(collection.currentIndex(), 0);
        QVERIFY(!collection.selectFromImage(nullptr));
        KwTestCollection empty;
        // A copy is passed, as selectFromImage takes a pointer to an image that is not const.
        QImage any = pasted;
        QVERIFY(!empty.selectFromImage(&any));
        QCOMPARE(empty.currentIndex(), -1);
    }

    void exports()
    {
        KwTestCollection collection;
        // An empty collection has nothing to export: the file export reports false, the rendering
        // is a null image, and the current record has -1 for product and creation time.
        QVERIFY(!collection.exportImage(QStringLiteral("x.png"), QString(), true, true, 1));
        QVERIFY(collection.renderCurrentWithID(300, true, true, false, 0).isNull());
        QCOMPARE(collection.currentRecord().product, -1);
        QCOMPARE(collection.currentRecord().created, -1);
        addTestGraphic(collection, QStringLiteral("one"), Qt::red);
        QVERIFY(!collection.exportImage(QString(), QString(), true, true, 1));
        const QString png = KwTest::sandboxPath() + QStringLiteral("/export.png");
        QVERIFY(collection.exportImage(png, QString(), true, true, 1));
        const QImage written(png);
        // Close-cropped: smaller than the 392 x 392 rendering, the identifier in its border.
        QVERIFY(written.width() < 392 && written.height() < 392);
        // A null image has width and height 0 and would pass the size check above, so a failed
        // load shows up only here.
        QVERIFY(!written.isNull());
        // The identifier is decoded from the file read back from disk, so it has to survive both
        // the cropping and the saving.
        QCOMPARE(decodeImageID(written).id(), QUuid(collection.currentGraphic()->id()));
        const QString svg = KwTest::sandboxPath() + QStringLiteral("/export.svg");
        QVERIFY(collection.exportSvg(svg));
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("<title>Norvane</title>"));
        QVERIFY(text.contains("viewBox=\"0 0 100 100\""));
    }

    void inputGoesToCurrentGraphic()
    {
        KwTestCollection collection;
        collection.resize(200, 200);
        // With no graphic there is nobody to pass the click to, and it must simply be dropped.
        QTest::mouseClick(&collection, Qt::LeftButton);
        auto *first = addTestGraphic(collection, QStringLiteral("one"), Qt::red);
        auto *second = addTestGraphic(collection, QStringLiteral("two"), Qt::green);
        collection.setCurrentIndex(0);
        // The events are sent to the collection, not to the graphic, so the counters rise only if
        // it passes them on. The second graphic was added last, and selecting index 0 must keep
        // the click away from it.
        QTest::mouseClick(&collection, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        QTest::keyClick(&collection, Qt::Key_A);
        QCOMPARE(first->presses, 1);
        QCOMPARE(first->keys, 1);
        QCOMPARE(second->presses, 0);
    }

    void paintsCurrentPage()
    {
        KwTestCollection collection;
        // The widget has the size of the page, so page and widget coordinates agree. The square
        // covers 25 to 74 both ways: (50, 50) lies inside it and (5, 5) on the white page.
        collection.resize(100, 100);
        addTestGraphic(collection, QStringLiteral("one"), Qt::red);
        const QImage shot = collection.grab().toImage();
        QCOMPARE(shot.pixelColor(50, 50), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(5, 5), QColor(Qt::white));
        // Painting sets the shared resolution from the widget. The ratio follows from it: 1 at 96
        // dpi, 0.8 at 120 dpi.
        QCOMPARE(currentDpi, collection.logicalDpiX());
        QCOMPARE(deviceScaleRatio, 96.0 / currentDpi);
    }
};

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
KW_TEST_MAIN(TstGraphicCollection)
#include "tst_graphiccollection.moc"
