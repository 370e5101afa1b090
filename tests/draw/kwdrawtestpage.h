#pragma once
// The drawing window and its current page as the page tests drive them: a window
// started as the program starts, and pointer moves, drags and clicks sent to the page.

#include "kwrecordingdevice.h"
#include "kwtest.h"

#include "draw/canvas/kwannotationrelay.h"
#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figurestext/kwfigtext.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/geometry/kwvector.h"

#include "text/annotation/kwannotation.h"
#include "text/editor/kwtexteditor.h"

#include <QtGui/QTextDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTextEdit>

#include <cmath>
#include <functional>
#include <memory>

namespace KwDrawTest {

// Every box answers its first button and every dialog is cancelled.
class SilentDialogs : public KwDialogs
{
public:
    int message(QWidget *, Icon, const QString &, const QString &, int, int) override
    {
        return 0x00000400;
    }
    int exec(QDialog *) override { return QDialog::Rejected; }
    void beep() override {}
};

// Shows each dialog run and hands it to drive, which presses OK or Cancel (or nothing:
// the dialog is cancelled), and answers the dialog's result; records the messages' texts,
// each answered with its default button.
class AnsweringDialogs : public SilentDialogs
{
public:
    int exec(QDialog *dialog) override
    {
        dialog->setResult(QDialog::Rejected);
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog))
            return QDialog::Rejected;
        if (drive)
            drive(dialog);
        const int result = dialog->result();
        dialog->hide();
        return result;
    }
    int message(QWidget *, Icon, const QString &, const QString &text, int, int defaultButton) override
    {
        messages << text;
        return defaultButton;
    }
    std::function<void(QDialog *)> drive;
    QStringList messages;
};

inline std::unique_ptr<KwDraw> makeWindow()
{
    auto window = std::make_unique<KwDraw>();
    window->setArguments({QStringLiteral("KwDraw7")});
    window->startUp();
    return window;
}

