#include "kwtest.h"
#include "kwtestofficewindow.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwgroupmembers.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

// A drawing of every figure type on two pages (one group among them), saved in both forms,
// then damaged 300 ways per form (cut at every 1%, a bit flipped, a run zeroed, a count
// made huge) and opened through File > Open: each copy either opens whole or is refused
// with one message while the open document stays as it was.
namespace {

class Draw : public KwDraw
{
public:
    using KwDraw::readFile;
};

std::unique_ptr<Draw> makeWindow()
{
    auto window = std::make_unique<Draw>();
    window->setArguments({QStringLiteral("KwDraw7")});
    window->startUp();
    return window;
}

KwDrawCollection *collectionOf(KwDraw *window)
{
    return qobject_cast<KwDrawCollection *>(window->collection());
}

// Figures of a list, the members of groups counted (depth first).
int figureCount(const KwFigureVector &figures)
{
    int count = 0;
    for (KwFigure *figure : figures) {
        ++count;
        if (auto *group = dynamic_cast<KwGroupMembers *>(figure))
            count += figureCount(group->groupMembers());
    }
    return count;
}

// Figures per page, in page order.
QVector<int> figuresPerPage(KwDraw *window)
{
    QVector<int> counts;
    for (KwGraphicBase *graphic : window->collection()->graphics()) {
        if (auto *page = qobject_cast<KwDrawWidget *>(graphic))
            counts.append(figureCount(page->figures()));
    }
    return counts;
}

// Every type whose family is built (at most limit figures), made and placed with its points across the page.
void fillPage(KwDrawWidget *page, int copies, int seed, int limit = 1000)
{
    QRandomGenerator random{quint32(seed)};
    for (int copy = 0; copy < copies; ++copy) {
        for (int type = 1; type <= 78 && page->figures().size() < limit; ++type) {
            if (!GADFactory::canCreate(type) || type == 67 || type == 65 || type == 21)
                continue;
            KwFigure *figure = GADFactory::global().createFigure(type, false, 0);
            if (!figure)
                continue;
            for (int i = 0; i < figure->m_CP.size(); ++i)
                figure->m_CP.pointAt(i) = KwVector(1000 + random.bounded(20000),
                                                   1000 + random.bounded(20000));
            figure->UpdateGeometryInfo();
            figure->m_Page = page;
            page->figures().append(figure);
        }
    }
}

struct Damage
{
    QString name;
    QByteArray bytes;
};

void putCount(QByteArray &bytes, int at, quint32 value)
{
    for (int i = 0; i < 4 && at + i < bytes.size(); ++i)
        bytes[at + i] = char((value >> (24 - 8 * i)) & 0xFF);
}

// 300 damaged copies: 100 cuts, 100 single flipped bits, 50 zeroed runs, 50 huge counts
// (half at the counts that follow the blocks' tags, half anywhere).
QVector<Damage> damagedCopies(const QByteArray &file, quint32 seed)
{
    QVector<Damage> copies;
    for (int percent = 0; percent < 100; ++percent)
        copies.append({QStringLiteral("cut at %1%").arg(percent), file.left(file.size() * percent / 100)});
    QRandomGenerator random(seed);
    for (int i = 0; i < 100; ++i) {
        QByteArray bytes = file;
        const int at = random.bounded(bytes.size());
        const int bit = random.bounded(8);
        bytes[at] = char(bytes.at(at) ^ (1 << bit));
        copies.append({QStringLiteral("bit %1 of byte %2").arg(bit).arg(at), bytes});
    }
    for (int i = 0; i < 50; ++i) {
        QByteArray bytes = file;
        const int at = random.bounded(bytes.size());
        const int length = 1 + random.bounded(64);
        for (int j = at; j < qMin(bytes.size(), at + length); ++j)
            bytes[j] = 0;
        copies.append({QStringLiteral("%1 bytes zeroed at %2").arg(length).arg(at), bytes});
    }
    // A QString tag is its byte count and UTF-16; a count follows it (and a version byte).
    QVector<int> countPlaces;
    for (const char *tag : {"KwDrawCollection", "KwFigureVector", "KwDrawWidget", "Collection",
                            "KwControlPointArray"}) {
        QByteArray utf16;
        for (const char *c = tag; *c; ++c)
            utf16 += QByteArray(1, '\0') + *c;
        for (int at = file.indexOf(utf16); at >= 0; at = file.indexOf(utf16, at + 1)) {
            countPlaces.append(at + utf16.size());
            countPlaces.append(at + utf16.size() + 1);
        }
    }
    const quint32 huge[] = {0x7FFFFFFFu, 0xFFFFFFFFu, 0x40000000u, 0x00FFFFFFu, 0x80000000u};
    for (int i = 0; i < 50; ++i) {
        QByteArray bytes = file;
        const int at = (i % 2 == 0 && !countPlaces.isEmpty())
            ? countPlaces.at(random.bounded(countPlaces.size()))
            : random.bounded(qMax(1, bytes.size() - 4));
        const quint32 value = huge[random.bounded(5)];
        putCount(bytes, at, value);
        copies.append({QStringLiteral("count %1 at %2").arg(value).arg(at), bytes});
    }
    return copies;
}

} // namespace

