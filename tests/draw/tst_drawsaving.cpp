// Saving in the real window as a user does it: Save on the document shown at start-up,
// Save cancelled, Exit > Save on an untitled document, a saved document that stays saved
// while the user only looks at it, and the right click that acts on the figure under
// the pointer; and the information tip, which paints without writing to the output and
// draws the triangle's values as they read.
#include "kwtest.h"
#include "kwdrawtestgraph.h"
#include "kwdrawtestpage.h"
#include "kwrecordingdevice.h"

#include "draw/canvas/kwannotationrelay.h"
#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/framework/kwdrawsettings.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadsettings.h"
#include "figurestext/kwfigannotation.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"

#include "text/annotation/kwannotation.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtGui/QFontMetricsF>
#include <QtGui/QTextDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QStatusBar>

#include <memory>

Q_DECLARE_METATYPE(KwVector)

namespace {

using KwDrawTest::clickAt;
using KwDrawTest::handDrag;
using KwDrawTest::moveTo;
using KwDrawTest::pageOf;

class SaveDialogs : public KwDialogs
{
public:
    int message(QWidget *, Icon icon, const QString &, const QString &text, int buttons,
                int) override
    {
        messages.append(text);
        if (icon == Icon::Question && (buttons & QMessageBox::Discard)) {
            ++questions;
            return answer;
        }
        return QMessageBox::Ok;
    }
    QString saveFileName(QWidget *, const QString &caption, const QString &dir,
                         const QString &, QString *) override
    {
        asked.append(caption + QLatin1Char('|') + QFileInfo(dir).fileName());
        if (onAsk)
            onAsk();
        return names.isEmpty() ? QString() : names.takeFirst();
    }
    int exec(QDialog *dialog) override
    {
        shown.append(dialog->windowTitle());
        return QDialog::Rejected;
    }
    void beep() override {}

    int answer = QMessageBox::Save;
    int questions = 0;
    QStringList names;
    QStringList asked;
    QStringList messages;
    QStringList shown;
    std::function<void()> onAsk;
};

std::unique_ptr<KwDraw> startProgram()
{
    auto window = std::make_unique<KwDraw>();
    window->setArguments({QStringLiteral("KwDraw7")});
    window->startUp();
    GADSettings::setAttractionMode(2);
    KwDrawSettings::autoPoints = false;
    window->resize(1200, 800);
    window->show();
    return window;
}

// Two figures apart on the page: a rectangle, then a circle.
void drawTwoFigures(KwDraw *window)
{
    KwDrawWidget *page = pageOf(window);
    QWidget *canvas = window->drawCollection();
    window->toolAction(QStringLiteral("toolRectangle"))->trigger();
    handDrag(canvas, page->toWidget(KwVector(3000, 3000)), page->toWidget(KwVector(8000, 7000)));
    window->toolAction(QStringLiteral("toolCircleCentreRadius"))->trigger();
    handDrag(canvas, page->toWidget(KwVector(14000, 5000)), page->toWidget(KwVector(16000, 5000)));
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
}

// A scalene triangle drawn with its tool, selected with a click on its base, and the
// pointer resting just below the base (at rest) so that its information tip shows.
// False when the triangle was not drawn or not selected.
bool hoverDrawnTriangle(KwDraw *window, QPoint &rest)
{
    KwDrawWidget *page = pageOf(window);
    QWidget *canvas = window->drawCollection();
    window->toolAction(QStringLiteral("toolTriangleScalene"))->trigger();
    const KwVector a(4000, 13000), b(9150, 13000), c(8000, 6000);
    handDrag(canvas, page->toWidget(a), page->toWidget(b));
    clickAt(canvas, page->toWidget(c));
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    if (page->figures().size() != 1)
        return false;
    clickAt(canvas, page->toWidget((a + b) * 0.5));
    if (page->selection().size() != 1)
        return false;
    rest = page->toWidget((a + b) * 0.5 + KwVector(0, 40));
    moveTo(canvas, rest);
    return true;
}

// Share of the page's pixels that are neither white nor the grid's blue-grey: a page
// that turned grey has most of them.
double greyShare(const QImage &image)
{
    int grey = 0;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            const QColor c = image.pixelColor(x, y);
            grey += (c.red() == c.green() && c.green() == c.blue() && c.red() < 240) ? 1 : 0;
        }
    }
    return grey / double((image.height() / 3 + 1) * (image.width() / 3 + 1));
}

