#include "kwtest.h"
#include "kwtestdrawing.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

// The box around the figures' dark ink, the grid's light lines left out.
static QRect figureInk(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// Also grabs the page as it stands while each message box is up.
class GrabbingDialogs : public KwTestDialogs
{
public:
    int message(QWidget *parent, Icon icon, const QString &title, const QString &text, int buttons,
                int defaultButton) override
    {
        if (page)
            pages << page->grab().toImage();
        return KwTestDialogs::message(parent, icon, title, text, buttons, defaultButton);
    }
    QWidget *page = nullptr;
    QList<QImage> pages;
};

// The drawing of draw/damageddrawings saved in the older drawing-file form (.kwd), damaged
// 300 ways and opened through File > Open: each copy opens whole or is refused with one
// message, the open document kept; and File > Open of a damaged drawing as the user
// meets it.
class TestDamagedOldDrawings : public QObject
{
    Q_OBJECT

private:
    GrabbingDialogs m_dialogs;
    QTemporaryDir m_folder;

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        KwTestDrawing::startDamagedDrawings(m_dialogs);
    }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init() { m_dialogs.messages.clear(); }

    void drawingFile() { KwTestDrawing::openDamagedDrawings(m_dialogs, m_folder, false, 87); }
    void oneMessageOverTheDrawnPage_data();
    void oneMessageOverTheDrawnPage();
};

void TestDamagedOldDrawings::oneMessageOverTheDrawnPage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");
    QByteArray drawing;
    {
        auto writer = KwTestDrawing::start();
        KwTestDrawing::fillPage(KwTestDrawing::collectionOf(writer.get())->currentPage(), 1, 5, 12);
        const QString path = m_folder.filePath(QStringLiteral("whole.kwd"));
        QVERIFY(writer->saveFile(path));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        drawing = saved.readAll();
    }
    QTest::newRow("cut in half") << drawing.left(drawing.size() / 2)
                                 << QStringLiteral("Cannot read file");
    QTest::newRow("no drawing at all") << QByteArray("Dear parents,\nthe trip is on Monday.\n")
                                       << QStringLiteral("Load Error|");
}

// One message box, shown over the drawing that stays open, drawn on the page all the while.
void TestDamagedOldDrawings::oneMessageOverTheDrawnPage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    auto window = KwTestDrawing::start();
    window->resize(1000, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawCollection *collection = KwTestDrawing::collectionOf(window.get());
    KwTestDrawing::fillPage(collection->currentPage(), 1, 3, 6);
    collection->currentPage()->setSelection({});
    collection->update();
    QWidget *page = collection;
    const QImage before = page->grab().toImage();
    KwTest::saveImage(before, QStringLiteral("damaged-open-before-%1").arg(QTest::currentDataTag()));
    const QRect drawn = figureInk(before);
    QVERIFY(drawn.width() > 50 && drawn.height() > 50);

    const QString path = m_folder.filePath(QStringLiteral("damaged-by-hand.kwd"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
    out.close();
    m_dialogs.pages.clear();
    m_dialogs.page = page;
    m_dialogs.fileNames << path;
    window->fileOpen();
    m_dialogs.page = nullptr;

    QCOMPARE(m_dialogs.messages.size(), 1);
    QVERIFY2(m_dialogs.messages.at(0).contains(says), qPrintable(m_dialogs.messages.at(0)));
    QCOMPARE(m_dialogs.pages.size(), 1);
    const QImage during = m_dialogs.pages.at(0);
    KwTest::saveImage(during, QStringLiteral("damaged-open-message-%1").arg(QTest::currentDataTag()));
    QCOMPARE(figureInk(during), drawn);
    QVERIFY(window->currentFile() != path);
    QCOMPARE(collection->currentPage()->figures().size(), 6);
}

KW_TEST_MAIN(TestDamagedOldDrawings)
#include "tst_damagedolddrawings.moc"
