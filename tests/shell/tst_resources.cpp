/*
 * Checks that the icons of a started plain window exist, load and draw something visible. One
 * window, built before the data functions and tests run, is shared by those that read its actions
 * and buttons. The checks go from single resource names, through the status buttons, to one sheet
 * on which the icons are painted at two sizes and measured pixel by pixel. The last test leaves
 * the window alone: it compiles a resource file with rcc, registers it and reads an icon back.
 */
#include "kwtest.h"

#include "shell/mainwindow/kwplainwindow.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QLibraryInfo>
#include <QtCore/QProcess>
#include <QtCore/QResource>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVector>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

namespace {
// An icon draws something at size: enough opaque pixels, and more than one colour.
bool drawsAt(const QIcon &icon, int size)
{
    // An icon may give a smaller pixmap than asked for, so the loops follow the image's own width
    // and height, while the threshold at the end follows size.
    const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return false;
    int opaque = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) > 128) {
                ++opaque;
                colours.insert(pixel);
            }
        }
    }
    // Integer division sets the limit: 28 pixels at size 24 (576 / 20), 12 at 16, 819 at 128. The
    // set keeps alpha too, so one hue at two opacities counts as two colours, but a flat square
    // fails.
    return opaque >= size * size / 20 && colours.size() > 1;
}

using A = KwMainWindow;
} // namespace

class TstResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_window = new KwPlainWindow();
        m_window->setArguments({QStringLiteral("KwDraw7")});
        m_window->startUp();
    }

    void cleanupTestCase() { delete m_window; }

    // The actions of the frame that carry an icon, and the icon's resource name.
    void actionIcons_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("icon");
        const struct
        {
            A::StandardAction action;
            const char *icon;
        } rows[] = {
            {A::NewGraphic, "ToolbarNewPage.png"}, {A::CloneGraphic, "ToolbarNewCopyPage.png"},
            {A::FileNew, "ToolbarNewFile.png"}, {A::FileOpen, "ToolbarOpen.png"},
            {A::FileSave, "ToolbarSave.png"}, {A::FilePrint, "ToolbarPrint.png"},
            {A::EditCopy, "ToolbarCopy.png"}, {A::EditCut, "ToolbarCut.png"},
            {A::EditPaste, "ToolbarPaste.png"}, {A::GreenTick, "GreenTick.png"},
            {A::GreenTickDataUrl, "GreenTickURL.png"}, {A::RedCross, "RedCross.png"},
            {A::ConnectExternal, "BlueLink.png"}, {A::EditUndo, "undo.png"},
            {A::EditRedo, "redo.png"}, {A::ConnectWord, "wordWin.png"},
            {A::ConnectPowerpoint, "powerpointWin.png"}, {A::ConnectOneNote, "oneNoteWin.png"},
            {A::ConnectPages, "pagesMac.png"}, {A::ConnectKeynote, "keynoteMac.png"},
            {A::ConnectLibreOffice, "libreOffice.png"}, {A::ConnectMathML, "mathML.png"},
            {A::ConnectLatex, "latex.png"}, {A::About, "ToolbarHelp.png"},
            {A::ViewHistory, "historyIcon.png"}, {A::SyncRecent, "graphicCloudSync.png"},
            {A::SyncAll, "graphicCloudSync.png"},
        };
        for (const auto &row : rows) {
            QTest::newRow(qPrintable(m_window->action(row.action)->text()))
                << int(row.action) << QString::fromLatin1(row.icon);
        }
    }

    void actionIcons()
    {
        QFETCH(int, action);
        QFETCH(QString, icon);
        const QString path = QStringLiteral(":/Toolbar/Resources/") + icon;
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QVERIFY(!QIcon(path).isNull());
        QVERIFY(drawsAt(QIcon(path), 24));
        QVERIFY(drawsAt(QIcon(path), 16));
        // Goes through the action itself and asks that its icon draws, not that it comes from
        // path.
        QVERIFY(drawsAt(m_window->action(A::StandardAction(action))->icon(), 24));
    }

    void statusButtonIcons()
    {
        const QPushButton *buttons[] = {m_window->historyButton(), m_window->publicButton(),
                                        m_window->linkButton(), m_window->propertiesButton()};
        for (const QPushButton *button : buttons) {
            QVERIFY2(!button->icon().isNull(), qPrintable(button->toolTip()));
            QVERIFY2(drawsAt(button->icon(), 16), qPrintable(button->toolTip()));
        }
    }

    // Every icon of the frame side by side, at tool-bar and menu size (also written for a
    // person to look at): each draws inside its own box and fills it, the coloured icons
    // show their colour, and redo is undo mirrored.
    void iconSheet()
    {
        struct Entry
        {
            QString name;
            QIcon icon;
        };
        QVector<Entry> entries;
        // Maps an action to its index in entries. The two differ because actions without an icon
        // are skipped: if only action 2 had none, action 3 would be entry 2.
        QHash<int, int> entryOfAction;
        for (int i = 0; i < A::StandardActionCount; ++i) {
            const QAction *action = m_window->action(A::StandardAction(i));
            if (!action->icon().isNull()) {
                entryOfAction.insert(i, entries.size());
                entries.append({action->text(), action->icon()});
            }
        }
        for (const QPushButton *button : {m_window->historyButton(), m_window->publicButton(),
                                          m_window->linkButton(), m_window->propertiesButton()})
            entries.append({button->toolTip(), button->icon()});
        QVERIFY(entries.size() > 20);

        const int cell = 36;
        const QRgb background = qRgb(240, 240, 240);
        // Each entry owns a cell 36 wide and 72 high, ten to a row, with the large icon centred in
        // the upper half and the small one in the lower. Entry 13 (column 3, row 1) has its boxes
        // at (114, 78) and (118, 118).
        const auto largeBox = [&](int i) {
            return QRect((i % 10) * cell + 6, (i / 10) * cell * 2 + 6, 24, 24);
        };
        const auto smallBox = [&](int i) {
            return QRect((i % 10) * cell + 10, (i / 10) * cell * 2 + cell + 10, 16, 16);
        };
        // The row count is rounded up: 21 entries give (21 + 9) / 10 = 3 rows, a sheet of 360 by
        // 216.
        QImage sheet(cell * 10, cell * 2 * ((entries.size() + 9) / 10), QImage::Format_ARGB32);
        sheet.fill(background);
        QPainter painter(&sheet);
        for (int i = 0; i < entries.size(); ++i) {
            const QPixmap large = entries.at(i).icon.pixmap(24, 24);
            const QPixmap small = entries.at(i).icon.pixmap(16, 16);
            // The boxes assume exact sizes; a smaller or larger pixmap would falsify the ink
            // measured in them.
            QCOMPARE(large.size(), QSize(24, 24));
            QCOMPARE(small.size(), QSize(16, 16));
            painter.drawPixmap(largeBox(i).topLeft(), large);
            painter.drawPixmap(smallBox(i).topLeft(), small);
        }
        painter.end();
        KwTest::saveImage(sheet, QStringLiteral("shell-icons"));

        // The pixels of area that differ from the background, as a box.
        const auto inkIn = [&](const QRect &area) {
            // Starts as a null rectangle, which unites with the first pixel to that pixel alone.
            // An area without ink stays null, with width and height 0, and so fails the size
            // limits below.
            QRect box;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (sheet.pixel(x, y) != background)
                        box |= QRect(x, y, 1, 1);
            return box;
        };
        for (int i = 0; i < entries.size(); ++i) {
            const QByteArray name = entries.at(i).name.toUtf8();
            const QRect cellArea((i % 10) * cell, (i / 10) * cell * 2, cell, cell * 2);
            const QRect large = inkIn(largeBox(i));
            const QRect small = inkIn(smallBox(i));
            QVERIFY2(inkIn(cellArea) == (large | small), name.constData());
            // An icon fills most of its box in at least one direction.
            QVERIFY2(qMax(large.width(), large.height()) >= 18, name.constData());
            QVERIFY2(qMax(small.width(), small.height()) >= 12, name.constData());
        }

        // Share of the strongly coloured pixels of an icon's large box whose strongest
        // channel is the given one (0 red, 1 green, 2 blue).
        const auto colourShare = [&](int entry, int channel) {
            int coloured = 0;
            int matching = 0;
            const QRect box = largeBox(entry);
            for (int y = box.top(); y <= box.bottom(); ++y) {
                for (int x = box.left(); x <= box.right(); ++x) {
                    const QRgb p = sheet.pixel(x, y);
                    const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
                    const int high = qMax(c[0], qMax(c[1], c[2]));
                    const int low = qMin(c[0], qMin(c[1], c[2]));
                    // Greys and pale tints are left out, and with them the background, whose
                    // channels are all 240.
                    if (high - low < 80)
                        continue;
                    ++coloured;
                    // On a tie a pixel matches either channel: (200, 200, 40) counts for red and
                    // for green.
                    if (c[channel] == high)
                        ++matching;
                }
            }
            // Fewer than 40 coloured pixels give 0, which fails the caller's limit of 0.9 and also
            // keeps an empty count out of the division.
            return coloured >= 40 ? double(matching) / coloured : 0.0;
        };
        const struct
        {
            A::StandardAction action;
            int channel;
        } colours[] = {{A::GreenTick, 1}, {A::RedCross, 0}, {A::ConnectExternal, 2},
                       {A::FileSave, 2}, {A::EditUndo, 2}, {A::EditRedo, 2}};
        for (const auto &row : colours) {
            // An action without an icon gives -1 and stops the test before it is used as an index.
            const int entry = entryOfAction.value(row.action, -1);
            QVERIFY(entry >= 0);
            QVERIFY2(colourShare(entry, row.channel) > 0.9, qPrintable(entries.at(entry).name));
        }

        // Redo's ink is undo's mirrored left to right.
        const QRect undoBox = largeBox(entryOfAction.value(A::EditUndo));
        // A missing key would give entry 0, but the loop above has already required both undo and
        // redo to be present.
        const QRect redoBox = largeBox(entryOfAction.value(A::EditRedo));
        const auto dark = [&](const QRect &box, int x, int y) {
            return qGray(sheet.pixel(box.left() + x, box.top() + y)) < 200;
        };
        int both = 0;
        int either = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                const bool undo = dark(undoBox, 23 - x, y);
                const bool redo = dark(redoBox, x, y);
                both += undo && redo;
                either += undo || redo;
            }
        }
        // Two blank boxes would satisfy the ratio below as 0 >= 0, so enough ink is required
        // first.
        QVERIFY(either > 40);
        // Counts the pixels dark in both against those dark in either: of 100, at least 80 must
        // coincide, which leaves room for slightly different edges.
        QVERIFY2(both >= 0.8 * either, qPrintable(QStringLiteral("%1 of %2").arg(both).arg(either)));
    }

    // The programs compile resources/resources.qrc themselves; here it is compiled the same
    // way by the resource compiler, registered and looked up.
    void programIcon()
    {
        const QString rcc = QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/rcc");
        if (!QFile::exists(rcc))
            QSKIP("no resource compiler");
        QTemporaryDir dir;
        const QString output = dir.filePath(QStringLiteral("resources.rcc"));
        // Blocks until rcc ends. A tool that cannot start or crashes gives a negative code, so
        // comparing with 0 covers that too.
        const int code = QProcess::execute(
            rcc, {QStringLiteral("-binary"),
                  QStringLiteral(KW_SOURCE_DIR "/resources/resources.qrc"), QStringLiteral("-o"),
                  output});
        QCOMPARE(code, 0);
        // The root "/program" is put before the names in the file, which keeps them apart from the
        // resources built into this test.
        QVERIFY(QResource::registerResource(output, QStringLiteral("/program")));
        const QIcon icon(QStringLiteral(":/program/Icon/KwDraw.ico"));
        QVERIFY(!icon.isNull());
        // The icon file holds several sizes, so small ones are not scaled down from large.
        const QList<QSize> sizes = icon.availableSizes();
        QVERIFY(sizes.contains(QSize(16, 16)));
        QVERIFY(sizes.contains(QSize(32, 32)));
        QVERIFY(drawsAt(icon, 16));
        QVERIFY(drawsAt(icon, 32));
        QVERIFY(drawsAt(icon, 128));
        // Needs the same file and root as the registration, and must come before dir goes out of
        // scope and removes the file.
        QVERIFY(QResource::unregisterResource(output, QStringLiteral("/program")));
    }

private:
    KwPlainWindow *m_window = nullptr;
};

KW_TEST_MAIN(TstResources)
#include "tst_resources.moc"
