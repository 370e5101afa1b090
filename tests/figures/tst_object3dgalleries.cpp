// The 3-D galleries: files written by another INI writer, our own files read by
// configparser, the thumbnail cache as PNG images, the selection, the properties dialog,
// and the program's own galleries (written anew with KW_WRITE_3D_GALLERIES set to a
// folder).
#include "tst_object3dgalleries_factory.h"

#include "kwtest.h"
#include "kwtestconsumer.h"
#include "kwtestofficewindow.h"

#include "figures/dialogs/kw3dobjectproperties.h"
#include "figures/objects3d/kw3dgallery.h"
#include "figures/framework/kwfigurepage.h"
#include "figures/objects3d/kwfig3dobject.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

// The tests that need this interpreter are skipped where it is missing.
const QString python = QStringLiteral("/usr/bin/python3");

// Makes a folder inside the test's sandbox. The path ends in a slash, so callers append a file
// name directly.
QString folder(const QString &name)
{
    const QString path = KwTest::sandboxPath() + QLatin1Char('/') + name + QLatin1Char('/');
    QDir().mkpath(path);
    return path;
}

// Replaces what the file held and returns its path, so a script can be written and named in one
// expression. The file is closed when the function ends.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// A gallery of n objects named g<i>o<k> in a folder.
void writeGallery(const QString &path, const QString &title, int objects)
{
    // Starting without a file keeps keys of an earlier gallery out of the new one.
    QFile::remove(path);
    Kw3DGallery g;
    g.setFileName(path);
    g.setTitle(title);
    QList<Kw3DObjectDescription> descriptions;
    for (int k = 0; k < objects; ++k) {
        // The first seven objects of the first built-in gallery are used in turn: k = 7 takes
        // object 0 again.
        Kw3DObjectDescription d = factoryGalleries().at(0).objects.at(k % 7);
        // The guid comes from the file name, not the title: Mine.3Dgal with k = 4 gives "Mine-o4".
        // The selection tests look objects up by these names.
        d.setGuid(QFileInfo(path).baseName() + QStringLiteral("-o") + QString::number(k));
        d.setDisplayName(QStringLiteral("Object ") + QString::number(k));
        descriptions.append(d);
    }
    g.setDescriptions(descriptions);
    // A failed QVERIFY leaves only this helper: the test counts as failed, but its caller goes on.
    QVERIFY(g.save());
}

// The page a 3-D object lies on, as far as its properties see it: the drawing's galleries.
class GalleryPage : public KwFigurePage
{
public:
    explicit GalleryPage(Kw3DGalleryCollection *galleries) : m_galleries(galleries) {}
    Kw3DGalleryCollection *galleries3D() override { return m_galleries; }

private:
    // Borrowed, not owned: the collection has to outlive the page.
    Kw3DGalleryCollection *m_galleries;
};

} // namespace

class TestObject3DGalleries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        // Runs before every test and data row. The chosen gallery and the drawing defaults live in
        // the settings, so one test's values would otherwise change what the next one starts with.
        QSettings().clear();
        m_dialogs.answer = -1;
        m_dialogs.messages.clear();
    }

    void writeFactoryGalleries();
    void shippedGalleriesRead();
    void foreignIniLoads();
    void savedGalleryReadByConfigparser();
    void thumbnailCacheHoldsPngs();
    void damagedThumbnailCountReadsNothing();
    void collectionSelection();
    void hostileGalleriesSkipped_data();
    void hostileGalleriesSkipped();
    void dialogBrowsesGalleries();
    void dialogResetAndDefaults();

private:
    // Kept out of the slots so that Qt Test does not run it as a test of its own.
    void browse(Kw3DObjectProperties &dialog, Kw3DGalleryCollection &c);

    KwTestDialogs m_dialogs;
};

void TestObject3DGalleries::writeFactoryGalleries()
{
    const QString target = qEnvironmentVariable("KW_WRITE_3D_GALLERIES");
    // An ordinary run has no such variable and changes no gallery; setting it makes this test
    // write the files out.
    if (target.isEmpty())
        QSKIP("KW_WRITE_3D_GALLERIES names no folder to write the 3-D galleries into");
    for (const FactoryGallery &f : factoryGalleries()) {
        Kw3DGallery g;
        g.setFileName(target + QLatin1Char('/') + QLatin1String(f.file));
        // Any earlier file of that name goes first, so the new gallery holds nothing but the
        // table's objects.
        QFile::remove(g.fileName());
        g.setTitle(QLatin1String(f.title));
        g.setDescriptions(QList<Kw3DObjectDescription>(f.objects.begin(), f.objects.end()));
        QVERIFY(g.save());
    }
}

