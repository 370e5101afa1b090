// A free polygon clicked out in the real window, then changed through its edge dialog: a
// vertex added on an edge or a vertex deleted. The information tip is read as shown and
// the page grabbed, against the measures of the new outline worked out by hand.
#include "kwtest.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/framework/kwdrawsettings.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadsettings.h"

#include "foundation/seams/kwkeyboard.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QPushButton>

#include <memory>

Q_DECLARE_METATYPE(KwVector)

namespace {

using KwDrawTest::clickAt;
using KwDrawTest::moveTo;
using KwDrawTest::pageOf;

enum class Closing { DoubleClick, RightClick };

// The edge dialog shown, its vertex button read and pressed as the user presses it; any
// other dialog is cancelled.
class VertexDialogs : public KwDrawTest::SilentDialogs
{
public:
    int exec(QDialog *dialog) override
    {
        if (dialog->objectName() != QLatin1String("KwEdgeProperties"))
            return QDialog::Rejected;
        dialog->show();
        auto *button = KwDrawTest::shownChild<QPushButton>(dialog, QStringLiteral("vertex"));
        shownButton = button ? button->text() : QString();
        if (!button)
            return QDialog::Rejected;
        QTest::mouseClick(button, Qt::LeftButton);
        return dialog->result();
    }
    QString shownButton;
};

std::unique_ptr<KwDraw> startProgram()
{
    auto window = KwDrawTest::makeWindow();
    GADSettings::setAttractionMode(2);
    KwDrawSettings::autoPoints = false;
    window->resize(1200, 800);
    window->show();
    return window;
}

// The polygon tool clicked on each vertex, the outline ended on the last one as the user
// ends it; the select tool taken again after it.
void clickPolygon(KwDraw *window, const QList<KwVector> &vertices, Closing closing)
{
    KwDrawWidget *page = pageOf(window);
    QWidget *canvas = window->drawCollection();
    window->toolAction(QStringLiteral("toolPolygon"))->trigger();
    for (const KwVector &v : vertices)
        clickAt(canvas, page->toWidget(v));
    const QPoint last = page->toWidget(vertices.last());
    if (closing == Closing::DoubleClick)
        QTest::mouseDClick(canvas, Qt::LeftButton, Qt::NoModifier, last);
    else
        clickAt(canvas, last, Qt::RightButton);
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
}

// Dark pixels inside the page rectangle from one page point to the other: what is drawn
// there in ink (the grid is pale).
int inkBetween(const QImage &picture, KwDrawWidget *page, const KwVector &from, const KwVector &to)
{
    const QRect area = QRect(page->toWidget(from), page->toWidget(to)).normalized() & picture.rect();
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
    return ink;
}


} // namespace

class TestDrawPolygonEdits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        KwDialogs::setInstance(&m_dialogs);
        KwKeyboard::setOverride(Qt::NoModifier);
    }
    void init()
    {
        QSettings().clear();
        QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), true);
    }
    void cleanupTestCase()
    {
        KwKeyboard::clearOverride();
        KwDialogs::setInstance(nullptr);
    }

    void vertexButtonChangesTheOutline_data();
    void vertexButtonChangesTheOutline();
    void polygonLeftWithTwoVerticesEnclosesNothing();
    void outlineClosedOnItsFirstVertex_data();
    void outlineClosedOnItsFirstVertex();

private:
    VertexDialogs m_dialogs;
};

// Page positions in hundredths of a millimetre, the unit centimetres. The properties are
// opened with a right click at "at"; "button" is the text the vertex button shows there.
void TestDrawPolygonEdits::vertexButtonChangesTheOutline_data()
{
    QTest::addColumn<QList<KwVector>>("vertices");
    QTest::addColumn<int>("closing");
    QTest::addColumn<KwVector>("at");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    const QString degree = QString(QChar(0x00B0));
    const QString square = QString(QChar(0x00B2));
    const auto tip = [&](const char *perimeter, const char *area, int angles) {
        return QStringLiteral("Perimeter = %1cm\nArea = %2cm%3\nAngle Sum = %4%5")
            .arg(QLatin1String(perimeter), QLatin1String(area), square)
            .arg(angles)
            .arg(degree);
    };
    const QList<KwVector> square4{KwVector(4000, 4000), KwVector(8000, 4000), KwVector(8000, 8000),
                                  KwVector(4000, 8000)};
    // A vertex in the middle of the right side: the same 4 by 4 square, now five vertices.
    QTest::newRow("vertex added, closed by a double click")
        << square4 << int(Closing::DoubleClick) << KwVector(8000, 6000) << QStringLiteral("Add Vertex")
        << tip("16", "16", 360) << tip("16", "16", 540);
    QTest::newRow("vertex added, closed by a right click")
        << square4 << int(Closing::RightClick) << KwVector(6000, 8000) << QStringLiteral("Add Vertex")
        << tip("16", "16", 360) << tip("16", "16", 540);
    // A corner taken away, the pointer a hair outside it: the right triangle with legs 4
    // and 4, hypotenuse 4 sqrt 2 = 5.656854.
    QTest::newRow("vertex deleted, closed by a double click")
        << square4 << int(Closing::DoubleClick) << KwVector(8000, 8000) << QStringLiteral("Delete Vertex")
        << tip("16", "16", 360) << tip("13.657", "8", 180);
    QTest::newRow("vertex deleted, closed by a right click")
        << square4 << int(Closing::RightClick) << KwVector(4000, 8000) << QStringLiteral("Delete Vertex")
        << tip("16", "16", 360) << tip("13.657", "8", 180);
}

