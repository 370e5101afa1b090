/*
 * Checks the helpers for folders, settings, image formats, version text, HTML fonts and the
 * padding of equation pictures. The folder tests steer the code through environment variables,
 * which belong to the whole process: they are saved once at the start and put back after every
 * test and every table row. Tests that write files do so below the sandbox path of KwTest. The
 * test for showing a folder swaps the desktop's handler for file URLs with a recorder, so that
 * nothing is opened on the screen.
 */
#include "foundation/util/kwfolders.h"
#include "foundation/util/kwhtmlfont.h"
#include "foundation/util/kwimageformats.h"
#include "foundation/util/kwversion.h"
#include "kwtest.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtGui/QDesktopServices>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {
// Takes the place of the desktop's opener for a URL scheme. QDesktopServices finds the slot by its
// name, given as a string, so renaming open() compiles but no longer receives anything.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

// A picture as the equation renderer leaves it: grey ink and the baseline marker.
QImage equationImage(int height, const QVector<QPoint> &markers,
                     QImage::Format format = QImage::Format_RGB32)
{
    QImage image(20, height, format);
    image.fill(QColor(200, 200, 200));
    // The marker differs from pure white by one step of blue, so it can be told from both the grey
    // ink and the white rows that padding adds.
    for (const QPoint &p : markers)
        image.setPixel(p, qRgb(255, 255, 254));
    return image;
}
} // namespace

class TstFolders : public QObject
{
    Q_OBJECT
private:
    QByteArray m_home;
    QByteArray m_tmpdir;

private slots:
    void initTestCase()
    {
        m_home = qgetenv("HOME");
        m_tmpdir = qgetenv("TMPDIR");
    }
    // Runs after each row, also after a failed one. A failing QCOMPARE returns from the test
    // function at once, so restoring at the end of a test would be skipped and the next test would
    // see the wrong folders.
    void cleanup()
    {
        qunsetenv("USERPROFILE");
        qunsetenv("TEMP");
        qputenv("HOME", m_home);
        qputenv("TMPDIR", m_tmpdir);
    }

    void homeFolderText_data()
    {
        QTest::addColumn<QByteArray>("userProfile");
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QString>("folder");
        // An empty USERPROFILE counts as none and HOME is used instead. The result ends in a
        // backslash on every platform, even when both are empty.
        QTest::newRow("profile empty, home set") << QByteArray() << QByteArray("C:\\Users\\a")
                                                 << "C:\\Users\\a\\";
        QTest::newRow("profile wins") << QByteArray("D:\\p") << QByteArray("/home/a")
                                      << "D:\\p\\";
        QTest::newRow("both empty") << QByteArray() << QByteArray() << "\\";
    }
    void homeFolderText()
    {
        QFETCH(QByteArray, userProfile);
        QFETCH(QByteArray, home);
        QFETCH(QString, folder);
        qputenv("USERPROFILE", userProfile);
        qputenv("HOME", home);
        QCOMPARE(homeFolder(), folder);
    }

    void tempFolderText_data()
    {
        QTest::addColumn<QByteArray>("tmpdir");
        QTest::addColumn<QByteArray>("temp");
        QTest::addColumn<QString>("folder");
        // TMPDIR comes before TEMP, and the backslash is added to a path with forward slashes too:
        // "/tmp/x" becomes "/tmp/x\".
        QTest::newRow("tmpdir") << QByteArray("/tmp/x") << QByteArray("C:\\T") << "/tmp/x\\";
        QTest::newRow("temp when tmpdir empty") << QByteArray() << QByteArray("C:\\T")
                                                << "C:\\T\\";
        QTest::newRow("both empty") << QByteArray() << QByteArray() << "\\";
    }
    void tempFolderText()
    {
        QFETCH(QByteArray, tmpdir);
        QFETCH(QByteArray, temp);
        QFETCH(QString, folder);
        qputenv("TMPDIR", tmpdir);
        qputenv("TEMP", temp);
        QCOMPARE(tempFolder(), folder);
    }

