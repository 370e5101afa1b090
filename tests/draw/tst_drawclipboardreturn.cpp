// Coming back to the drawing window with a graphic's picture on the clipboard: the check
// runs when the program becomes active after another program, not on a return from its
// own dialogs; it passes over a clipboard the program filled itself; it shows the page the
// picture names, or opens a stored graphic in a page of its own, never over a page that
// holds work; and it never changes the page while a command runs.
#include "kwdrawtestpage.h"
#include "kwtest.h"
#include "kwtestglobals.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/diagrams/kwfigvenn.h"

#include "figures/pictures/kwfigbitmap.h"

#include "foundation/image/kwimageid.h"
#include "foundation/seams/kwclock.h"
#include "foundation/seams/kwdialogs.h"

#include "shell/graphics/kwfilmstrip.h"
#include "shell/graphics/kwgraphicthumbnails.h"

#include <QtCore/QMimeData>
#include <QtCore/QUuid>
#include <QtGui/QClipboard>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>

#include <functional>

namespace {

using namespace KwDrawTest;

// The clock the window reads the time away from it by.
qint64 now = 1700000000000;

// The save dialog as a person meets it, a few seconds after the last command: a modal
// window of the program whose name field takes the focus while the name is chosen (two
// seconds on the clock) and gives it up when it closes; duringDialog runs while it is open.
class SavingDialogs : public SilentDialogs
{
public:
    // Deletes are confirmed; a changed drawing closed by New is not saved.
    int message(QWidget *, Icon, const QString &, const QString &, int buttons, int) override
    {
        if (buttons & QMessageBox::Discard)
            return QMessageBox::Discard;
        return (buttons & QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    }
    QString saveFileName(QWidget *parent, const QString &, const QString &, const QString &,
                         QString *) override
    {
        now += 3000;
        QDialog dialog(parent);
        dialog.setWindowTitle(QStringLiteral("Save as PNG"));
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.resize(300, 200);
        auto *name = new QLineEdit(&dialog);
        name->setFocus();
        dialog.show();
        QTest::qWaitForWindowExposed(&dialog);
        QApplication::processEvents();
        now += 2000;
        if (duringDialog)
            duringDialog(&dialog);
        QApplication::processEvents();
        dialog.hide();
        QApplication::processEvents();
        return names.isEmpty() ? QString() : names.takeFirst();
    }

    QStringList names;
    std::function<void(QDialog *)> duringDialog;
};

// Another program takes the focus for five seconds (copying onto the clipboard there, or
// not), then the focus comes back to window.
void awayAndBack(QWidget *window, const std::function<void()> &inTheOtherProgram = {})
{
    QApplication::setActiveWindow(nullptr);
    QApplication::processEvents();
    now += 5000;
    if (inTheOtherProgram)
        inTheOtherProgram();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    QApplication::processEvents();
}

QAction *saveAsAction(KwDraw *window, const char *format)
{
    for (QAction *action : window->saveAsActions())
        if (action->data().toString() == QLatin1String(format))
            return action;
    return nullptr;
}

KwFigure *drawVenn(KwDraw *window, const char *tool)
{
    window->toolAction(QLatin1String(tool))->trigger();
    drag(window->drawCollection(), QPoint(150, 120), QPoint(550, 420));
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    KwDrawWidget *page = pageOf(window);
    return page->figures().isEmpty() ? nullptr : page->figures().at(page->figures().size() - 1);
}

// The identifier an exported picture carries in its border.
QUuid pictured(const QString &path)
{
    return decodeImageID(QImage(path)).id();
}

} // namespace

class TestDrawClipboardReturn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        KwDialogs::setInstance(&m_dialogs);
        KwClock::setSource([] { return QDateTime::fromMSecsSinceEpoch(now); });
    }
    void cleanupTestCase()
    {
        KwDialogs::setInstance(nullptr);
        KwClock::setSource({});
    }
    void init()
    {
        KwTest::resetGlobals();
        QGuiApplication::clipboard()->clear();
        m_dialogs.names.clear();
        m_dialogs.duringDialog = nullptr;
    }

    void exportsAfterCopyAndReturnWriteTheirPage();
    void ownClipboardIsPassedOver();
    void pictureFromAnotherProgram_data();
    void pictureFromAnotherProgram();
    void noPageChangeWhileACommandRuns();
    void pictureOfAnotherWindowIsPasted();

