// A drawing found again in the store's history, in the real window: Tools > View History
// loads it over the page shown, whatever was last done on that page.
#include "kwtest.h"
#include "kwdrawtestpage.h"
#include "kwteststattable.h"

#include "draw/canvas/kwannotationrelay.h"
#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/dialogs/kwstatproperties.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadsettings.h"
#include "figures/statgraph/kwfigstat.h"

#include "foundation/record/kwrecord.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwclock.h"
#include "foundation/seams/kwkeyboard.h"

#include "shell/dialogs/kwgraphichistory.h"
#include "shell/undo/kwundostack.h"

#include "stats/table/kwsdatatable.h"
#include "stats/window/kwsmainwidget.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtGui/QGuiApplication>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTreeWidget>

#include <functional>

namespace {

using namespace KwDrawTest;

// Silent, but the history dialog picks the graphic named by pick, and the save question
// is answered Discard (and counted).
class HistoryDialogs : public SilentDialogs
{
public:
    int message(QWidget *parent, Icon icon, const QString &title, const QString &text, int buttons,
                int defaultButton) override
    {
        if (!text.contains(QLatin1String("Do you want to save")))
            return SilentDialogs::message(parent, icon, title, text, buttons, defaultButton);
        ++saveQuestions;
        return QMessageBox::Discard;
    }
    int saveQuestions = 0;
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &,
                         QString *) override
    {
        return names.isEmpty() ? QString() : names.takeFirst();
    }
    QStringList names;
    int exec(QDialog *dialog) override
    {
        auto *history = qobject_cast<KwGraphicHistory *>(dialog);
        if (!history)
            return QDialog::Rejected;
        QTreeWidgetItem *graphics = history->graphicsEntry();
        shownPictures.clear();
        for (int i = 0; i < graphics->childCount(); ++i) {
            const QIcon icon = graphics->child(i)->icon(0);
            shownPictures.insert(graphics->child(i)->data(0, Qt::UserRole).toString(),
                                 icon.isNull() ? QImage() : icon.pixmap(100, 66).toImage());
        }
        for (int i = 0; i < graphics->childCount(); ++i) {
            if (graphics->child(i)->data(0, Qt::UserRole).toString() == pick) {
                history->list()->setCurrentItem(graphics->child(i));
                return QDialog::Accepted;
            }
        }
        return QDialog::Rejected;
    }
    QString pick;
    // The picture each listed graphic showed, by identifier, at the last run.
    QMap<QString, QImage> shownPictures;
};

// Pixels of a picture that are not the white ground.
int inkIn(const QImage &picture)
{
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ink += qGray(picture.pixel(x, y)) < 230;
    return ink;
}

// The page's figures as they are stored, without the numbers a load gives them afresh.
QString pageText(KwDrawWidget *page)
{
    return page->figures().toRecordText(KwRecord::WriteVerbose)
        .remove(QRegularExpression(QStringLiteral("<\\|m_UniqueID=\\d+\\|>")));
}

void drawCircle(KwDraw *window, const QPoint &centre, int radius)
{
    window->toolAction(QStringLiteral("toolCircleCentreRadius"))->trigger();
    drag(window->drawCollection(), centre, centre + QPoint(radius, 0));
}

// The last thing done on the page before the load, each a step of its undo history.
using Edit = std::function<void(KwDraw *)>;

} // namespace

Q_DECLARE_METATYPE(Edit)

class TestDrawHistory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init()
    {
        QSettings().clear();
        GADSettings::setAttractionMode(0);
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void loadedOverEditsUndoesNothing_data();
    void loadedOverEditsUndoesNothing();
    void tipOfTheReplacedPageGoes();
    void savedDrawingsShowTheirPictures();
    void pictureOnTheClipboardKeepsLaterEdits_data();
    void pictureOnTheClipboardKeepsLaterEdits();
    void greenTickSaysWhenNothingWasStored_data();
    void greenTickSaysWhenNothingWasStored();

private:
    HistoryDialogs m_dialogs;
};