// Ties the gallery files in the resources to the table in factoryGalleries(): after a change to
// the table the files have to be written anew, or this test fails.
void TestObject3DGalleries::shippedGalleriesRead()
{
    Kw3DGalleryCollection collection;
    // The user folder is new and empty, so only the built-in galleries are found.
    collection.findGalleries(QStringLiteral(KW_SOURCE_DIR "/resources/galleries3d"), folder("nouser"));
    const QVector<FactoryGallery> expected = factoryGalleries();
    QCOMPARE(collection.galleryCount(), expected.size());
    for (int g = 0; g < expected.size(); ++g) {
        // Compared by position, so the table has to list its galleries in the order in which the
        // collection sorts them.
        QCOMPARE(collection.galleryName(g), QString::fromLatin1(expected.at(g).title));
        QVERIFY(collection.gallery(g).isBuiltIn());
        // The sizes must agree before the objects are fetched by index.
        QCOMPARE(collection.gallery(g).descriptions().size(), expected.at(g).objects.size());
        for (int o = 0; o < expected.at(g).objects.size(); ++o)
            QVERIFY2(collection.description(g, o) == expected.at(g).objects.at(o),
                     qPrintable(expected.at(g).objects.at(o).guid()));
    }
    // With no stored selection, the first object of the first gallery is the current one.
    QCOMPARE(collection.currentGalleryIndex(), 0);
    QCOMPARE(collection.currentObjectIndex(), 0);
}

void TestObject3DGalleries::foreignIniLoads()
{
    if (KwTest::consumerProgram(python).isEmpty())
        QSKIP("/usr/bin/python3 is missing");
    const QString dir = folder("foreign");
    // Python writes the file as plain text, without the quotes QSettings puts round a value with
    // commas. It leaves out [General] and also skips [Object2].
    const QString script = writeFile(dir + QStringLiteral("write.py"), R"(
import sys
path = sys.argv[1]
with open(path, 'w') as f:
    f.write('[Object0]\n')
    f.write('guid=box\n')
    f.write('displayName=A box, plain\n')
    f.write('axisFactor=2.5\n')
    f.write('points=(-1, -1, -1)(1,-1,-1)(1,1,-1)(-1,1,-1)(-1,-1,1)(1,-1,1)(1,1,1)(-1,1,1)\n')
    f.write('drawPolygons={0,3,2,1,#4}{4,5,6,7}{0,1,5,4,#2}{2,3,7,6}{3,0,4,7,#0}{1,2,6,5}\n')
    f.write('drawLines=[0,6]\n')
    f.write('colors=(255,0,0)(blue)\n')
    f.write('use4gons=true\n')
    f.write('[Object1]\n')
    f.write('guid=tip\n')
    f.write('points=(0,0,0)(1,0,0)(0,1,0)(0,0,2)\n')
    f.write('circles=(0,1,2)\n')
    f.write('circletopoint=(0,3,#2)\n')
    f.write('rotatePoints=30,0,45\n')
    f.write('[Object3]\n')
    f.write('guid=unreached\n')
)");
    QString out, err;
    QCOMPARE(KwTest::runConsumer(python, {script, dir + QStringLiteral("Foreign.3Dgal")}, &out, &err), 0);

    Kw3DGallery g;
    g.setFileName(dir + QStringLiteral("Foreign.3Dgal"));
    g.Load();
    // There is no title in the file, so the gallery gets the stock one.
    QCOMPARE(g.title(), Kw3DGallery::untitled());
    // Objects are read from number 0 up to the first gap: Object2 is missing, so Object3 is not
    // reached.
    QCOMPARE(g.descriptions().size(), 2);
    const Kw3DObjectDescription &box = g.descriptions().at(0);
    // QSettings splits an unquoted value at its commas and trims the parts. They are joined again
    // with a bare comma, so the space after it is lost.
    QCOMPARE(box.displayName(), QStringLiteral("A box,plain"));
    QCOMPARE(box.axisFactor(), 2.5);
    QVERIFY(box.use4gons());
    Kw3DObject solid;
    solid.build(box);
    QCOMPARE(solid.points().size(), 8);
    QCOMPARE(solid.polygons().size(), 6);
    // "#4" at the end of a polygon is its colour, not a fifth corner.
    QCOMPARE(solid.polygons().at(0).colourIndex, 4);
    QCOMPARE(solid.polygons().at(1).colourIndex, 4); // carried over
    // The third polygon names colour 2 itself, which ends the carry-over.
    QCOMPARE(solid.polygons().at(2).colourIndex, 2);
    QCOMPARE(solid.lineGroups().size(), 1);
    QCOMPARE(solid.colors().size(), 2);
    // A colour may be given by name as well as by its three numbers.
    QCOMPARE(solid.colors().at(1), QColor(Qt::blue));
    Kw3DObject tip;
    tip.build(g.descriptions().at(1));
    // The entry (0,3,#2) joins circle 0 to point 3 as a cone with colour 2.
    QCOMPARE(tip.cones().size(), 1);
    QCOMPARE(tip.cones().at(0).colourIndex, 2);
    // No spaces stood after these commas, so splitting and joining gives the same text back.
    QCOMPARE(g.descriptions().at(1).rotatePoints(), QStringLiteral("30,0,45"));
}