private:
    // The window with a two-set Venn diagram on page 1, copied with Edit > Copy Graphic
    // and Return, and a three-set one on page 2, made with File > Create New Graphic.
    std::unique_ptr<KwDraw> twoPages()
    {
        auto window = makeShownWindow();
        if (!window)
            return nullptr;
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
        drawVenn(window.get(), "toolVenn2");
        window->action(KwMainWindow::GreenTick)->trigger();
        m_first = pageOf(window.get());
        m_firstPicture = QGuiApplication::clipboard()->image();
        window->action(KwMainWindow::NewGraphic)->trigger();
        drawVenn(window.get(), "toolVenn3");
        m_second = pageOf(window.get());
        return window;
    }

    SavingDialogs m_dialogs;
    QPointer<KwDrawWidget> m_first;
    QPointer<KwDrawWidget> m_second;
    QImage m_firstPicture;
};

// Page 1 copied and returned, page 2 drawn, File > Save As > PNG twice: both files are
// page 2; the return from the first save dialog changes nothing.
void TestDrawClipboardReturn::exportsAfterCopyAndReturnWriteTheirPage()
{
    auto window = twoPages();
    QVERIFY(window);
    QVERIFY(m_first && m_second && m_first != m_second);
    QVERIFY(!m_firstPicture.isNull());
    QCOMPARE(decodeImageID(m_firstPicture).id(), QUuid(m_first->id()));
    const QString first = KwTest::sandboxPath() + QStringLiteral("/venn-first.png");
    const QString second = KwTest::sandboxPath() + QStringLiteral("/venn-second.png");
    m_dialogs.names = QStringList{first, second};
    saveAsAction(window.get(), "PNG")->trigger();
    saveAsAction(window.get(), "PNG")->trigger();
    QApplication::processEvents();
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("drawclipboardreturn-after-exports"));
    KwTest::saveImage(QImage(second), QStringLiteral("drawclipboardreturn-second-export"));
    QCOMPARE(pictured(first), QUuid(m_second->id()));
    QCOMPARE(pictured(second), QUuid(m_second->id()));
    QCOMPARE(pageOf(window.get()), m_second.data());
}

// The program's own picture, still on the clipboard when the teacher comes back without
// copying anything elsewhere, names a page left on purpose: the page shown stays.
void TestDrawClipboardReturn::ownClipboardIsPassedOver()
{
    auto window = twoPages();
    QVERIFY(window);
    QVERIFY(!QGuiApplication::clipboard()->image().isNull());
    awayAndBack(window.get());
    QCOMPARE(pageOf(window.get()), m_second.data());
    QCOMPARE(window->collection()->count(), 2);
    QVERIFY(!QGuiApplication::clipboard()->image().isNull());
}

void TestDrawClipboardReturn::pictureFromAnotherProgram_data()
{
    QTest::addColumn<QString>("copied");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("pageOneNamed");
    // The picture of page 1, copied in the word processor it was pasted into.
    QTest::newRow("picture of a page of the document") << "picture" << 2 << 0 << true;
    QTest::newRow("identifier of a page as text") << "text" << 2 << 0 << true;
    // Page 1 deleted from the document since: its stored record opens in a page of its
    // own, page 2 keeps its Venn diagram.
    QTest::newRow("stored graphic, page holding work") << "stored" << 2 << 1 << true;
    // A new document whose page is untouched: the stored record goes into that page.
    QTest::newRow("stored graphic, untouched page") << "stored, new document" << 1 << 0 << true;
    // A picture whose graphic is nowhere: nothing changes, no page is left behind.
    QTest::newRow("graphic not stored") << "unknown" << 2 << 1 << false;
}

// The focus comes back from another program with a graphic's picture (or identifier) on
// the clipboard: the page it names is shown, or the stored graphic opens in a new page.
void TestDrawClipboardReturn::pictureFromAnotherProgram()
{
    QFETCH(QString, copied);
    QFETCH(int, pages);
    QFETCH(int, current);
    QFETCH(bool, pageOneNamed);
    auto window = twoPages();
    QVERIFY(window);
    const QString firstId = m_first->id();
    KwFilmStrip *strip = window->filmStrip();
    if (copied == QLatin1String("stored")) {
        // Page 1 shown with the film strip's left arrow and deleted with its cross.
        QTest::mouseClick(strip->leftButton(), Qt::LeftButton);
        QCOMPARE(pageOf(window.get()), m_first.data());
        KwGraphicThumbnails *row = strip->thumbnails();
        row->grab();
        QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, row->deleteRect().center());
        QApplication::processEvents();
        QCOMPARE(window->collection()->count(), 1);
        QCOMPARE(pageOf(window.get()), m_second.data());
    } else if (copied == QLatin1String("stored, new document")) {
        window->action(KwMainWindow::FileNew)->trigger();
        QApplication::processEvents();
        QCOMPARE(window->collection()->count(), 1);
        QVERIFY(QUuid(pageOf(window.get())->id()).isNull());
    }
    const QString beforeId = pageOf(window.get())->id();
    awayAndBack(window.get(), [&] {
        if (copied == QLatin1String("text")) {
            QGuiApplication::clipboard()->setText(firstId);
        } else if (copied == QLatin1String("unknown")) {
            // Page 1's picture marked with an identifier nothing has.
            QImage picture = m_firstPicture.copy();
            encodeImageID(picture, QUuid::createUuid(), false, 0, idMarkSize(300));
            QGuiApplication::clipboard()->setImage(picture);
        } else {
            QGuiApplication::clipboard()->setImage(m_firstPicture);
        }
    });
    KwTest::saveImage(window->grab().toImage(),
                      QStringLiteral("drawclipboardreturn-") + KwTest::rowTag());
    KwGraphicCollection *collection = window->collection();
    QCOMPARE(collection->count(), pages);
    QCOMPARE(collection->currentIndex(), current);
    QCOMPARE(strip->thumbnails()->count(), pages);
    QCOMPARE(strip->thumbnails()->currentIndex(), current);
    const QString shown = pageOf(window.get())->id();
    if (pageOneNamed) {
        QCOMPARE(shown, firstId);
        QCOMPARE(pageOf(window.get())->figures().size(), 1);
        QVERIFY(qobject_cast<KwFigVenn2 *>(pageOf(window.get())->figures().at(0)));
    } else {
        QCOMPARE(shown, beforeId);
    }
    // Page 2 and its three-set Venn diagram are as they were.
    if (m_second) {
        QCOMPARE(m_second->figures().size(), 1);
        QVERIFY(qobject_cast<KwFigVenn3 *>(m_second->figures().at(0)));
    }
}