// The box around the figures' dark ink, the grid's light lines left out.
QRect figureInk(const QImage &image)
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

class TestDamagedDrawings : public QObject
{
    Q_OBJECT

private:
    GrabbingDialogs m_dialogs;
    QTemporaryDir m_folder;

    // Opens every damaged copy of the document saved as fileName in window, which holds
    // the one-page document "kept" (figures per page).
    void openAll(const QString &suffix, bool current)
    {
        QVector<int> original;
        QByteArray file;
        const QString path = m_folder.filePath(QStringLiteral("drawing.") + suffix);
        {
            auto writer = makeWindow();
            KwDrawCollection *collection = collectionOf(writer.get());
            fillPage(collection->currentPage(), 1, 7);
            KwDrawWidget *first = collection->currentPage();
            // Five of the figures become one group.
            QList<KwFigure *> members;
            for (int i = 0; i < 5; ++i)
                members << first->figures().at(i);
            first->setSelection(members);
            first->group();
            KwDrawWidget *second = collection->newGraphic(QString(), QString());
            collection->addGraphic(second);
            fillPage(second, 1, 11, 4);
            original = figuresPerPage(writer.get());
            QVERIFY(current ? writer->writeFile(path, false) : writer->saveFile(path));
            QFile saved(path);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            file = saved.readAll();
        }
        QVERIFY(original.size() == 2 && original.at(0) > 25);
        {
            // The undamaged file opens whole.
            auto reader = makeWindow();
            m_dialogs.fileNames << path;
            reader->fileOpen();
            QCOMPARE(figuresPerPage(reader.get()), original);
            QVERIFY(m_dialogs.messages.isEmpty());
        }

        auto window = makeWindow();
        KwDrawWidget *keptPage = collectionOf(window.get())->currentPage();
        // A small document, so that putting it back after each copy costs little.
        fillPage(keptPage, 1, 3, 3);
        const QString keptFile = m_folder.filePath(QStringLiteral("kept.kwdx"));
        QVERIFY(window->writeFile(keptFile, false));
        const QVector<int> kept = figuresPerPage(window.get());

        const QString damagedPath = m_folder.filePath(QStringLiteral("damaged.") + suffix);
        int opened = 0;
        int refused = 0;
        const QVector<Damage> copies = damagedCopies(file, current ? 78 : 87);
        QCOMPARE(copies.size(), 300);
        QElapsedTimer clock;
        clock.start();
        for (const Damage &damage : copies) {
            QFile out(damagedPath);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(damage.bytes);
            out.close();
            m_dialogs.messages.clear();
            window->collection()->setModified(false);
            // What File > Open does once the name is chosen (the undamaged file above took
            // the whole command, which also stores each graphic with its thumbnail).
            window->openFile(damagedPath);
            const QVector<int> now = figuresPerPage(window.get());
            const QString why = damage.name + QStringLiteral(": ") + m_dialogs.messages.join(" / ");
            if (window->currentFile() == damagedPath) {
                // Opened: whole, and silently.
                QVERIFY2(now == original, qPrintable(why));
                QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(why));
                ++opened;
                // Back to the kept document for the next copy (closed first, so the open
                // has nothing to keep).
                window->fileClose();
                window->openFile(keptFile);
                QCOMPARE(figuresPerPage(window.get()), kept);
            } else {
                // Refused: one message, and the open document as it was.
                QVERIFY2(m_dialogs.messages.size() == 1, qPrintable(why));
                QVERIFY2(now == kept, qPrintable(why));
                QCOMPARE(window->currentFile(), keptFile);
                ++refused;
            }
        }
        qInfo("%s: %d opened whole, %d refused, %lld ms", qPrintable(suffix), opened, refused,
              clock.elapsed());
        QVERIFY(refused > 100);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        registerFigureFamilies();
        // The readers log every point they read; 600 documents of it would drown the output.
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        KwDialogs::setInstance(&m_dialogs);
    }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init() { m_dialogs.messages.clear(); }

    void currentForm() { openAll(QStringLiteral("kwdx"), true); }
    void drawingFile() { openAll(QStringLiteral("kwd"), false); }
    void oneMessageOverTheDrawnPage_data();
    void oneMessageOverTheDrawnPage();
};

void TestDamagedDrawings::oneMessageOverTheDrawnPage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");
    QByteArray drawing;
    {
        auto writer = makeWindow();
        fillPage(collectionOf(writer.get())->currentPage(), 1, 5, 12);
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

// File > Open of a damaged drawing as the user meets it: one message box, shown over
// the drawing that stays open, drawn on the page all the while.
void TestDamagedDrawings::oneMessageOverTheDrawnPage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    auto window = makeWindow();
    window->resize(1000, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawCollection *collection = collectionOf(window.get());
    fillPage(collection->currentPage(), 1, 3, 6);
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

KW_TEST_MAIN(TestDamagedDrawings)
#include "tst_damageddrawings.moc"