    void userDataFolderIsInHome()
    {
        const QString folder = userDataFolder();
        // Unlike homeFolder(), this folder comes from QStandardPaths and uses the platform's own
        // separator, so it can be used directly for real files.
        const QString home = QDir::toNativeSeparators(
            QStandardPaths::writableLocation(QStandardPaths::HomeLocation));
        QCOMPARE(folder, home + QDir::separator() + QStringLiteral("Norvane")
                             + QDir::separator());
        QVERIFY(folder.startsWith(QDir::toNativeSeparators(KwTest::sandboxPath())));
        QVERIFY(!folder.contains(QLatin1Char('\\')));
        // A file made there lands in the sandbox's home.
        QVERIFY(QDir().mkpath(folder));
        // The folder already ends in a separator, so the file name is simply appended.
        QFile file(folder + QStringLiteral("probe.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();
        QVERIFY(QFileInfo::exists(QDir(m_home).filePath(QStringLiteral("Norvane/probe.txt"))));
    }

    void transientSettings()
    {
        const QString path = transientSettingsPath();
        const QString config =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QCOMPARE(path, QDir::toNativeSeparators(config
                                                + QStringLiteral("/Norvane/Kw Draw Transient.ini")));
        QVERIFY(path.startsWith(QDir::toNativeSeparators(KwTest::sandboxPath())));
        {
            // The block ends the life of the settings object, whose destructor writes the values
            // out; without it the file might not exist yet at the check below.
            QSettings settings(path, QSettings::IniFormat);
            settings.setValue(QStringLiteral("Generator/count"), 12);
        }
        QVERIFY(QFileInfo::exists(path));
        QSettings again(path, QSettings::IniFormat);
        QCOMPARE(again.value(QStringLiteral("Generator/count")).toInt(), 12);
    }

    void showInExplorerOpensTheFolder()
    {
        UrlRecorder recorder;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
        // The blank, the semicolon and the $(x) would be split or expanded if the path went
        // through a shell, so they show that it arrives whole.
        const QString folder = KwTest::sandboxPath() + QStringLiteral("/shown folder; $(x)");
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/a picture.png");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();

        // For a file the folder around it is opened, for a folder the folder itself, so both calls
        // must record the same URL.
        showInExplorer(nullptr, file);
        showInExplorer(nullptr, folder);
        // Taken away before the checks, because a failing one leaves the function and destroys the
        // recorder while it would still be registered.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

        QCOMPARE(recorder.urls.size(), 2);
        QCOMPARE(recorder.urls.at(0), QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath()));
        QCOMPARE(recorder.urls.at(1), QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath()));
    }

    void sleeps()
    {
        QElapsedTimer timer;
        timer.start();
        sleepMilliseconds(30);
        // elapsed() counts whole milliseconds, so one millisecond of slack is allowed.
        QVERIFY(timer.elapsed() >= 29);
        // A negative time has to be accepted and return; a wait without end would hang the test
        // here.
        sleepMilliseconds(-5);
    }