void TestObject3DGalleries::savedGalleryReadByConfigparser()
{
    if (KwTest::consumerProgram(python).isEmpty())
        QSKIP("/usr/bin/python3 is missing");
    const QString dir = folder("saved");
    Kw3DGallery g;
    g.setFileName(dir + QStringLiteral("Mine.3Dgal"));
    g.setTitle(QStringLiteral("Mine, all mine"));
    const QVector<FactoryGallery> shipped = factoryGalleries();
    QList<Kw3DObjectDescription> descriptions;
    for (const Kw3DObjectDescription &d : shipped.at(1).objects)
        descriptions.append(d);
    // Makes sure that the file holds a value with commas and a boolean that is true. The chosen
    // gallery needs at least two objects for this.
    descriptions[0].setRotatePoints(QStringLiteral("30,0,45"));
    descriptions[1].setUse4gons(true);
    g.setDescriptions(descriptions);
    QVERIFY(g.save());
    // A built-in gallery is never written.
    Kw3DGallery factory = g;
    factory.setBuiltIn(true);
    // A name of its own, so that the missing file proves that save() wrote nothing.
    factory.setFileName(dir + QStringLiteral("Factory.3Dgal"));
    QVERIFY(!factory.save());
    QVERIFY(!QFile::exists(factory.fileName()));

    // The parser is set up to leave the file's contents alone: without optionxform = str it would
    // turn the keys into small letters, and with interpolation on it would treat a percent sign as
    // special.
    const QString script = writeFile(dir + QStringLiteral("read.py"), R"(
import configparser, json, sys
c = configparser.ConfigParser(interpolation=None)
c.optionxform = str
c.read(sys.argv[1])
def plain(v):
    # QSettings quotes a text with commas; inside, it escapes quotes and backslashes.
    if len(v) >= 2 and v[0] == '"' and v[-1] == '"':
        v = v[1:-1].replace('\\"', '"').replace('\\\\', '\\')
    return v
out = {'title': plain(c['General']['galleryTitle']), 'objects': []}
for s in c.sections():
    if s.startswith('Object'):
        out['objects'].append({k: plain(v) for k, v in c[s].items()})
print(json.dumps(out))
)");
    QString out, err;
    QCOMPARE(KwTest::runConsumer(python, {script, g.fileName()}, &out, &err), 0);
    const QJsonObject read = QJsonDocument::fromJson(out.toUtf8()).object();
    // Output that is not JSON gives an empty object, and the message then shows what the script
    // printed.
    QVERIFY2(!read.isEmpty(), qPrintable(out + err));
    QCOMPARE(read.value(QStringLiteral("title")).toString(), g.title());
    const QJsonArray objects = read.value(QStringLiteral("objects")).toArray();
    // Checked first, because the loop takes descriptions by the same index.
    QCOMPARE(objects.size(), g.descriptions().size());
    for (int i = 0; i < objects.size(); ++i) {
        const QJsonObject o = objects.at(i).toObject();
        const Kw3DObjectDescription &d = g.descriptions().at(i);
        QCOMPARE(o.value(QStringLiteral("guid")).toString(), d.guid());
        QCOMPARE(o.value(QStringLiteral("points")).toString(), d.points());
        QCOMPARE(o.value(QStringLiteral("circles")).toString(), d.circles());
        QCOMPARE(o.value(QStringLiteral("drawPolygons")).toString(), d.drawPolygons());
        QCOMPARE(o.value(QStringLiteral("drawCircles")).toString(), d.drawCircles());
        QCOMPARE(o.value(QStringLiteral("circletopoint")).toString(), d.circleToPoint());
        QCOMPARE(o.value(QStringLiteral("circletocircle")).toString(), d.circleToCircle());
        QCOMPARE(o.value(QStringLiteral("rotatePoints")).toString(), d.rotatePoints());
        // Compared as numbers, since the same factor can be spelt in more than one way.
        QCOMPARE(o.value(QStringLiteral("axisFactor")).toString().toDouble(), d.axisFactor());
        QCOMPARE(o.value(QStringLiteral("use4gons")).toString(),
                 d.use4gons() ? QStringLiteral("true") : QStringLiteral("false"));
    }
    // Saving a shorter list leaves no object of the longer one behind.
    QList<Kw3DObjectDescription> shorter = g.descriptions();
    shorter.removeLast();
    g.setDescriptions(shorter);
    QVERIFY(g.save());
    // A new object, so the count comes from the file and not from the list still in memory.
    Kw3DGallery back;
    back.setFileName(g.fileName());
    back.Load();
    QCOMPARE(back.descriptions().size(), g.descriptions().size());
    QCOMPARE(back.title(), g.title());
}