// The vertex button acts on the outline the user drew: the tip shows the new outline's
// measures, nothing is drawn away from it, undo and redo step between the two, and the
// drawing saved and opened again shows the same.
void TestDrawPolygonEdits::vertexButtonChangesTheOutline()
{
    QFETCH(QList<KwVector>, vertices);
    QFETCH(int, closing);
    QFETCH(KwVector, at);
    QFETCH(QString, button);
    QFETCH(QString, before);
    QFETCH(QString, after);

    auto window = startProgram();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    clickPolygon(window.get(), vertices, Closing(closing));
    QCOMPARE(page->figures().size(), 1);
    // Rest on the top side, where every row's outline keeps its edge.
    const QPoint on = page->toWidget(KwVector(6000, 4000));
    QCOMPARE(KwDrawTest::tipOfFigureAt(window.get(), on, QStringLiteral("polygonedits_before_") + KwTest::rowTag()), before);

    m_dialogs.shownButton.clear();
    KwDrawTest::rightClickMenuEntry(canvas, page->toWidget(at), QStringLiteral("Edit Properties..."));
    QCOMPARE(m_dialogs.shownButton, button);
    const QString edited = KwDrawTest::tipOfFigureAt(window.get(), on, QStringLiteral("polygonedits_") + KwTest::rowTag());
    QCOMPARE(edited, after);
    // Left of the outline, between it and the page's corner, the page stays blank.
    const QImage shown = canvas->grab().toImage();
    QCOMPARE(inkBetween(shown, page, KwVector(300, 300), KwVector(3600, 9500)), 0);

    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(KwDrawTest::tipOfFigureAt(window.get(), on, QStringLiteral("polygonedits_undone_") + KwTest::rowTag()), before);
    window->action(KwMainWindow::EditRedo)->trigger();
    QCOMPARE(KwDrawTest::tipOfFigureAt(window.get(), on, QStringLiteral("polygonedits_redone_") + KwTest::rowTag()), after);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("polygon.kwdx"));
    QVERIFY(window->writeFile(path, false));
    window->collection()->setModified(false);
    window->fileClose();
    window->openFile(path);
    page = pageOf(window.get());
    QCOMPARE(page->figures().size(), 1);
    QCOMPARE(KwDrawTest::tipOfFigureAt(window.get(), on, QStringLiteral("polygonedits_reopened_") + KwTest::rowTag()), after);
}

// A triangle with a vertex deleted is a single segment: the tip claims no area or angles
// left over from the triangle.
void TestDrawPolygonEdits::polygonLeftWithTwoVerticesEnclosesNothing()
{
    auto window = startProgram();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    clickPolygon(window.get(), {KwVector(4000, 4000), KwVector(8000, 4000), KwVector(4000, 8000)},
                 Closing::DoubleClick);
    QCOMPARE(page->figures().size(), 1);
    const QPoint on = page->toWidget(KwVector(6000, 4000));
    const QString square = QString(QChar(0x00B2));
    const QString degree = QString(QChar(0x00B0));
    QCOMPARE(KwDrawTest::tipOfFigureAt(window.get(), on, QStringLiteral("polygonedits_triangle")),
             QStringLiteral("Perimeter = 13.657cm\nArea = 8cm%1\nAngle Sum = 180%2").arg(square, degree));

    KwDrawTest::rightClickMenuEntry(window->drawCollection(), page->toWidget(KwVector(4000, 8000)),
                                    QStringLiteral("Edit Properties..."));
    QCOMPARE(m_dialogs.shownButton, QStringLiteral("Delete Vertex"));
    const QStringList shown =
        KwDrawTest::tipOfFigureAt(window.get(), on, QStringLiteral("polygonedits_segment")).split(QLatin1Char('\n'));
    QVERIFY2(shown.contains(QStringLiteral("Area = 0cm") + square), qPrintable(shown.join('|')));
    QVERIFY2(shown.contains(QStringLiteral("Angle Sum = 0") + degree), qPrintable(shown.join('|')));
}

void TestDrawPolygonEdits::outlineClosedOnItsFirstVertex_data()
{
    QTest::addColumn<int>("closing");
    QTest::newRow("double click on the first vertex") << int(Closing::DoubleClick);
    QTest::newRow("click on the first vertex, then a right click") << int(Closing::RightClick);
}

// The square clicked out and the last click put back on its first vertex, as one closes
// an outline by hand: the polygon stays, with its four vertices, not five.
void TestDrawPolygonEdits::outlineClosedOnItsFirstVertex()
{
    QFETCH(int, closing);
    auto window = startProgram();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    clickPolygon(window.get(),
                 {KwVector(4000, 4000), KwVector(8000, 4000), KwVector(8000, 8000), KwVector(4000, 8000),
                  KwVector(4000, 4000)},
                 Closing(closing));
    QCOMPARE(page->figures().size(), 1);
    QCOMPARE(KwDrawTest::tipOfFigureAt(window.get(), page->toWidget(KwVector(6000, 4000)),
                                       QStringLiteral("polygonedits_closed_") + KwTest::rowTag()),
             QStringLiteral("Perimeter = 16cm\nArea = 16cm%1\nAngle Sum = 360%2").arg(QChar(0x00B2), QChar(0x00B0)));
}

KW_TEST_MAIN(TestDrawPolygonEdits)
#include "tst_drawpolygonedits.moc"