// A window shown at 1100 by 800; null when it is never shown.
inline std::unique_ptr<KwDraw> makeShownWindow()
{
    auto window = makeWindow();
    window->resize(1100, 800);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

// The text items painted inside area of the widget, in painting order: what the figures
// write there.
inline QString writtenIn(QWidget *widget, const QRect &area)
{
    KwRecordingDevice device(widget->width(), widget->height());
    widget->render(&device);
    QString text;
    for (const KwRecordingDevice::Text &item : qAsConst(device.texts))
        if (area.contains(item.position.toPoint()))
            text += item.text;
    return text;
}

inline KwDrawWidget *pageOf(KwDraw *window)
{
    return qobject_cast<KwDrawWidget *>(window->currentDrawing());
}

inline void moveTo(QWidget *widget, const QPoint &pos, Qt::MouseButtons buttons = Qt::NoButton)
{
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

inline void drag(QWidget *widget, const QPoint &from, const QPoint &to)
{
    moveTo(widget, from);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 4; ++i)
        moveTo(widget, from + (to - from) * i / 4, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

// The shown widget of that name and kind in dialog: a tree of pages holds one widget of
// each name per page. Null when none is shown.
template<typename W>
W *shownChild(QWidget *dialog, const QString &name)
{
    for (W *w : dialog->findChildren<W *>(name))
        if (w->isVisible())
            return w;
    return nullptr;
}

// A drag as a hand makes it: the pointer comes to rest on the start first (the page's
// snapping and hover follow it there), then six steps.
inline void handDrag(QWidget *widget, const QPoint &from, const QPoint &to)
{
    moveTo(widget, from + QPoint(4, 3));
    moveTo(widget, from);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 6; ++i)
        moveTo(widget, from + (to - from) * i / 6, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

inline void clickAt(QWidget *widget, const QPoint &at, Qt::MouseButton button = Qt::LeftButton)
{
    moveTo(widget, at + QPoint(3, 0));
    moveTo(widget, at);
    QTest::mouseClick(widget, button, Qt::NoModifier, at);
}

// The right button at a point: the popup menu that opens runs its entry named text (none
// when it has no such entry) and closes.
inline void rightClickMenuEntry(QWidget *widget, const QPoint &at, const QString &text)
{
    QTimer::singleShot(100, [text]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QAction *chosen = nullptr;
        if (menu) {
            for (QAction *action : menu->actions())
                if (action->text() == text)
                    chosen = action;
            menu->close();
        }
        if (chosen)
            chosen->trigger();
    });
    moveTo(widget, at + QPoint(2, 0));
    moveTo(widget, at);
    QTest::mousePress(widget, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(widget, Qt::RightButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

// Picks entry from the context menu the next click opens (the menu's own Return, as a
// user would choose it).
inline void chooseFromContextMenu(const QString &entry)
{
    QTimer::singleShot(200, [entry] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (action->text() == entry) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    });
}

inline KwVector pagePoint(KwDrawWidget *page, const QPoint &widget)
{
    const QPoint q = page->toPage(widget);
    return KwVector(q.x(), q.y());
}

// The information tip beside the pointer as the user reads it; empty when none shows.
inline QString shownTip(KwDraw *window)
{
    KwAnnotationRelay *relay = qobject_cast<KwDrawCollection *>(window->drawCollection())->annotationRelay();
    if (!relay || !relay->isTipDisplayed())
        return QString();
    auto *tip = dynamic_cast<KwAnnotation *>(relay->tipAnnotation());
    if (!tip)
        return QString();
    QTextDocument shown;
    shown.setHtml(tip->shownHtml());
    return shown.toPlainText();
}

// The selection turned by dragging its rotate icon round to where the pointer lies at
// angle degrees clockwise from straight above the pivot.
inline void dragRotateIcon(KwDraw *window, double degrees)
{
    KwDrawWidget *page = pageOf(window);
    QWidget *widget = window->drawCollection();
    widget->grab();
    const QPoint icon = page->toWidget(page->rotatePos());
    const QPoint pivot = page->toWidget(KwVector(page->rotationPivot().x(), page->rotationPivot().y()));
    const double a = degrees * M_PI / 180.0;
    const QPoint to = pivot + QPoint(qRound(150 * std::sin(a)), qRound(-150 * std::cos(a)));
    moveTo(widget, icon);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, icon);
    moveTo(widget, (icon + to) / 2, Qt::LeftButton);
    moveTo(widget, to, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

// The information tip of the figure picked at the widget point at with the select tool,
// the pointer resting just below it; the window's page is saved as picture.
inline QString tipOfFigureAt(KwDraw *window, const QPoint &at, const QString &picture)
{
    QWidget *canvas = window->drawCollection();
    clickAt(canvas, at);
    moveTo(canvas, at + QPoint(0, 2));
    KwTest::saveImage(canvas->grab().toImage(), picture);
    return KwDrawTest::shownTip(window);
}

inline bool near(const KwVector &a, const KwVector &b, double tolerance)
{
    return (a - b).length() <= tolerance;
}

// Where a tangent from p touches the circle about c of radius r: the upper of the two
// touching points (the smaller y on the page).
inline KwVector upperTouchingPoint(const KwVector &c, double r, const KwVector &p)
{
    const double d = (c - p).length();
    const double cosine = r / d;
    const KwVector u = (p - c) * (1.0 / d);
    const KwVector v(-u.y, u.x);
    const double sine = std::sqrt(1 - cosine * cosine);
    const KwVector first = c + u * (r * cosine) + v * (r * sine);
    return first.y > c.y ? c + u * (r * cosine) - v * (r * sine) : first;
}

// A figure of the type on the page with its points exactly where given, as if drawn
// there; the snap candidates take it in at the next rebuild (a tool chosen, say).
inline KwFigure *placeFigure(KwDrawWidget *page, int type, const QVector<KwVector> &points)
{
    KwFigure *figure = GADFactory::global().createFigure(type, false, 0);
    if (!figure)
        return nullptr;
    for (int i = 0; i < points.size(); ++i)
        figure->setControlPointPosition(i, points.at(i));
    figure->UpdateGeometryInfo();
    figure->setPage(page);
    figure->setScale(page->resolution());
    page->figures().append(figure);
    return figure;
}

// The window's tools that place a figure's points one after another from a first one
// (the marked point places only its one).
inline QStringList pointPlacingTools()
{
    return {"toolLine", "toolLineMidPoint", "toolLineThreePoint", "toolLineExtended",
            "toolLineXY", "toolLineRTH", "toolDimension", "toolCircleCentreRadius",
            "toolCircleDiameter", "toolCircleThreePoint", "toolCircleCompass",
            "toolRectangleAngled", "toolParallelogram", "toolRhombus", "toolKite1",
            "toolKite2", "toolTrapezium", "toolBezierCurve", "toolTriangleScalene",
            "toolTriangleIsoscelesBase", "toolTriangleIsoscelesSide",
            "toolTriangleEquilateral", "toolTriangleRightBase",
            "toolTriangleRightHypotenuse", "toolPolygon", "toolPolygonRegularCentre",
            "toolPolygonRegularSide", "toolEllipseAxis", "toolEllipseFoci",
            "toolParabolaFocusDirectrix", "toolArcThreePoint", "toolArcCentre",
            "toolArcCompass", "toolMarkedPoint"};
}

// The tool's first point at first and its next at second, as the tool takes them: a
// drag, two clicks for the figures placed click by click, the one click of a marked
// point (second); a compass opens anew from its clicks. The figure made, or the one still
// being made; null when there is none.
inline const KwFigure *placeTwoPoints(KwDraw *window, const QString &tool, const QPoint &first,
                                      const QPoint &second)
{
    KwDrawWidget *page = pageOf(window);
    QWidget *canvas = window->drawCollection();
    const int figures = page->figures().size();
    window->toolAction(tool)->trigger();
    if (tool.contains(QLatin1String("Compass"))) {
        page->clearSelection();
        page->editFigureProperties();
    }
    const int mode = creationMode(page->tool());
    if (tool == QLatin1String("toolMarkedPoint")) {
        clickAt(canvas, second);
    } else if (mode == 8 || mode == 9 || mode == 10) {
        clickAt(canvas, first);
        clickAt(canvas, second);
    } else {
        handDrag(canvas, first, second);
    }
    return page->figures().size() > figures ? page->figures().at(figures) : page->figureUnderCreation();
}

// A new text box of the tool at the page position holding what was typed into the panel;
// editing has ended. Null when none was made or its editing goes on.
inline KwFigText *typedBox(KwDraw *window, const KwVector &at, const QString &typed,
                           const std::function<void(KwTextEditor *)> &format = nullptr,
                           const QString &tool = QStringLiteral("toolText"))
{
    KwDrawWidget *page = pageOf(window);
    const auto onCanvas = [page, window](const KwVector &p) {
        return page->toWidget(p) + page->mapTo(window->drawCollection(), QPoint(0, 0));
    };
    window->toolAction(tool)->trigger();
    clickAt(window->drawCollection(), onCanvas(at));
    auto *box = qobject_cast<KwFigText *>(page->editedFigure());
    auto *panel = window->findChild<KwTextEditor *>();
    if (!box || !panel)
        return nullptr;
    panel->textEdit()->setFocus();
    QTest::keyClicks(panel->textEdit(), typed);
    if (format)
        format(panel);
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    clickAt(window->drawCollection(), onCanvas(KwVector(25000, 25000)));
    return page->isEditingText() ? nullptr : box;
}

} // namespace KwDrawTest
