#include "kwtest.h"
#include "kwtestfigure.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/grid/kwgrid.h"
#include "draw/window/kwdraw.h"

#include "figures/framework/gadfactory.h"
#include "figures/gad/gadlinklevel.h"
#include "figures/lines/kweditdataline.h"

#include "foundation/seams/kwdialogs.h"

#include "shell/office/kwscripthost.h"

#include "shell/graphics/kwfilmstrip.h"
#include "shell/graphics/kwgraphicthumbnails.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>

namespace {

// Answers every dialog request at once, since a modal dialog would stop the run until someone
// closed it.
class QuietDialogs : public KwDialogs
{
public:
    // Gives the same answer whatever buttons and default were offered; the text is kept in
    // messages for a test to look at.
    int message(QWidget *, Icon, const QString &, const QString &text, int, int) override
    {
        messages.append(text);
        return 0x00000400;
    }
    // The dialog passed in is never shown and counts as cancelled, so code that applies changes
    // only on acceptance applies none.
    int exec(QDialog *) override { return QDialog::Rejected; }
    // Ignores title, folder and filter and returns openName. init() does not reset that name, so
    // it stays set for later tests until another one changes it.
    QString openFileName(QWidget *, const QString &, const QString &, const QString &,
                         QString *) override
    {
        return openName;
    }
    void beep() override {}
    QStringList messages;
    QString openName;
};

// The drawing window with its office connection set as a connect command leaves it.
class ConnectedDraw : public KwDraw
{
public:
    // Writes the two members directly, so no script runs and the document need not exist yet. The
    // target is stored in eight bits: a value above 255 would lose its upper part.
    void connectTo(int target, const QString &document)
    {
        m_connectionTarget = quint8(target);
        m_connectedFile = document;
    }
};

// The arguments are set before startUp() and hold the program name alone, so no file is named on
// the command line. The window is not shown; tests that send mouse events or grab pictures show it
// themselves.
std::unique_ptr<ConnectedDraw> makeWindow()
{
    auto window = std::make_unique<ConnectedDraw>();
    window->setArguments({QStringLiteral("KwDraw7")});
    window->startUp();
    return window;
}

// Gives null when the window's collection is of another class. The callers use the result
// unchecked, so it suits drawing windows only.
KwDrawCollection *collectionOf(KwDraw *window)
{
    return qobject_cast<KwDrawCollection *>(window->collection());
}

// Appends a two-point figure straight to the page's list, without a tool or an edit, so the window
// is not told of a change; connectedFileSavesOnChange() relies on that. The factory must already
// know the test family, which initTestCase() registers. Both points are set before the geometry is
// worked out from them, and the scale is taken from the page's resolution.
KwFigure *addLine(KwDrawWidget *page, const KwVector &a, const KwVector &b)
{
    KwFigure *figure = GADFactory::global().createFigure(1, false, 0);
    figure->setControlPointPosition(0, a);
    figure->setControlPointPosition(1, b);
    figure->UpdateGeometryInfo();
    figure->setPage(page);
    page->figures().append(figure);
    figure->setScale(page->resolution());
    return figure;
}

// The distance from the first to the last row, and from the first to the last column,
// of a cell of the film strip's picture that more than length pixels of grey ink cross
// (the drawing's black lines, scaled down); the numbers and the pink selection frame do
// not count. -1 when no row or column is crossed so.
QPoint inkSpan(const QImage &picture, const QRect &cell, int length)
{
    // Ink must be dark and nearly colourless. A pink of 255, 128, 192 has a grey value of 181 and
    // would pass as dark, but its red and green differ by 127, far over 30, so it is left out.
    const auto isInk = [&picture](int x, int y) {
        const QRgb p = picture.pixel(x, y);
        return qGray(p) < 200 && qAbs(qRed(p) - qGreen(p)) < 30 && qAbs(qGreen(p) - qBlue(p)) < 30;
    };
    int top = -1, bottom = -1, left = -1, right = -1;
    // The first crossed row sets top once and each later one moves bottom: rows 20 and 90 give a
    // span of 70, a single row gives 0. The ink pixels of a row are counted together, so they need
    // not touch one another.
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        int ink = 0;
        for (int x = cell.left(); x <= cell.right(); ++x)
            ink += isInk(x, y);
        if (ink > length) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    for (int x = cell.left(); x <= cell.right(); ++x) {
        int ink = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            ink += isInk(x, y);
        if (ink > length) {
            left = left < 0 ? x : left;
            right = x;
        }
    }
    // x is the distance between columns, so it comes from upright lines, and y the distance
    // between rows, from level ones.
    return QPoint(left < 0 ? -1 : right - left, top < 0 ? -1 : bottom - top);
}

// Reads into a collection of its own and counts the figures of that collection's current page
// only. -1 means the file was not read or has no current page, which keeps a failure apart from an
// empty page's 0.
int figuresInFile(KwDraw *window, const QString &path)
{
    KwDrawCollection read;
    QByteArray geometry;
    if (!window->readFile(path, &read, &geometry) || !read.currentPage())
        return -1;
    return read.currentPage()->figures().size();
}

} // namespace