void TestObject3DGalleries::thumbnailCacheHoldsPngs()
{
    if (KwTest::consumerProgram(python).isEmpty())
        QSKIP("/usr/bin/python3 is missing");
    const QString dir = folder("thumbs");
    // Works on a copy, because the cache is written next to the gallery and would otherwise land
    // in the source folder.
    QFile::copy(QStringLiteral(KW_SOURCE_DIR "/resources/galleries3d/Round Solids.3Dgal"),
                dir + QStringLiteral("Round Solids.3Dgal"));
    Kw3DGallery g;
    g.setFileName(dir + QStringLiteral("Round Solids.3Dgal"));
    g.Load();
    // The cache has the gallery's base name with another extension.
    QCOMPARE(g.thumbnailFileName(), dir + QStringLiteral("Round Solids.3dthumb"));
    // No cache exists yet, so this call renders the images and writes the file.
    const QVector<QImage> images = g.thumbnails();
    QCOMPARE(images.size(), g.descriptions().size());
    // True after rendering; a gallery that took its images from the cache reports false further
    // down.
    QVERIFY(g.thumbnailsReady());
    QVERIFY(QFile::exists(g.thumbnailFileName()));
    for (int i = 0; i < images.size(); ++i) {
        QCOMPARE(images.at(i).size(), QSize(100, 100));
        // Drawn inside the frame, in the figure's green, on white.
        const QRect ink = KwTest::inkBox(images.at(i), QRect(1, 1, 98, 98));
        KwTest::saveImage(images.at(i), QStringLiteral("object3d-thumb-") + g.descriptions().at(i).guid());
        // The search leaves out the outermost pixel on each side, where the frame is. The ink must
        // lie within pixels 8 to 92, and the message gives its edges when it does not.
        QVERIFY2(ink.isValid() && QRect(8, 8, 85, 85).contains(ink),
                 qPrintable(g.descriptions().at(i).guid() + QStringLiteral(" ink ")
                            + QString::number(ink.left()) + QLatin1Char(',') + QString::number(ink.top())
                            + QLatin1Char(' ') + QString::number(ink.right()) + QLatin1Char(',')
                            + QString::number(ink.bottom())));
    }
    // Takes the cache apart without Qt: a big-endian count, then for each image a marker of 1 and
    // a complete PNG. The script walks the chunks up to IEND and checks each CRC, and nothing may
    // follow the last image.
    const QString script = writeFile(dir + QStringLiteral("png.py"), R"(
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
count = struct.unpack('>i', data[:4])[0]
at = 4
sizes = []
for n in range(count):
    marker = struct.unpack('>i', data[at:at + 4])[0]
    at += 4
    assert marker == 1, 'image %d is null' % n
    assert data[at:at + 8] == b'\x89PNG\r\n\x1a\n', 'image %d has no PNG signature' % n
    at += 8
    idat = b''
    while True:
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        crc = struct.unpack('>I', data[at + 8 + length:at + 12 + length])[0]
        assert zlib.crc32(kind + body) & 0xffffffff == crc, 'bad CRC in image %d' % n
        if kind == b'IHDR':
            w, h = struct.unpack('>II', body[:8])
        if kind == b'IDAT':
            idat += body
        at += 12 + length
        if kind == b'IEND':
            break
    raw = zlib.decompress(idat)
    sizes.append('%dx%d:%d' % (w, h, len(raw)))
assert at == len(data), 'bytes after the last image'
print(' '.join(sizes))
)");
    QString out, err;
    QCOMPARE(KwTest::runConsumer(python, {script, g.thumbnailFileName()}, &out, &err), 0);
    const QStringList sizes = out.trimmed().split(QLatin1Char(' '));
    QCOMPARE(sizes.size(), images.size());
    // Each entry reads width x height, a colon and the number of unpacked bytes.
    for (const QString &s : sizes)
        QVERIFY2(s.startsWith(QStringLiteral("100x100:")), qPrintable(s + err));

    // The next gallery object reads the cache rather than rendering.
    Kw3DGallery again;
    again.setFileName(g.fileName());
    again.Load();
    const QVector<QImage> cached = again.thumbnails();
    QCOMPARE(cached.size(), images.size());
    // Still false, which shows that the images came from the file.
    QVERIFY(!again.thumbnailsReady());
    // Images in different pixel formats compare as unequal, and a PNG may load in another format
    // than the one it was drawn in, so both sides are converted.
    QCOMPARE(cached.at(0).convertToFormat(QImage::Format_ARGB32),
             images.at(0).convertToFormat(QImage::Format_ARGB32));
}

