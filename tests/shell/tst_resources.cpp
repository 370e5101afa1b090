#include "kwtest.h"

#include "shell/mainwindow/kwplainwindow.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLibraryInfo>
#include <QtCore/QProcess>
#include <QtCore/QResource>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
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

    // Every icon of the frame side by side, at tool-bar and menu size, for a person to look at.
    void iconSheet()
    {
        QList<QIcon> icons;
        for (int i = 0; i < A::StandardActionCount; ++i) {
            const QIcon icon = m_window->action(A::StandardAction(i))->icon();
            if (!icon.isNull())
                icons << icon;
        }
        icons << m_window->historyButton()->icon() << m_window->publicButton()->icon()
              << m_window->linkButton()->icon() << m_window->propertiesButton()->icon();
        const int cell = 36;
        QImage sheet(cell * 10, cell * 2 * ((icons.size() + 9) / 10), QImage::Format_ARGB32);
        sheet.fill(QColor(240, 240, 240));
        QPainter painter(&sheet);
        for (int i = 0; i < icons.size(); ++i) {
            const int x = (i % 10) * cell;
            const int y = (i / 10) * cell * 2;
            painter.drawPixmap(x + 6, y + 6, icons.at(i).pixmap(24, 24));
            painter.drawPixmap(x + 10, y + cell + 10, icons.at(i).pixmap(16, 16));
        }
        painter.end();
        KwTest::saveImage(sheet, QStringLiteral("shell-icons"));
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
        const int code = QProcess::execute(
            rcc, {QStringLiteral("-binary"),
                  QStringLiteral(KW_SOURCE_DIR "/resources/resources.qrc"), QStringLiteral("-o"),
                  output});
        QCOMPARE(code, 0);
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
        QVERIFY(QResource::unregisterResource(output, QStringLiteral("/program")));
    }

private:
    KwPlainWindow *m_window = nullptr;
};

KW_TEST_MAIN(TstResources)
#include "tst_resources.moc"