void TestDrawHistory::loadedOverEditsUndoesNothing_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::newRow("circle drawn") << Edit([](KwDraw *window) { drawCircle(window, QPoint(300, 300), 60); });
    QTest::newRow("circle moved") << Edit([](KwDraw *window) {
        drawCircle(window, QPoint(300, 300), 60);
        window->toolAction(QStringLiteral("toolSelect"))->trigger();
        clickAt(window->drawCollection(), QPoint(360, 300));
        drag(window->drawCollection(), QPoint(360, 300), QPoint(460, 380));
    });
    QTest::newRow("circle deleted") << Edit([](KwDraw *window) {
        drawCircle(window, QPoint(300, 300), 60);
        KwDrawWidget *page = pageOf(window);
        page->setSelection({page->figures().at(0)});
        page->deleteSelection();
    });
    QTest::newRow("statistics typed") << Edit([](KwDraw *window) {
        window->toolAction(QStringLiteral("toolStatGraph"))->trigger();
        drag(window->drawCollection(), QPoint(80, 60), QPoint(460, 360));
        auto *figure = qobject_cast<KwFigStat *>(pageOf(window)->figures().at(0));
        QVERIFY(figure && figure->propertiesWindow());
        KwStatProperties *properties = figure->propertiesWindow();
        QApplication::setActiveWindow(properties);
        properties->mainWidget()->dataTable()->setFocus();
        KwTest::typeCell(properties->mainWidget()->dataTable(), 0, 0, QStringLiteral("7"));
        QTest::mouseClick(properties->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
}

// The loaded drawing replaces the page's figures: what was recorded on those is gone
// with them, so Undo and Redo have nothing to do and the drawing stays as loaded.
void TestDrawHistory::loadedOverEditsUndoesNothing()
{
    QFETCH(Edit, edit);
    auto window = makeWindow();
    window->resize(900, 700);
    KwDrawWidget *page = pageOf(window.get());
    window->toolAction(QStringLiteral("toolLine"))->trigger();
    drag(window->drawCollection(), QPoint(100, 500), QPoint(500, 520));
    QCOMPARE(page->figures().size(), 1);
    window->saveToID(page);
    m_dialogs.pick = page->id();
    QVERIFY(window->localStore().hasRecord(m_dialogs.pick));
    const QString stored = pageText(page);

    // Stored in the history is not saved in a file: New asks first.
    m_dialogs.saveQuestions = 0;
    window->action(KwMainWindow::FileNew)->trigger();
    QCOMPARE(m_dialogs.saveQuestions, 1);
    page = pageOf(window.get());
    edit(window.get());
    if (QTest::currentTestFailed())
        return;
    QVERIFY(page->undoStack()->currentStep() > 0);

    window->action(KwMainWindow::ViewHistory)->trigger();
    QCOMPARE(pageOf(window.get()), page);
    QCOMPARE(page->id(), m_dialogs.pick);
    QCOMPARE(pageText(page), stored);
    for (KwMainWindow::StandardAction step : {KwMainWindow::EditUndo, KwMainWindow::EditRedo,
                                              KwMainWindow::EditUndo}) {
        window->action(step)->trigger();
        window->drawCollection()->grab();
        QCOMPARE(page->figures().size(), 1);
        QCOMPARE(pageText(page), stored);
    }
}

// The information tip of a figure of the replaced page does not stand over the drawing
// loaded in its place.
void TestDrawHistory::tipOfTheReplacedPageGoes()
{
    auto window = makeWindow();
    window->resize(900, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    window->saveToID(page);
    m_dialogs.pick = page->id();
    QWidget *canvas = window->drawCollection();
    drawCircle(window.get(), QPoint(300, 300), 60);
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    clickAt(canvas, QPoint(360, 300));
    QCOMPARE(page->selection().size(), 1);
    moveTo(canvas, QPoint(360, 302));
    KwAnnotationRelay *relay = qobject_cast<KwDrawCollection *>(canvas)->annotationRelay();
    QVERIFY(relay->isTipDisplayed());

    window->action(KwMainWindow::ViewHistory)->trigger();
    QCOMPARE(page->figures().size(), 0);
    QVERIFY(!relay->isTipDisplayed());
    const QImage loaded = canvas->grab().toImage();
    KwTest::saveImage(loaded, QStringLiteral("drawhistory_loaded_without_tip"));
    moveTo(canvas, QPoint(365, 305));
    QCOMPARE(loaded, canvas->grab().toImage());
}

// Drawings saved with File > Save are listed with a picture of what was saved: the
// entries of one day differ only by it.
void TestDrawHistory::savedDrawingsShowTheirPictures()
{
    QTemporaryDir folder;
    m_dialogs.names = QStringList{folder.filePath(QStringLiteral("circle.kwdx")),
                       folder.filePath(QStringLiteral("line.kwdx"))};
    auto window = makeWindow();
    window->resize(900, 700);
    drawCircle(window.get(), QPoint(300, 300), 60);
    window->action(KwMainWindow::FileSave)->trigger();
    const QString circle = pageOf(window.get())->id();
    window->action(KwMainWindow::FileNew)->trigger();
    window->toolAction(QStringLiteral("toolLine"))->trigger();
    drag(window->drawCollection(), QPoint(100, 500), QPoint(500, 520));
    window->action(KwMainWindow::FileSave)->trigger();
    const QString line = pageOf(window.get())->id();
    QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("line.kwdx"))));

    m_dialogs.pick.clear();
    window->action(KwMainWindow::ViewHistory)->trigger();
    const QImage circlePicture = m_dialogs.shownPictures.value(circle);
    const QImage linePicture = m_dialogs.shownPictures.value(line);
    KwTest::saveImage(circlePicture, QStringLiteral("drawhistory_circle_listed"));
    QVERIFY(inkIn(circlePicture) > 20);
    QVERIFY(inkIn(linePicture) > 10);
    QVERIFY(circlePicture != linePicture);

    // Saved again after a change, into its file: the entry shows the drawing as it is now.
    drawCircle(window.get(), QPoint(300, 300), 60);
    window->action(KwMainWindow::FileSave)->trigger();
    window->action(KwMainWindow::ViewHistory)->trigger();
    const QImage changed = m_dialogs.shownPictures.value(line);
    KwTest::saveImage(changed, QStringLiteral("drawhistory_line_and_circle_listed"));
    QVERIFY(inkIn(changed) > inkIn(linePicture));
}