// The focus comes back from another program, with page 1's picture copied there, into the
// program's own save dialog: the export writes page 2, shown when the command began; page
// 1 is shown once the command is over and the focus is back in the window.
void TestDrawClipboardReturn::noPageChangeWhileACommandRuns()
{
    auto window = twoPages();
    QVERIFY(window);
    const QString file = KwTest::sandboxPath() + QStringLiteral("/during.png");
    m_dialogs.names = QStringList{file};
    m_dialogs.duringDialog = [&](QDialog *dialog) {
        awayAndBack(dialog, [&] { QGuiApplication::clipboard()->setImage(m_firstPicture); });
        QCOMPARE(pageOf(window.get()), m_second.data());
    };
    saveAsAction(window.get(), "PNG")->trigger();
    QCOMPARE(pictured(file), QUuid(m_second->id()));
    QCOMPARE(pageOf(window.get()), m_second.data());
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    QApplication::processEvents();
    QCOMPARE(pageOf(window.get()), m_first.data());
}

// Page 1 copied with Copy Graphic and Return in one window of the program and pasted in
// another (another process, which knows the picture only as a picture of the program):
// that window neither opens the graphic nor empties the clipboard, starting or coming
// back, and Paste, with no figures on its own clipboard, pastes the picture. With nothing
// on the clipboard Paste says so.
void TestDrawClipboardReturn::pictureOfAnotherWindowIsPasted()
{
    auto window = twoPages();
    QVERIFY(window);
    const QUuid id(m_first->id());
    // The clipboard as the other process offers it: the picture and the program's name.
    const QMimeData *put = QGuiApplication::clipboard()->mimeData();
    QVERIFY(put);
    auto *offered = new QMimeData;
    offered->setImageData(m_firstPicture);
    for (const QString &format : put->formats()) {
        if (!format.startsWith(QLatin1String("image/")) && format != QLatin1String("application/x-qt-image"))
            offered->setData(format, put->data(format));
    }
    QGuiApplication::clipboard()->setMimeData(offered);

    auto other = makeShownWindow();
    QVERIFY(other);
    awayAndBack(other.get());
    QCOMPARE(other->collection()->count(), 1);
    KwDrawWidget *page = pageOf(other.get());
    QVERIFY(page->id() != id.toString());
    QVERIFY(page->figures().isEmpty());
    QVERIFY(!QGuiApplication::clipboard()->image().isNull());

    other->action(KwMainWindow::EditPaste)->trigger();
    QCOMPARE(page->figures().size(), 1);
    auto *picture = qobject_cast<KwFigBitmap *>(page->figures().at(0));
    QVERIFY(picture);
    const QImage pasted = picture->style().bitmap();
    QCOMPARE(pasted.size(), m_firstPicture.size());
    QCOMPARE(decodeImageID(pasted).id(), id);
    KwTest::saveImage(other->grab().toImage(), QStringLiteral("drawclipboardreturn-pasted-in-another-window"));

    QGuiApplication::clipboard()->clear();
    other->action(KwMainWindow::EditPaste)->trigger();
    QCOMPARE(page->figures().size(), 1);
    QVERIFY2(other->statusBar()->currentMessage().startsWith(QStringLiteral("Nothing to paste")),
             qPrintable(other->statusBar()->currentMessage()));
}

KW_TEST_MAIN(TestDrawClipboardReturn)
#include "tst_drawclipboardreturn.moc"