class TestDrawDocument : public QObject
{
    Q_OBJECT

private slots:
    // The family has to be registered before the first addLine(), which asks the global factory
    // for a figure.
    void initTestCase()
    {
        KwTestFigure::registerFamily({QStringLiteral("KwFigLine")});
        KwDialogs::setInstance(&m_dialogs);
    }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    // Runs after each test and data row, also when a check ended it early, so a script host set by
    // one test does not reach the next.
    void cleanup() { KwScriptHost::setInstance(nullptr); }
    // Stored settings would otherwise carry over from one test's window to the next one's.
    void init()
    {
        QSettings().clear();
        m_dialogs.messages.clear();
    }

    // Saved while connected to Word: opening restores the connection, shows the film
    // strip for one page and saves the file on every change.
    void connectedFileSavesOnChange()
    {
        QTemporaryDir dir;
        const QString document = dir.filePath(QStringLiteral("lesson.docx"));
        // An empty file will do: opening the drawing asks only that the document exists, as the
        // last part of this test shows.
        QFile doc(document);
        QVERIFY(doc.open(QIODevice::WriteOnly));
        doc.close();
        const QString path = dir.filePath(QStringLiteral("lesson.docx.kwd"));
        {
            // The scope ends the writing window before another opens the file, so what is checked
            // below can come only from the file.
            auto writer = makeWindow();
            addLine(collectionOf(writer.get())->currentPage(), KwVector(0, 0),
                    KwVector(500, 500));
            writer->connectTo(KwMainWindow::WordTarget, document);
            QVERIFY(writer->saveFile(path));
        }

        auto window = makeWindow();
        // Hidden first, so that the toolbar check after openFile() tests what opening did and not
        // how the window started.
        window->hideFilmStrip();
        QVERIFY(!window->isAutoSave());
        window->openFile(path);
        QCOMPARE(window->connectionTarget(), int(KwMainWindow::WordTarget));
        QCOMPARE(window->connectedFile(), document);
        QCOMPARE(collectionOf(window.get())->count(), 1);
        // isHidden() and not isVisible(): this window is never shown, so isVisible() would be
        // false for its children in any case.
        QVERIFY(!window->graphsToolBar()->isHidden());
        QVERIFY(window->isAutoSave());
        QCOMPARE(window->toolActionGroup()->checkedAction(),
                 window->toolAction(QStringLiteral("toolSelect")));

        KwDrawWidget *page = collectionOf(window.get())->currentPage();
        addLine(page, KwVector(100, 0), KwVector(900, 100));
        // Still 1, because addLine() told nobody. The edit reported by editSelection() on the next
        // line is what writes the file, which then holds 2.
        QCOMPARE(figuresInFile(window.get(), path), 1);
        window->editSelection(page);
        QCOMPARE(figuresInFile(window.get(), path), 2);

        // The document named in a file is taken only when it exists.
        QVERIFY(QFile::remove(document));
        auto other = makeWindow();
        other->openFile(path);
        QCOMPARE(other->connectionTarget(), int(KwMainWindow::NoTarget));
        QVERIFY(other->connectedFile().isEmpty());
        QVERIFY(!other->isAutoSave());
        // Only the connection is dropped; the page is read all the same.
        QCOMPARE(collectionOf(other.get())->count(), 1);
    }