    void imageFormats_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("name");
        QTest::newRow("bmp") << "bmp" << "Windows Bitmap";
        QTest::newRow("GIF") << "GIF" << "Graphic Interchange Format";
        QTest::newRow("jpg") << "jpg" << "Joint Photographic Experts Group File";
        QTest::newRow("Jpeg") << "Jpeg" << "Joint Photographic Experts Group File";
        QTest::newRow("mng") << "mng" << "Multiple-image Network Graphics File";
        QTest::newRow("Png") << "Png" << "Portable Network Graphics";
        QTest::newRow("pbm") << "pbm" << "Portable Bitmap";
        QTest::newRow("pgm") << "pgm" << "Portable Graymap";
        QTest::newRow("ppm") << "ppm" << "Portable Pixmap";
        QTest::newRow("tif") << "tif" << "Tagged Image File Format";
        QTest::newRow("TIFF") << "TIFF" << "Tagged Image File Format";
        QTest::newRow("xbm") << "xbm" << "X11 Bitmap";
        QTest::newRow("xpm") << "xpm" << "X11 Pixmap";
        QTest::newRow("svg") << "svg" << "Scalable Vector Graphics";
        QTest::newRow("unknown") << "webp" << "";
        QTest::newRow("empty") << "" << "";
        // The extension is matched in any case but exactly otherwise: a leading dot is not
        // stripped, and an unknown extension gives an empty name, not an error.
        QTest::newRow("with dot") << ".png" << "";
    }
    void imageFormats()
    {
        QFETCH(QString, extension);
        QFETCH(QString, name);
        QCOMPARE(imageFormatName(extension), name);
    }

    void fileFilters()
    {
        // The pattern keeps the spelling asked for, in lower case: "JPEG" gives *.jpeg, not *.jpg,
        // although both share one name.
        QCOMPARE(fileFilterFor(QStringLiteral("JPEG")),
                 QStringLiteral("Joint Photographic Experts Group File (*.jpeg)"));
        QCOMPARE(fileFilterFor(QStringLiteral("Png")),
                 QStringLiteral("Portable Network Graphics (*.png)"));
        // An unknown extension still gives a usable filter; its name is empty, which leaves the
        // blank in front of the bracket.
        QCOMPARE(fileFilterFor(QStringLiteral("WEBP")), QStringLiteral(" (*.webp)"));
    }

    void version()
    {
        // The text is written out here, so a new version number needs this line changed as well.
        QCOMPARE(versionText(), QStringLiteral("7.002.3"));
    }

    void applyFont_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("setColour");
        QTest::addColumn<QString>("result");
        const QString qtHtml = QStringLiteral(
            "<p style=\" font-family:'MS Shell Dlg 2'; font-size:8.25pt; color:#000000;\">x</p>");
        QTest::newRow("family, size and colour")
            << qtHtml << true
            << "<p style=\" font-family:'Arial'; font-size:14.5pt; color:#ff0000;\">x</p>";
        QTest::newRow("colour kept") << qtHtml << false
                                     << "<p style=\" font-family:'Arial'; font-size:14.5pt; "
                                        "color:#000000;\">x</p>";
        QTest::newRow("every span")
            << "<span style=\"font-size:9pt; color:#123456;\">a</span>"
               "<span style=\"font-family:'Times'; font-size:20pt; color:#abcdef;\">b</span>"
            << true
            << "<span style=\"font-size:14.5pt; color:#ff0000;\">a</span>"
               "<span style=\"font-family:'Arial'; font-size:14.5pt; color:#ff0000;\">b</span>";
        // This row and the next fix the limit on the length of a family name: 32 characters are
        // still replaced, 33 are left alone.
        QTest::newRow("family of 32 characters replaced")
            << QStringLiteral("font-family:'%1';").arg(QString(32, QLatin1Char('f'))) << false
            << "font-family:'Arial';";
        QTest::newRow("family of 33 characters kept")
            << QStringLiteral("font-family:'%1';").arg(QString(33, QLatin1Char('f'))) << false
            << QStringLiteral("font-family:'%1';").arg(QString(33, QLatin1Char('f')));
        QTest::newRow("unclosed family kept") << "font-family:'Tim" << false
                                              << "font-family:'Tim";
        // Only sizes in points are replaced, but the colour behind a size in pixels is still set.
        QTest::newRow("size in pixels kept, colour set")
            << "font-size:12px; color:#000000;" << true << "font-size:12px; color:#ff0000;";
        // A colour is replaced only when it follows the size; here it stands before it and stays,
        // while the size changes.
        QTest::newRow("no colour after size") << "color:#000000; font-size:3pt;" << true
                                              << "color:#000000; font-size:14.5pt;";
        QTest::newRow("nothing to change") << "<p>plain</p>" << true << "<p>plain</p>";
    }
    void applyFont()
    {
        QFETCH(QString, html);
        QFETCH(bool, setColour);
        QFETCH(QString, result);
        QFont font(QStringLiteral("Arial"));
        // A fractional size shows that it is written out as it is, not rounded to whole points.
        font.setPointSizeF(14.5);
        QCOMPARE(applyFontToHtml(html, font, QColor(255, 0, 0), setColour), result);
    }

    void padToBaseline_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QVector<QPoint>>("markers");
        QTest::addColumn<int>("resolution");
        QTest::addColumn<int>("newHeight");
        QTest::addColumn<int>("result");
        // At 144 dpi a point is 2 pixels. From row 40 to the bottom are 60 rows, 30 whole points,
        // so nothing is added. With the marker in row 41 there are 59 rows, and one more makes 30
        // points.
        QTest::newRow("whole points below") << 100 << QVector<QPoint>{{3, 40}} << 144 << 100 << -30;
        QTest::newRow("half a point short") << 100 << QVector<QPoint>{{3, 41}} << 144 << 101 << -30;
        // The leftmost column counts, not the order in the list: row 70 leaves 30 rows. At 300 dpi
        // a point is taken as 300 / 72 = 4 whole pixels, so 7.5 points become 8, or 32 rows, and
        // the height 102.
        QTest::newRow("first column wins")
            << 100 << QVector<QPoint>{{10, 20}, {5, 70}} << 300 << 102 << -8;
        QTest::newRow("top of a column first")
            << 60 << QVector<QPoint>{{2, 50}, {2, 10}} << 216 << 61 << -17;
        // Without a marker the result is as if it were in row 1: 49 rows remain. At 300 dpi these
        // are 12.25 points, rounded up to 13, so the height is 1 + 13 * 4 = 53.
        QTest::newRow("no marker, one pixel a point") << 50 << QVector<QPoint>{} << 72 << 50 << -49;
        QTest::newRow("no marker at 300 dpi") << 50 << QVector<QPoint>{} << 300 << 53 << -13;
    }
    void padToBaseline()
    {
        QFETCH(int, height);
        QFETCH(QVector<QPoint>, markers);
        QFETCH(int, resolution);
        QFETCH(int, newHeight);
        QFETCH(int, result);
        QImage image = equationImage(height, markers);
        // Shares its pixels with image until that is changed, and then keeps the old ones for the
        // comparison.
        const QImage original = image;
        QCOMPARE(padImageToBaseline(image, resolution), result);
        QCOMPARE(image.height(), newHeight);
        QCOMPARE(image.width(), original.width());
        QCOMPARE(image.copy(0, 0, original.width(), height), original);
        // Only the added rows are checked for white; when the height is unchanged the loop does
        // not run.
        for (int y = height; y < newHeight; ++y) {
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixel(x, y), qRgba(255, 255, 255, 255));
        }
    }

    void padTransparentImage()
    {
        QImage image = equationImage(10, {{0, 2}}, QImage::Format_ARGB32);
        image.setPixel(5, 9, qRgba(0, 0, 0, 0));
        QCOMPARE(padImageToBaseline(image, 288), -2);
        QCOMPARE(image.height(), 10);
        // At 288 dpi a point is 4 pixels: 7 rows below the marker grow to 8. The old transparent
        // pixel must survive, while the new row is opaque white.
        QImage grow = equationImage(10, {{0, 3}}, QImage::Format_ARGB32);
        grow.setPixel(5, 9, qRgba(0, 0, 0, 0));
        QCOMPARE(padImageToBaseline(grow, 288), -2);
        QCOMPARE(grow.height(), 11);
        QCOMPARE(grow.pixel(5, 9), qRgba(0, 0, 0, 0));
        QCOMPARE(grow.pixel(5, 10), qRgba(255, 255, 255, 255));
    }

    void padRefusesLowResolution()
    {
        QImage image = equationImage(10, {});
        // Has to come before the call, and the text must match exactly; the test also fails if the
        // warning is never given.
        QTest::ignoreMessage(QtWarningMsg,
                             "padImageToBaseline: resolution 60 is below 72 dots per inch");
        QCOMPARE(padImageToBaseline(image, 60), 0);
        QCOMPARE(image.height(), 10);
        // A null image has no rows to measure: the result is 0 and it stays null.
        QImage null;
        QCOMPARE(padImageToBaseline(null, 96), 0);
        QVERIFY(null.isNull());
    }
};

// Both QObject classes are declared in this source file, so the moc output has to be included at
// its end, after their definitions.
KW_TEST_MAIN(TstFolders)
#include "tst_folders.moc"