void TestObject3DGalleries::damagedThumbnailCountReadsNothing()
{
    const QString dir = folder("damaged");
    Kw3DGallery g;
    // Only the name is needed, to find the cache's path; the gallery file itself is not written.
    g.setFileName(dir + QStringLiteral("Broken.3Dgal"));
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(12);
    // Eight bytes in all: a count of two billion images and the marker of the first, with no image
    // behind it.
    stream << qint32(2000000000) << qint32(1);
    writeFile(g.thumbnailFileName(), bytes);
    // The call must come back with an empty list instead of trusting the count.
    QVERIFY(g.thumbnails().isEmpty());
}

void TestObject3DGalleries::hostileGalleriesSkipped_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // A well-formed beginning, so that in the rows built on it only the added part can be the
    // cause of the refusal.
    const QByteArray head = "[General]\ngalleryTitle=Hostile\n\n[Object0]\nguid=bad\naxisFactor=2.4\n";
    // QSettings would decode this list value and reserve 4 x 10^9 strings for it.
    QTest::newRow("binary list value")
        << head + "displayName=@Variant(\\0\\0\\0\\v\\xff\\xff\\xff\\xf0)\npoints=(0,0,0)\n"
        << QStringLiteral("is not text");
    // The word has 17 letters, so the text is just 340000 bytes long; the trouble is the number of
    // vertices it stands for.
    QByteArray spheres = head + "points=";
    for (int i = 0; i < 20000; ++i)
        spheres += "latlonggridpoints";
    QTest::newRow("repeated built-in sphere") << spheres + "\n"
                                              << QStringLiteral("more than 10000 vertices");
    QTest::newRow("NaN axis factor")
        << QByteArray("[Object0]\nguid=bad\naxisFactor=nan\npoints=(0,0,0)(1,1,1)\n")
        << QStringLiteral("axis factor");
    // A 1 with 400 zeros lies beyond the largest double, about 1.8e308, and becomes infinity. The
    // quotes keep the value from being split at its commas.
    QTest::newRow("infinite coordinate") << head + "points=\"(0,0,0)(1" + QByteArray(400, '0') + ",1,1)\"\n"
                                         << QStringLiteral("vertex coordinate");
    QByteArray many;
    // Counting from 0 to 1000 inclusive gives 1001 objects, one more than allowed.
    for (int i = 0; i <= 1000; ++i)
        many += "[Object" + QByteArray::number(i) + "]\nguid=o" + QByteArray::number(i) + "\n";
    QTest::newRow("1001 objects") << many << QStringLiteral("more than 1000 objects");
    // The semicolon makes the long line a comment, so the size of the file is its only fault.
    QTest::newRow("5 MB") << head + "; " + QByteArray(5 * 1024 * 1024, 'x') + "\n"
                          << QStringLiteral("larger than");
}