    // One page of its own and three from the file make four, with the old page still first.
    void mergeAppendsPages()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("three.kwd"));
        {
            auto writer = makeWindow();
            KwDrawCollection *collection = collectionOf(writer.get());
            addLine(collection->currentPage(), KwVector(0, 0), KwVector(10, 10));
            writer->newGraphic();
            writer->newGraphic();
            QCOMPARE(collection->count(), 3);
            QVERIFY(writer->saveFile(path));
        }
        auto window = makeWindow();
        KwDrawCollection *collection = collectionOf(window.get());
        KwGraphicBase *first = collection->currentGraphic();
        QByteArray geometry;
        // The return value is the number of pages read. The saved state comes back in geometry and
        // is applied as a separate step.
        QCOMPARE(window->readForMerge(path, &geometry), 3);
        window->applyState(geometry);
        QCOMPARE(collection->count(), 4);
        QCOMPARE(collection->graphicAt(0), first);
        QCOMPARE(collection->currentIndex(), 3);
        // A merged page has to belong to this window's collection, which as its QObject parent
        // also deletes it.
        QCOMPARE(collectionOf(window.get())->graphicAt(1)->parent(), collection);
        // Index 1 is the first page of the file, the one with the line, so the pages kept their
        // order.
        QCOMPARE(qobject_cast<KwDrawWidget *>(collection->graphicAt(1))->figures().size(), 1);
        QVERIFY(!window->graphsToolBar()->isHidden());

        // A file that cannot be read merges nothing.
        QCOMPARE(window->readForMerge(dir.filePath(QStringLiteral("none.kwd")), &geometry), 0);
        QCOMPARE(collection->count(), 4);
    }

    // A merge brings pages, not the office connection: connected to Word, merging a
    // drawing saved while connected elsewhere (or a conversion file the office side left,
    // saved with none) keeps Word and its document, and the green tick runs no script of
    // another program.
    void mergeKeepsTheOfficeConnection_data()
    {
        QTest::addColumn<int>("savedTarget");
        QTest::addColumn<QString>("savedDocument");
        QTest::newRow("saved while connected to a presentation")
            << int(KwMainWindow::PowerpointTarget) << QStringLiteral("slides.pptx");
        QTest::newRow("conversion file, no connection") << int(KwMainWindow::NoTarget) << QString();
        QTest::newRow("saved while connected to another Word document")
            << int(KwMainWindow::WordTarget) << QStringLiteral("other.docx");
    }

    void mergeKeepsTheOfficeConnection()
    {
        QFETCH(int, savedTarget);
        QFETCH(QString, savedDocument);
        QTemporaryDir dir;
        // QVERIFY in a lambda returns from the lambda only: a failure is recorded, but the test
        // goes on to the next statement.
        const auto touch = [&dir](const QString &name) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        };
        touch(QStringLiteral("lesson.docx"));
        const QString lesson = dir.filePath(QStringLiteral("lesson.docx"));
        const QString merged = dir.filePath(QStringLiteral("merged.kwd"));
        {
            auto writer = makeWindow();
            addLine(collectionOf(writer.get())->currentPage(), KwVector(0, 0), KwVector(500, 500));
            if (!savedDocument.isEmpty())
                touch(savedDocument);
            // filePath() of an empty name gives the folder itself, which exists, so the row
            // without a document must pass an empty string instead.
            writer->connectTo(savedTarget,
                              savedDocument.isEmpty() ? QString() : dir.filePath(savedDocument));
            QVERIFY(writer->saveFile(merged));
        }

        // The host is shared by the rows; assigning a new one drops the scripts and the active
        // document of the row before. It must be in place before the connect command runs, which
        // takes the active document as the connected file.
        KwRecordingScriptHost &host = m_host;
        host = KwRecordingScriptHost();
        KwScriptHost::setInstance(&host);
        host.setActiveDocument(lesson);
        auto window = makeWindow();
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->action(KwMainWindow::ConnectWord)->trigger();
        QCOMPARE(window->connectionTarget(), int(KwMainWindow::WordTarget));
        QCOMPARE(window->connectedFile(), lesson);

        // The merge command asks for its file through the dialogs, which answer with this name.
        m_dialogs.openName = merged;
        window->action(KwMainWindow::FileMerge)->trigger();
        QCOMPARE(collectionOf(window.get())->count(), 2);
        QCOMPARE(window->connectionTarget(), int(KwMainWindow::WordTarget));
        QCOMPARE(window->connectedFile(), lesson);
        KwTest::saveImage(window->grab().toImage(),
                          QStringLiteral("drawdocument-merge-") + KwTest::rowTag());

        // Drops what connecting recorded, so the check below sees only what the green tick runs.
        host.clear();
        window->action(KwMainWindow::GreenTick)->trigger();
        // Word takes the picture from the clipboard: no script runs.
        QVERIFY(host.scripts().isEmpty());
    }

    // An inserted object of the old form grows its fonts with the screen: every figure
    // of every page.
    void scaleAllFontsReachesEveryPage()
    {
        // The second page is current when the fonts are scaled, so the first figure shows that
        // pages other than the current one are reached. 12 points times 1.5 gives 18 on both.
        auto window = makeWindow();
        KwDrawCollection *collection = collectionOf(window.get());
        KwFigure *first = addLine(collection->currentPage(), KwVector(0, 0), KwVector(10, 10));
        window->newGraphic();
        KwFigure *second = addLine(collection->currentPage(), KwVector(0, 0), KwVector(20, 20));
        QFont font;
        font.setPointSizeF(12);
        for (KwFigure *figure : {first, second}) {
            // The test family's style keeps no font; a line's does.
            auto *probe = dynamic_cast<KwTestFigure *>(figure);
            QVERIFY(probe);
            // The record is replaced before the font is set, as a font set earlier would go with
            // the old record.
            probe->replaceStyleRecord(new KwEditDataLine);
            figure->editStyle()->setFont(font);
        }
        collection->scaleAllFonts(1.5);
        QCOMPARE(first->editData()->font().pointSizeF(), 18.0);
        QCOMPARE(second->editData()->font().pointSizeF(), 18.0);
    }

    void cloneCopiesFiguresLinksAndGrid()
    {
        auto window = makeWindow();
        KwDrawCollection *collection = collectionOf(window.get());
        KwDrawWidget *page = collection->currentPage();
        KwFigure *a = addLine(page, KwVector(0, 0), KwVector(1000, 0));
        KwFigure *b = addLine(page, KwVector(1000, 0), KwVector(1000, 800));
        // This is a copy of the control point: the link made on it reaches the figure only through
        // setControlPoint() below.
        KwControlPoint point = b->controlPoints().at(0);
        GADDependency &dep = point.dependency();
        dep.setLevel(KwLL_LOCKEDTOPOINT);
        dep.setParentID1(int(a->uniqueId()));
        b->setControlPoint(0, point);
        page->grid().setGridType(1);
        page->setTool(7);

        window->action(KwMainWindow::CloneGraphic)->trigger();
        QCOMPARE(collection->count(), 2);
        KwDrawWidget *copy = collection->currentPage();
        QVERIFY(copy != page);
        QCOMPARE(copy->figures().size(), 2);
        QVERIFY(copy->figures().at(0) != a);
        // The copied link must name the copy's own first figure. With the old ID it would still
        // point at the figure on the page it was cloned from.
        QCOMPARE(copy->figures().at(1)->controlPoints().at(0).dependency().parentID1(),
                 int(copy->figures().at(0)->uniqueId()));
        QCOMPARE(copy->gridType(), 1);
        // The grid goes with the clone but the tool does not: 7 was set on the page copied from.
        QCOMPARE(copy->tool(), 0);
        QCOMPARE(copy->figures().at(0)->page(), static_cast<KwFigurePage *>(copy));

        // Without a current page the clone is an empty page.
        collection->clearCurrentIndex();
        window->newCopyGraphic();
        QCOMPARE(collection->count(), 3);
        QCOMPARE(collection->currentPage()->figures().size(), 0);
    }

    // Each thumbnail of the film strip shows its whole drawing: a square's four sides
    // are in its cell, also when the graphic properties dialog asked for a larger
    // thumbnail before the strip was shown.
    void thumbnailShowsTheWholeDrawing_data()
    {
        QTest::addColumn<bool>("propertiesFirst");
        QTest::newRow("strip") << false;
        QTest::newRow("graphic properties first") << true;
    }

    void thumbnailShowsTheWholeDrawing()
    {
        QFETCH(bool, propertiesFirst);
        auto window = makeWindow();
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        KwDrawCollection *collection = collectionOf(window.get());
        window->toolAction(QStringLiteral("toolRectangle"))->trigger();
        // 200 by 200 pixels: the equal sides are what lets the check at the end compare width with
        // height.
        KwDrawTest::drag(collection->currentPage(), QPoint(200, 150), QPoint(400, 350));
        QCOMPARE(collection->currentPage()->figures().size(), 1);
        if (propertiesFirst)
            window->editGraphicProperties();
        // A second page brings up the film strip; the click on its left button then goes back to
        // the page with the square.
        window->action(KwMainWindow::NewGraphic)->trigger();
        KwFilmStrip *strip = window->filmStrip();
        QVERIFY(strip->isVisible());
        QTest::mouseClick(strip->findChild<QPushButton *>(QStringLiteral("left")), Qt::LeftButton);
        QCOMPARE(collection->currentIndex(), 0);
        auto *thumbs = strip->findChild<KwGraphicThumbnails *>();
        const QImage picture = thumbs->grab().toImage();
        KwTest::saveImage(picture, QStringLiteral("filmstrip-%1").arg(QTest::currentDataTag()));
        // The sides stand as far apart across as down, most of the cell's height.
        const QPoint span = inkSpan(picture, QRect(0, 0, thumbs->thumbWidth(), picture.height()), 40);
        QVERIFY2(span.y() > 50 && qAbs(span.x() - span.y()) <= 3,
                 qPrintable(QStringLiteral("%1 x %2 in %3").arg(span.x()).arg(span.y()).arg(picture.height())));
    }

    // A page copied with the green tick comes back through the clipboard (the focus
    // returns from the program it was pasted into) as that page: it is shown, and no
    // other page is overwritten with it; the copied page keeps its undo steps.
    void copiedPageComesBackAsItself_data()
    {
        QTest::addColumn<bool>("otherPageCurrent");
        QTest::newRow("another page picked since") << true;
        QTest::newRow("the copied page current") << false;
    }

    void copiedPageComesBackAsItself()
    {
        QFETCH(bool, otherPageCurrent);
        auto window = makeWindow();
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        KwDrawCollection *collection = collectionOf(window.get());
        // The pages get one and two figures, so a page overwritten with the other shows in its
        // count.
        KwDrawWidget *first = collection->currentPage();
        window->toolAction(QStringLiteral("toolRectangle"))->trigger();
        KwDrawTest::drag(first, QPoint(200, 150), QPoint(400, 350));
        window->action(KwMainWindow::NewGraphic)->trigger();
        KwDrawWidget *copied = collection->currentPage();
        window->toolAction(QStringLiteral("toolRectangle"))->trigger();
        KwDrawTest::drag(copied, QPoint(100, 100), QPoint(150, 150));
        KwDrawTest::drag(copied, QPoint(300, 100), QPoint(350, 150));
        window->action(KwMainWindow::GreenTick)->trigger();
        const QImage picture = QGuiApplication::clipboard()->image();
        QVERIFY(!picture.isNull());
        // Copied in the program it went to.
        QGuiApplication::clipboard()->setImage(picture);
        KwFilmStrip *strip = window->filmStrip();
        if (otherPageCurrent) {
            QTest::mouseClick(strip->findChild<QPushButton *>(QStringLiteral("left")), Qt::LeftButton);
            QCOMPARE(collection->currentPage(), first);
        }

        // Called directly, since a test cannot count on the focus really leaving for another
        // program and returning.
        window->checkClipboardForGraphic();
        QCOMPARE(collection->count(), 2);
        QCOMPARE(first->figures().size(), 1);
        QCOMPARE(copied->figures().size(), 2);
        QCOMPARE(collection->currentPage(), copied);
        QCOMPARE(strip->findChild<KwGraphicThumbnails *>()->currentIndex(), 1);
        // Undo takes back the second rectangle only, leaving 1.
        window->action(KwMainWindow::EditUndo)->trigger();
        QCOMPARE(copied->figures().size(), 1);
    }

    void loadHelperRepaintsTheCurrentPage()
    {
        auto window = makeWindow();
        KwDrawCollection *collection = collectionOf(window.get());
        // The spy stays on this one page. The second call, made with no current page, must neither
        // fail nor send the signal again, so the count stays at 1.
        QSignalSpy repaints(collection->currentPage(), &KwGraphicBase::needUpdate);
        window->loadFromIDHelper();
        QCOMPARE(repaints.count(), 1);
        collection->clearCurrentIndex();
        window->loadFromIDHelper();
        QCOMPARE(repaints.count(), 1);
    }

private:
    // Members, because setInstance() is given their addresses and they have to outlive the tests
    // that use them.
    QuietDialogs m_dialogs;
    KwRecordingScriptHost m_host;
};

// The moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
KW_TEST_MAIN(TestDrawDocument)
#include "tst_drawdocument.moc"