bool looksLikeAnId(const QString &text)
{
    return QRegularExpression(QStringLiteral("^\\{?[0-9a-fA-F-]{36}\\}?$")).match(text).hasMatch();
}

} // namespace

class TestDrawSaving : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        KwDialogs::setInstance(&m_dialogs);
        KwKeyboard::setOverride(Qt::NoModifier);
        m_folder = KwTest::sandboxPath() + QStringLiteral("/saving");
        QVERIFY(QDir().mkpath(m_folder));
    }
    void init()
    {
        QSettings().clear();
        QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), true);
        m_dialogs = SaveDialogs();
        for (const QString &name : QDir(m_folder).entryList(QDir::Files))
            QFile::remove(m_folder + QLatin1Char('/') + name);
    }
    void cleanupTestCase()
    {
        KwKeyboard::clearOverride();
        KwDialogs::setInstance(nullptr);
    }

    // The document of the start-up: File > Save asks for a name as Save As does, writes
    // the file, says in words what was saved where, leaves the page drawn and the
    // document unmodified.
    void saveOnTheStartUpDocument()
    {
        auto window = startProgram();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        drawTwoFigures(window.get());
        QVERIFY(window->collection()->isModified());
        const QImage before = window->drawCollection()->grab().toImage();
        const QString path = m_folder + QStringLiteral("/lesson1");
        m_dialogs.names << path;
        window->action(KwMainWindow::FileSave)->trigger();

        QCOMPARE(m_dialogs.asked.size(), 1);
        QVERIFY(m_dialogs.asked.first().startsWith(QStringLiteral("Save File|")));
        QVERIFY(QFile::exists(path + QStringLiteral(".kwdx")));
        QCOMPARE(window->currentFile(), path + QStringLiteral(".kwdx"));
        QVERIFY(!window->collection()->isModified());
        const QString status = window->statusBar()->currentMessage();
        QCOMPARE(status, QStringLiteral("Saved lesson1.kwdx in %1").arg(QDir::toNativeSeparators(m_folder)));
        QVERIFY(!looksLikeAnId(status));

        QApplication::processEvents();
        const QImage after = window->drawCollection()->grab().toImage();
        KwTest::saveImage(after, QStringLiteral("saving_after_save"));
        QVERIFY2(greyShare(after) < 0.05, qPrintable(QString::number(greyShare(after))));
        QCOMPARE(after, before);

        // Saved again under its name: no dialog, the same words.
        window->action(KwMainWindow::FileSave)->trigger();
        QCOMPARE(m_dialogs.asked.size(), 1);
        QCOMPARE(window->statusBar()->currentMessage(), status);

        // Looking at the saved drawing changes nothing: selecting a figure, resting on it,
        // clicking beside it. Quit then closes without asking.
        KwDrawWidget *page = pageOf(window.get());
        QWidget *canvas = window->drawCollection();
        clickAt(canvas, page->toWidget(KwVector(3000, 5000)));
        QCOMPARE(page->selection().size(), 1);
        moveTo(canvas, page->toWidget(KwVector(3020, 5200)));
        clickAt(canvas, page->toWidget(KwVector(20000, 18000)));
        QVERIFY(!window->collection()->isModified());
        QVERIFY(window->close());
        QCOMPARE(m_dialogs.questions, 0);
    }

    // While the name is asked for, the page behind the dialog stays as it was drawn: a
    // graph keeps its curve.
    void pageStaysDrawnWhileTheNameIsAsked()
    {
        auto window = startProgram();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        KwDrawTest::addParabolaGraph(window.get(), QPoint(60, 60), QPoint(460, 460));
        QWidget *canvas = window->drawCollection();
        canvas->repaint();
        const QImage before = canvas->grab().toImage();
        QImage during;
        m_dialogs.onAsk = [&] {
            QApplication::processEvents();
            during = canvas->grab().toImage();
        };
        window->action(KwMainWindow::FileSave)->trigger();
        m_dialogs.onAsk = nullptr;
        QCOMPARE(m_dialogs.asked.size(), 1);
        KwTest::saveImage(during, QStringLiteral("saving_page_during_dialog"));
        QVERIFY(!before.isNull());
        QCOMPARE(during, before);
        m_dialogs.answer = QMessageBox::Discard;
    }

    // Save, or Quit's Save, cancelled in the name dialog: nothing is written, the
    // document stays unsaved, and Quit asks again.
    void cancelledSaveKeepsTheDocumentUnsaved()
    {
        auto window = startProgram();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        drawTwoFigures(window.get());
        window->action(KwMainWindow::FileSave)->trigger();
        QCOMPARE(m_dialogs.asked.size(), 1);
        QVERIFY(window->collection()->isModified());
        QVERIFY(window->currentFile().isEmpty());
        QVERIFY(!looksLikeAnId(window->statusBar()->currentMessage()));

        m_dialogs.answer = QMessageBox::Save;
        QVERIFY(!window->close());
        QCOMPARE(m_dialogs.questions, 1);
        QCOMPARE(m_dialogs.asked.size(), 2);
        QVERIFY(window->isVisible());
        QVERIFY(window->collection()->isModified());
        QVERIFY(QDir(m_folder).entryList(QDir::Files).isEmpty());

        m_dialogs.answer = QMessageBox::Discard;
        QVERIFY(window->close());
        QCOMPARE(m_dialogs.questions, 2);
    }

    // Exit > Save on an untitled document saves it under the chosen name, then exits.
    void exitSaveOnAnUntitledDocument()
    {
        auto window = startProgram();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        drawTwoFigures(window.get());
        const int figures = pageOf(window.get())->figures().size();
        m_dialogs.answer = QMessageBox::Save;
        m_dialogs.names << m_folder + QStringLiteral("/quit");
        window->action(KwMainWindow::Exit)->trigger();
        QCOMPARE(m_dialogs.questions, 1);
        QVERIFY(!window->isVisible());
        QVERIFY(QFile::exists(m_folder + QStringLiteral("/quit.kwdx")));

        auto again = startProgram();
        again->openFile(m_folder + QStringLiteral("/quit.kwdx"));
        QCOMPARE(pageOf(again.get())->figures().size(), figures);
        QVERIFY(!again->collection()->isModified());
    }

    // A right click acts on the figure under the pointer, whichever figure was selected;
    // on the selected figure or on no figure it keeps the selected one.
    void rightClickTarget_data()
    {
        QTest::addColumn<KwVector>("at");
        QTest::addColumn<int>("target");
        // Near the selected figure its context menu opens; elsewhere its properties.
        QTest::addColumn<bool>("menu");
        QTest::newRow("on the other figure") << KwVector(16000, 5000) << 1 << false;
        QTest::newRow("on the selected figure") << KwVector(3000, 5000) << 0 << true;
        QTest::newRow("on no figure") << KwVector(20000, 18000) << 0 << false;
    }
    void rightClickTarget()
    {
        QFETCH(KwVector, at);
        QFETCH(int, target);
        QFETCH(bool, menu);
        auto window = startProgram();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        drawTwoFigures(window.get());
        KwDrawWidget *page = pageOf(window.get());
        QWidget *canvas = window->drawCollection();
        QCOMPARE(page->figures().size(), 2);
        clickAt(canvas, page->toWidget(KwVector(3000, 5000)));
        QCOMPARE(page->selection().size(), 1);
        QCOMPARE(page->selection().at(0), page->figures().at(0));
        // Away from the selected figure first, so that its information tip is gone.
        moveTo(canvas, page->toWidget(KwVector(11000, 12000)));

        m_dialogs.shown.clear();
        bool menuShown = false;
        // A timer of this row's own: when no menu opens it dies unfired with the row,
        // instead of closing the menu of a later test.
        QTimer closer;
        closer.setSingleShot(true);
        connect(&closer, &QTimer::timeout, [&menuShown] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                menuShown = true;
                popup->close();
            }
        });
        closer.start(200);
        clickAt(canvas, page->toWidget(at), Qt::RightButton);
        QCOMPARE(page->selection().size(), 1);
        QCOMPARE(page->selection().at(0), page->figures().at(target));
        QCOMPARE(menuShown, menu);
        QCOMPARE(m_dialogs.shown.size(), menu ? 0 : 1);
    }

    // Resting on a figure shows its information tip, an annotation; painting it, again
    // and again, writes nothing to the program's output.
    void annotationTipPaintsQuietly()
    {
        auto window = startProgram();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        drawTwoFigures(window.get());
        KwDrawWidget *page = pageOf(window.get());
        QWidget *canvas = window->drawCollection();
        clickAt(canvas, page->toWidget(KwVector(3000, 5000)));
        const QImage plain = canvas->grab().toImage();
        moveTo(canvas, page->toWidget(KwVector(3020, 5200)));

        static QStringList said;
        said.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { said << text; });
        QImage tipped;
        for (int i = 0; i < 3; ++i)
            tipped = canvas->grab().toImage();
        qInstallMessageHandler(previous);
        KwTest::saveImage(tipped, QStringLiteral("saving_tip"));
        QVERIFY(tipped != plain);
        QVERIFY2(said.isEmpty(), qPrintable(said.join(QLatin1Char('\n')).left(400)));
    }

    // The tip of a figure deleted under the resting pointer goes with the figure: the
    // page is drawn at once as the next pointer move would draw it.
    void tipGoesWithItsFigure_data()
    {
        QTest::addColumn<bool>("cut");
        QTest::newRow("Delete key") << false;
        QTest::newRow("Edit > Cut") << true;
    }
    void tipGoesWithItsFigure()
    {
        QFETCH(bool, cut);
        auto window = startProgram();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        drawTwoFigures(window.get());
        KwDrawWidget *page = pageOf(window.get());
        QWidget *canvas = window->drawCollection();
        KwAnnotationRelay *relay = qobject_cast<KwDrawCollection *>(canvas)->annotationRelay();
        const QPoint onCircle = page->toWidget(KwVector(16000, 5000));
        clickAt(canvas, onCircle);
        QCOMPARE(page->selection().size(), 1);
        moveTo(canvas, onCircle + QPoint(0, 2));
        QVERIFY(relay->isTipDisplayed());
        if (cut)
            window->action(KwMainWindow::EditCut)->trigger();
        else
            QTest::keyClick(canvas, Qt::Key_Delete);
        QCOMPARE(page->figures().size(), 1);
        QVERIFY(!relay->isTipDisplayed());
        const QImage after = canvas->grab().toImage();
        KwTest::saveImage(after, QStringLiteral("saving_tip_deleted"));
        moveTo(canvas, onCircle + QPoint(3, 3));
        QCOMPARE(after, canvas->grab().toImage());
    }

    void tipFollowsArrowKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Control+Right") << int(Qt::Key_Right);
        QTest::newRow("Control+Down") << int(Qt::Key_Down);
    }
    // The information tip over a figure moved with the arrow keys shows where it is now,
    // as the pointer moved afresh over it would.
    void tipFollowsArrowKeys()
    {
        QFETCH(int, key);
        auto window = startProgram();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        drawTwoFigures(window.get());
        KwDrawWidget *page = pageOf(window.get());
        QWidget *canvas = window->drawCollection();
        KwAnnotationRelay *relay = qobject_cast<KwDrawCollection *>(canvas)->annotationRelay();
        const QPoint onCircle = page->toWidget(KwVector(16000, 5000));
        clickAt(canvas, onCircle);
        QCOMPARE(page->selection().size(), 1);
        moveTo(canvas, onCircle + QPoint(0, 2));
        QVERIFY(relay->isTipDisplayed());
        auto *tip = dynamic_cast<KwAnnotation *>(relay->tipAnnotation());
        QVERIFY(tip);
        const auto shown = [tip] {
            QTextDocument text;
            text.setHtml(tip->shownHtml());
            return text.toPlainText();
        };
        const QString before = shown();
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(canvas, Qt::Key(key), Qt::ControlModifier);
        QVERIFY(relay->isTipDisplayed());
        const QString nudged = shown();
        moveTo(canvas, onCircle + QPoint(1, 2));
        QVERIFY(relay->isTipDisplayed());
        QVERIFY(shown() != before);
        QCOMPARE(nudged, shown());
    }

    // The triangle's information tip lists its three sides and three angles alike:
    // "Sides a, b & c", each value followed by its unit.
    void triangleTipSeparatesItsValues()
    {
        auto window = startProgram();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QPoint rest;
        QVERIFY(hoverDrawnTriangle(window.get(), rest));
        auto *tip = dynamic_cast<KwAnnotation *>(qobject_cast<KwDrawCollection *>(window->drawCollection())->annotationRelay()->tipAnnotation());
        QVERIFY(tip);
        QTextDocument shown;
        shown.setHtml(tip->shownHtml());
        const QString text = shown.toPlainText();
        const QString number = QStringLiteral("[0-9]+(\\.[0-9]+)?");
        const QRegularExpression sides(QStringLiteral("^Sides (%1cm), (%1cm) & (%1cm)\n").arg(number));
        QVERIFY2(sides.match(text).hasMatch(), qPrintable(text));
        const QRegularExpression angles(QStringLiteral("\nAngles %1°, %1° & %1°\n").arg(number));
        QVERIFY2(angles.match(text).hasMatch(), qPrintable(text));
    }

    // The triangle's tip as it is painted: three lines, each one line of the tip's font
    // high, with the "&" before each last value drawn.
    void triangleTipDrawsItsAmpersands()
    {
        auto window = startProgram();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QWidget *canvas = window->drawCollection();
        QPoint rest;
        QVERIFY(hoverDrawnTriangle(window.get(), rest));
        auto *tip = dynamic_cast<KwAnnotation *>(qobject_cast<KwDrawCollection *>(canvas)->annotationRelay()->tipAnnotation());
        QVERIFY(tip);
        KwTest::saveImage(canvas->grab().toImage(), QStringLiteral("saving_triangle_tip"));

        KwRecordingDevice device(canvas->width(), canvas->height());
        canvas->render(&device);
        QMap<double, QString> lines; // the text drawn on each baseline inside the tip
        for (const KwRecordingDevice::Text &item : device.texts) {
            if (tip->rect().contains(item.position))
                lines[item.position.y()] += item.text;
        }
        const QStringList drawn = lines.values();
        QVERIFY2(drawn.size() == 3, qPrintable(drawn.join(QLatin1Char('|'))));
        const QString number = QStringLiteral("[0-9]+(\\.[0-9]+)?");
        const QRegularExpression sides(QStringLiteral("^Sides %1cm, %1cm & %1cm$").arg(number));
        QVERIFY2(sides.match(drawn.at(0)).hasMatch(), qPrintable(drawn.at(0)));
        const QRegularExpression angles(QStringLiteral("^Angles %1°, %1° & %1°$").arg(number));
        QVERIFY2(angles.match(drawn.at(1)).hasMatch(), qPrintable(drawn.at(1)));
        const double spacing = QFontMetricsF(tip->defaultFont(), canvas).lineSpacing();
        QVERIFY2(lines.lastKey() - lines.firstKey() <= 2 * spacing + 1,
                 qPrintable(QStringLiteral("baselines %1 to %2").arg(lines.firstKey()).arg(lines.lastKey())));
        QVERIFY2(tip->rect().height() <= tip->margin() + 3 * spacing + 1,
                 qPrintable(QString::number(tip->rect().height())));
    }

    // The annotation a triangle's context menu adds reads the same once the drawing is
    // saved and opened again, its values separated as they were.
    void triangleAnnotationReadsTheSameReopened()
    {
        auto window = startProgram();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        KwDrawWidget *page = pageOf(window.get());
        QWidget *canvas = window->drawCollection();
        QPoint rest;
        QVERIFY(hoverDrawnTriangle(window.get(), rest));
        QTimer::singleShot(200, [] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *action : menu->actions()) {
                if (action->text() == QLatin1String("Add Annotation")) {
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            }
            menu->close();
        });
        QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, rest);
        QTRY_COMPARE(page->figures().size(), 2);
        auto textOf = [](KwDrawWidget *on) {
            for (KwFigure *figure : on->figures()) {
                if (auto *label = qobject_cast<KwFigAnnotation *>(figure)) {
                    QTextDocument shown;
                    shown.setHtml(label->annotation().shownHtml());
                    return shown.toPlainText();
                }
            }
            return QString();
        };
        const QString before = textOf(page);
        QVERIFY2(QRegularExpression(QStringLiteral("^Sides \\S+cm, \\S+cm & \\S+cm\n")).match(before).hasMatch(),
                 qPrintable(before));

        const QString path = m_folder + QStringLiteral("/annotated.kwdx");
        QVERIFY(window->writeFile(path, false));
        auto again = startProgram();
        again->openFile(path);
        KwDrawWidget *reopened = pageOf(again.get());
        QCOMPARE(reopened->figures().size(), 2);
        again->drawCollection()->repaint();
        QCOMPARE(textOf(reopened), before);
    }

private:
    SaveDialogs m_dialogs;
    QString m_folder;
};

KW_TEST_MAIN(TestDrawSaving)
#include "tst_drawsaving.moc"