// A gallery is a file from outside: one that would take unbounded memory or time, or
// hold numbers no solid can be drawn with, is left out with a message naming it, and
// the galleries beside it load.
void TestObject3DGalleries::hostileGalleriesSkipped()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    // Every row has its own folders, because a collection loads all the galleries it finds in
    // them.
    const QString factory = folder(QStringLiteral("hostile-f-") + QTest::currentDataTag());
    const QString user = folder(QStringLiteral("hostile-u-") + QTest::currentDataTag());
    writeGallery(factory + QStringLiteral("Shipped.3Dgal"), QStringLiteral("Shipped"), 2);
    writeGallery(user + QStringLiteral("Mine.3Dgal"), QStringLiteral("Mine"), 3);
    writeFile(user + QStringLiteral("Bad.3Dgal"), bytes);

    Kw3DGallery bad;
    bad.setFileName(user + QStringLiteral("Bad.3Dgal"));
    // Has to stand before the call that logs the warning. It also makes the test fail if the
    // warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Kw3DGallery::Load: .*Bad.3Dgal not loaded: ")));
    QVERIFY(!bad.Load());
    QVERIFY2(bad.problem().contains(reason), qPrintable(bad.problem()));
    // Nothing read before the fault is kept.
    QVERIFY(bad.descriptions().isEmpty());

    Kw3DGalleryCollection c;
    c.findGalleries(factory, user);
    // The refused file takes no place in the list, so the user's good gallery follows directly
    // after the built-in one.
    QCOMPARE(c.galleryCount(), 2);
    QCOMPARE(c.galleryName(0), QStringLiteral("Shipped"));
    QCOMPARE(c.galleryName(1), QStringLiteral("User - Mine"));
    QCOMPARE(c.gallery(1).descriptions().size(), 3);
    QCOMPARE(c.skipped().size(), 1);
    // The message names the file alone, without its folder.
    QVERIFY(c.skipped().first().startsWith(QStringLiteral("The 3D object gallery Bad.3Dgal was not loaded: ")));
    QVERIFY(c.skipped().first().contains(reason));
}

void TestObject3DGalleries::collectionSelection()
{
    const QString factory = folder("f");
    const QString user = folder("u");
    writeGallery(factory + QStringLiteral("B.3Dgal"), QStringLiteral("Bravo"), 3);
    // With case respected, B would sort before a; the order expected below therefore ignores case.
    writeGallery(factory + QStringLiteral("a.3Dgal"), QStringLiteral("Alpha"), 1);
    writeGallery(user + QStringLiteral("Mine.3Dgal"), QStringLiteral("Mine"), 6);
    // An object without a guid is not taken, which leaves a gallery with neither title nor
    // objects. It is still listed.
    writeFile(user + QStringLiteral("Empty.3Dgal"), "[Object0]\ndisplayName=no guid\n");

    Kw3DGalleryCollection c;
    // A slash is added where the path has none; a path that ends in a backslash stays as it is.
    c.setFolders(QStringLiteral("/x/y"), QStringLiteral("C:\\z\\"));
    QCOMPARE(c.factoryFolderPath(), QStringLiteral("/x/y/"));
    QCOMPARE(c.userFolderPath(), QStringLiteral("C:\\z\\"));
    // Before any gallery is loaded, the current description is an empty one and the index is -1.
    QCOMPARE(c.currentDescription().guid(), QString());
    QCOMPARE(c.currentGalleryIndex(), -1);

    // The slash is cut off to show that a folder may be given without it.
    c.findGalleries(factory.chopped(1), user);
    QCOMPARE(c.galleryCount(), 4);
    QCOMPARE(c.galleryName(0), QStringLiteral("Alpha"));
    QCOMPARE(c.galleryName(1), QStringLiteral("Bravo"));
    QCOMPARE(c.galleryName(2), QStringLiteral("User - ") + Kw3DGallery::untitled());
    QCOMPARE(c.galleryName(3), QStringLiteral("User - Mine"));
    // An index past the end gives an empty name.
    QCOMPARE(c.galleryName(4), QString());
    // Scanned once: other folders later change nothing.
    c.findGalleries(folder("other"), folder("other2"));
    QCOMPARE(c.galleryCount(), 4);

    Kw3DObjectDescription wanted;
    // Only the guid is set, and that is enough for the search.
    wanted.setGuid(QStringLiteral("Mine-o4"));
    c.selectByGuid(wanted);
    QCOMPARE(c.currentGalleryIndex(), 3);
    QCOMPARE(c.currentObjectIndex(), 4);
    wanted.setGuid(QStringLiteral("nobody"));
    c.selectByGuid(wanted);
    // An unknown guid selects the very first object rather than keeping the old choice.
    QCOMPARE(c.currentGalleryIndex(), 0);
    QCOMPARE(c.currentObjectIndex(), 0);
    c.selectGallery(2);
    // The gallery without objects can be selected, but then no object is current.
    QCOMPARE(c.currentObjectIndex(), -1);
    QCOMPARE(c.currentDescription().guid(), QString());
    // Gallery 3 has objects 0 to 5, so 6 is refused and the gallery does not change either.
    c.setCurrent(3, 6);
    QCOMPARE(c.currentGalleryIndex(), 2);
    c.setCurrent(1, 2);
    QCOMPARE(c.currentDescription().guid(), QStringLiteral("B-o2"));
    // There is no gallery 9, so gallery 1 stays selected.
    c.selectGallery(9);
    QCOMPARE(c.currentGalleryIndex(), 1);
    c.saveSelection();
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("Galleries/3DGallery")).toInt(), 1);
    QCOMPARE(settings.value(QStringLiteral("Galleries/3DFigure")).toInt(), 2);
}