KW_TEST_MAIN(TestDrawHistory)
#include "tst_drawhistory.moc"

void TestDrawHistory::pictureOnTheClipboardKeepsLaterEdits_data()
{
    QTest::addColumn<bool>("otherDrawing");
    QTest::newRow("picture of the drawing shown") << false;
    QTest::newRow("picture of another drawing") << true;
}

// The green tick puts the drawing's picture on the clipboard for a worksheet; the teacher
// goes on drawing, pastes it in the worksheet, copies it there and comes back. The picture
// named the drawing shown: it stays as it is now. It named another drawing: that one opens
// in a page of its own beside the page drawn on, which keeps what was drawn.
void TestDrawHistory::pictureOnTheClipboardKeepsLaterEdits()
{
    QFETCH(bool, otherDrawing);
    qint64 now = QDateTime::currentMSecsSinceEpoch();
    // A picture left there would be loaded as the window starts.
    QGuiApplication::clipboard()->clear();
    KwClock::setSource([&now] { return QDateTime::fromMSecsSinceEpoch(now); });
    auto window = makeWindow();
    window->resize(900, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    drawCircle(window.get(), QPoint(300, 300), 60);
    window->action(KwMainWindow::GreenTick)->trigger();
    const QString pictured = pageOf(window.get())->id();
    const QImage picture = QGuiApplication::clipboard()->image();
    QVERIFY(!picture.isNull());
    if (otherDrawing)
        window->action(KwMainWindow::FileNew)->trigger();
    window->toolAction(QStringLiteral("toolLine"))->trigger();
    drag(window->drawCollection(), QPoint(100, 500), QPoint(500, 520));
    const QString drawnOn = pageOf(window.get())->id();
    const QString drawn = pageText(pageOf(window.get()));
    QCOMPARE(pageOf(window.get())->figures().size(), otherDrawing ? 1 : 2);

    window->focusChanged(window->drawCollection(), nullptr);
    // Copied in the worksheet.
    QGuiApplication::clipboard()->setImage(picture);
    now += 5000;
    window->focusChanged(nullptr, window->drawCollection());
    QCoreApplication::processEvents();
    KwClock::setSource({});

    KwDrawWidget *page = pageOf(window.get());
    QCOMPARE(page->id(), pictured);
    KwGraphicCollection *collection = window->collection();
    QCOMPARE(collection->count(), otherDrawing ? 2 : 1);
    if (!otherDrawing) {
        QCOMPARE(pageText(page), drawn);
        return;
    }
    QCOMPARE(page->figures().size(), 1);
    auto *drawnPage = qobject_cast<KwDrawWidget *>(collection->graphicAt(0));
    QVERIFY(drawnPage);
    QCOMPARE(drawnPage->id(), drawnOn);
    QCOMPARE(pageText(drawnPage), drawn);
}

void TestDrawHistory::greenTickSaysWhenNothingWasStored_data()
{
    QTest::addColumn<bool>("heldByAnotherProgram");
    QTest::newRow("database in use by another program") << true;
    QTest::newRow("database folder cannot be made") << false;
}

// The green tick stores the drawing in the history. A database that cannot take it (held
// by another program, or not there at all) leaves the history without it, and the status
// bar says so instead of telling the teacher it is stored.
void TestDrawHistory::greenTickSaysWhenNothingWasStored()
{
    QFETCH(bool, heldByAnotherProgram);
    QTemporaryDir folder;
    const QString blocker = folder.filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString database = heldByAnotherProgram
        ? folder.filePath(QStringLiteral("norvaneGraphics.db"))
        : blocker + QStringLiteral("/Norvane/norvaneGraphics.db");
    QSettings().setValue(QStringLiteral("General/Database"), database);
    QGuiApplication::clipboard()->clear();
    {
        auto window = makeWindow();
        window->resize(900, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        if (heldByAnotherProgram) {
            other.setDatabaseName(database);
            other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        }
        drawCircle(window.get(), QPoint(300, 300), 60);
        // The status bar's texts in turn: the synchronisation that follows has its own.
        QSignalSpy shown(window->statusBar(), &QStatusBar::messageChanged);
        window->action(KwMainWindow::GreenTick)->trigger();
        const QString id = pageOf(window.get())->id();
        KwTest::saveImage(window->grab().toImage(), QStringLiteral("drawhistory_not_stored_")
                                                        + (heldByAnotherProgram ? "held" : "missing"));
        QStringList texts;
        for (const QList<QVariant> &text : qAsConst(shown))
            texts << text.first().toString();
        QVERIFY2(texts.contains(KwMainWindow::notStoredMessage()), qPrintable(texts.join(QLatin1String(" / "))));
        QVERIFY(!texts.contains(KwMainWindow::storedInHistoryMessage()));
        if (heldByAnotherProgram) {
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("COMMIT")));
            other.close();
        }
        m_dialogs.pick.clear();
        window->action(KwMainWindow::ViewHistory)->trigger();
        QVERIFY(!m_dialogs.shownPictures.contains(id));

        if (heldByAnotherProgram) {
            // Free again: the next green tick stores it, and says so.
            shown.clear();
            window->action(KwMainWindow::GreenTick)->trigger();
            QVERIFY(!shown.isEmpty());
            QCOMPARE(shown.first().first().toString(), KwMainWindow::storedInHistoryMessage());
            const QString stored = pageOf(window.get())->id();
            window->action(KwMainWindow::ViewHistory)->trigger();
            QVERIFY(inkIn(m_dialogs.shownPictures.value(stored)) > 20);
        }
        other = QSqlDatabase();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    QSettings().remove(QStringLiteral("General/Database"));
}