void TestObject3DGalleries::dialogBrowsesGalleries()
{
    const QString factory = folder("df");
    const QString user = folder("du");
    writeGallery(factory + QStringLiteral("One.3Dgal"), QStringLiteral("One"), 2);
    writeGallery(factory + QStringLiteral("Two.3Dgal"), QStringLiteral("Two"), 2);
    writeGallery(user + QStringLiteral("Three.3Dgal"), QStringLiteral("Three"), 7);
    Kw3DGalleryCollection c;
    c.findGalleries(factory, user);
    KwFig3DObject figure;
    // The figure starts with "Three-o4", and the dialog has to open on that object.
    figure.setDescription(c.description(2, 4));
    GalleryPage page(&c);
    // The function captures locals by reference, so it is taken out of m_dialogs again once the
    // dialog has been shown.
    m_dialogs.onExec = [&](QDialog *shown) {
        auto *properties = qobject_cast<Kw3DObjectProperties *>(shown);
        // QVERIFY returns without a value and so does not fit a function with a result;
        // QTEST_ASSERT ends the program instead.
        QTEST_ASSERT(properties);
        browse(*properties, c);
        return int(QDialog::Accepted);
    };
    figure.editProperties(nullptr, &page, nullptr, 0, false);
    m_dialogs.onExec = nullptr;
    // The figure took over the object on which browse() left the dialog.
    QCOMPARE(figure.solid().sourceObjectDescription().guid(), QStringLiteral("One-o0"));
    QCOMPARE(figure.style().drawStyle(), 0);
    QVERIFY(!figure.style().showHiddenLines());
    // Accepting the dialog also stores the chosen gallery.
    QCOMPARE(QSettings().value(QStringLiteral("Galleries/3DGallery")).toInt(), 0);
}

// The dialog opened on object 4 of the third gallery, browsed by clicks and the combo,
// left on the first object of "One", wire frame, no hidden lines.
void TestObject3DGalleries::browse(Kw3DObjectProperties &dialog, Kw3DGalleryCollection &c)
{
    QCOMPARE(dialog.galleryCombo()->count(), 3);
    QCOMPARE(dialog.galleryCombo()->currentText(), QStringLiteral("User - Three"));
    QCOMPARE(c.currentGalleryIndex(), 2);
    QCOMPARE(c.currentObjectIndex(), 4);
    QCOMPARE(dialog.nameLabel()->text(), QStringLiteral("Object 4"));
    QCOMPARE(dialog.display()->images().size(), 7);
    // Style 3 is the one a figure has when no default is stored.
    QVERIFY(dialog.styleButton(3)->isChecked());

    // Wide enough for three thumbnails in a row and free space beside them, which the clicks below
    // rely on.
    dialog.resize(900, 700);
    dialog.show();
    // Only an exposed window has its final layout, and the clicks go to fixed pixels.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QImage shown = dialog.display()->grab().toImage();
    KwTest::saveImage(dialog.grab().toImage(), QStringLiteral("object3d-dialog"));
    // Thumbnail 4 (column 1, row 1) is framed in red.
    const QColor frame = shown.pixelColor(5 + 105 + 50, 5 + 105 - 1);
    // Thumbnails lie 105 pixels apart after a margin of 5, so this one starts at (110, 110). The
    // pixel tested is above its upper edge, at (160, 109).
    QVERIFY2(frame.red() > 200 && frame.green() < 80, qPrintable(frame.name()));

    // A click is turned into a cell by dividing by 105: 210 / 105 = 2 and 110 / 105 = 1, so column
    // 2 of row 1, which is 1 * 3 + 2 = 5.
    QTest::mouseClick(dialog.display(), Qt::LeftButton, {}, QPoint(210, 110));
    QCOMPARE(c.currentObjectIndex(), 5);
    QCOMPARE(dialog.nameLabel()->text(), QStringLiteral("Object 5"));
    QTest::mouseClick(dialog.display(), Qt::LeftButton, {}, QPoint(107, 50));
    QCOMPARE(c.currentObjectIndex(), 1);
    // Makes sure that the next click, at x = 320, still falls on the widget. 320 / 105 = 3 is a
    // fourth column, which does not exist, so the selection stays.
    QVERIFY(dialog.display()->width() > 330);
    QTest::mouseClick(dialog.display(), Qt::LeftButton, {}, QPoint(320, 10));
    QCOMPARE(c.currentObjectIndex(), 1);
    // A cell past the last image changes nothing.
    QTest::mouseClick(dialog.display(), Qt::LeftButton, {}, QPoint(160, 250));
    // Column 1 of row 2 would be image 7, and the seven images end at 6.
    QCOMPARE(c.currentObjectIndex(), 1);

    // Another gallery: its first object.
    dialog.galleryCombo()->setCurrentIndex(dialog.galleryCombo()->findText(QStringLiteral("One")));
    QCOMPARE(c.currentGalleryIndex(), 0);
    QCOMPARE(c.currentObjectIndex(), 0);
    QCOMPARE(dialog.display()->images().size(), 2);
    // These two choices come back in the figure's style after the dialog is accepted.
    dialog.styleButton(0)->setChecked(true);
    dialog.hiddenLinesBox()->setChecked(false);
}

void TestObject3DGalleries::dialogResetAndDefaults()
{
    const QString factory = folder("rf");
    writeGallery(factory + QStringLiteral("One.3Dgal"), QStringLiteral("One"), 2);
    Kw3DGalleryCollection c;
    c.findGalleries(factory, folder("ru"));
    KwFig3DObject figure;
    figure.setDescription(c.description(0, 1));
    // A reference into the figure, so the checks after the cancelled dialog see the figure's real
    // state.
    Kw3DObject &solid = figure.solid();
    // setSelectedFormat() acts on the selected element, so the selection has to come first.
    solid.setSelectedElement(2);
    KwPenBrush red;
    red.setBrush(QBrush(Qt::red));
    solid.setSelectedFormat(red);
    QCOMPARE(solid.elementFormats().at(2).style(), 1);

    GalleryPage page(&c);
    // Cancel after confirming the reset: nothing changes, nothing is stored.
    m_dialogs.answer = QMessageBox::Ok;
    // Copied out of the dialog while it is open, to be checked after editProperties() has
    // returned.
    bool resetAsked = false;
    m_dialogs.onExec = [&resetAsked](QDialog *shown) {
        auto *dialog = qobject_cast<Kw3DObjectProperties *>(shown);
        QTEST_ASSERT(dialog);
        // The button asks for confirmation, and the answer set above says yes.
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("clearUserFormatting")),
                          Qt::LeftButton);
        resetAsked = dialog->resetRequested();
        dialog->setAsDefault();
        return int(QDialog::Rejected);
    };
    figure.editProperties(nullptr, &page, nullptr, 0, false);
    QCOMPARE(m_dialogs.messages.value(0),
             QStringLiteral("Reset User Formatting|Reset all user formatting?"));
    QVERIFY(resetAsked);
    // The reset was only noted in the dialog, so after Cancel the face keeps its format and stays
    // selected.
    QCOMPARE(solid.elementFormats().at(2).style(), 1);
    QCOMPARE(solid.selectedElement(), 2);
    QVERIFY(!QSettings().contains(QStringLiteral("3DObject/drawStyle")));
    // OK after it: the solid rebuilt, every face format gone, the defaults stored.
    m_dialogs.onExec = [](QDialog *shown) {
        auto *dialog = qobject_cast<Kw3DObjectProperties *>(shown);
        QTEST_ASSERT(dialog);
        // Called directly this time; the button was covered by the first dialog.
        dialog->clearFormatting();
        dialog->styleButton(2)->setChecked(true);
        dialog->setAsDefault();
        return int(QDialog::Accepted);
    };
    figure.editProperties(nullptr, &page, nullptr, 0, false);
    m_dialogs.onExec = nullptr;
    QCOMPARE(figure.solid().elementFormats().at(2).style(), 0);
    // The rebuilt solid starts without a selected element.
    QCOMPARE(figure.solid().selectedElement(), -1);
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("3DObject/drawStyle")).toInt(), 2);
    // The box for hidden lines was not touched, so its initial state, on, is what gets stored.
    QCOMPARE(settings.value(QStringLiteral("3DObject/showHiddenLines")).toBool(), true);
    // A fresh record reads the stored defaults.
    KwEditData3DObject fresh;
    QCOMPARE(fresh.drawStyle(), 2);
}

KW_TEST_MAIN(TestObject3DGalleries)
#include "tst_object3dgalleries.moc"
