// Annotation layout and drawing (every anchor style on a page, with ink checks), the
// hit test and drag, and the annotation mini toolbar with its anchor style combo.
#include "text/annotation/kwannotation.h"
#include "text/annotation/kwannotationlist.h"
#include "text/toolbar/kwanchorstylecombo.h"
#include "text/toolbar/kwannotationminitoolbar.h"

#include "foundation/record/kwrecord.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"

#include "kwtest.h"
#include "kwtestofficewindow.h"

#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QSlider>

#include <cmath>
#include <memory>

namespace {

// An annotation anchored at (x, y) with its frame 60 to the right and 40 up.
KwAnnotation *labelAt(double x, double y, int style, const QString &text)
{
    // The caller owns the result: the tests hand it to a list, hold it in a unique_ptr or delete
    // it.
    auto *a = new KwAnnotation;
    a->setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 11));
    a->setFontColor(QColor(Qt::black));
    a->setPlainText(text, false);
    // The value point and the page point get the same numbers, so at zoom 1 the anchor lies on
    // pixel (x, y). The box corner set next is relative to it, with y growing downwards.
    a->setAnchor(KwVector(x, y), QPointF(x, y), style, true);
    a->setBoxCorner(KwVector(60, -40));
    KwOptionsAnnotation changed = a->options();
    {
        KwPen pen = changed.anchorPen();
        pen.setWidthText(QStringLiteral("1pt"));
        changed.setAnchorPen(pen);
    }
    {
        KwPen pen = changed.rectPen();
        pen.setWidthText(QStringLiteral("1pt"));
        changed.setRectPen(pen);
    }
    // Pale yellow has its blue 35 below its red, so the fill never counts in bluePixels, while the
    // anchor pen's 0, 0, 200 leads by 200.
    changed.setRectBrush(QBrush(QColor(255, 255, 220), Qt::SolidPattern));
    {
        KwPen pen = changed.anchorPen();
        pen.setColor(QColor(0, 0, 200));
        changed.setAnchorPen(pen);
    }
    a->setOptions(changed);
    a->setEquationMode(EquationModeText);
    a->setDisplayed(true);
    return a;
}

QImage page(int w = 400, int h = 200)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Pixels whose blue stands well above red: the anchor pen's colour.
int bluePixels(const QImage &image, const QRect &area)
{
    int count = 0;
    // The area is clipped to the image first, as a square around a point near the edge may reach
    // outside, where no pixel can be read.
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y) {
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x) {
            const QColor c = image.pixelColor(x, y);
            // On white, a pixel covered by a share c of the pen has a lead of 200 times c, so it
            // counts from about a third covered on. Black text, white and grey have no lead and
            // never count.
            count += c.blue() > c.red() + 60 ? 1 : 0;
        }
    }
    return count;
}

QRect around(const KwVector &p, int r)
{
    // A square of 2r + 1 pixels a side with p in its middle: r = 2 gives 25 pixels, r = 3 gives
    // 49.
    return QRect(int(p.x) - r, int(p.y) - r, 2 * r + 1, 2 * r + 1);
}

} // namespace

// The drawing tests paint onto an image, then check both the pixels and the geometry the
// annotation reports. That geometry is in pixels at the zoom of the latest draw or layout, so each
// test draws first and reads rect() or the line ends afterwards.
class TestAnnotationDraw : public QObject
{
    Q_OBJECT

private slots:
    void everyAnchorStyleOnAPage()
    {
        QImage image = page(900, 420);
        KwAnnotationList list;
        // Three columns 300 apart and three rows 130 apart: style 7 gets x = 30 + 1 * 300 = 330
        // and y = 100 + 2 * 130 = 360. The list index equals the style, which the checking loop
        // relies on.
        for (int style = 0; style <= 8; ++style) {
            const double x = 30 + (style % 3) * 300;
            const double y = 100 + (style / 3) * 130;
            KwAnnotation *a = labelAt(x, y, style, QStringLiteral("Style %1").arg(style));
            list.add(a);
        }
        // Style 0 shown selected once more, below the rest.
        KwAnnotation *selected = labelAt(30, 395, 0, QStringLiteral("Style 0 selected"));
        selected->setBoxCorner(KwVector(200, -15));
        list.add(selected);
        selected->setSelected(true);
        {
            // The painter lives in its own block so that it has finished with the image before the
            // image is saved and its pixels are read.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            list.draw(&painter, 1.0);
        }
        KwTest::saveImage(image, QStringLiteral("annotation_anchor_styles"));

        for (int style = 0; style <= 8; ++style) {
            const KwAnnotation *a = list.at(style);
            const KwVector anchor(a->anchorScreen().x(), a->anchorScreen().y());
            const QRect frame = a->rect().toAlignedRect();
            QVERIFY2(!KwTest::inkBox(image, frame).isNull(), qPrintable(QString::number(style)));
            // Along the line, halfway between the anchor and the frame.
            const KwVector mid = (anchor + a->rectCentre()) * 0.5;
            // Styles 2 to 7 draw a line. Styles 0, 1 and 8 must leave the halfway point free of
            // the pen's colour.
            const bool line = style >= 2 && style <= 7;
            QVERIFY2((bluePixels(image, around(mid, 2)) > 0) == line,
                     qPrintable(QStringLiteral("line of style %1").arg(style)));
            // A point mark or arrow head at the anchor: more ink there than a line's.
            const int atAnchor = bluePixels(image, around(anchor, 3));
            const bool mark = style == 1 || style == 3 || style == 4 || style == 6;
            // The square holds 49 pixels. A 1pt line that ends in its middle colours 12 of them at
            // most, while a point or an arrow head colours more.
            QVERIFY2((atAnchor > 12) == mark, qPrintable(QStringLiteral("mark of style %1: %2")
                                                         .arg(style).arg(atAnchor)));
            if (style >= 5 && style <= 7) {
                // The line leaves a gap of about 10 pixels before the anchor.
                KwVector towards = a->rectCentre() - anchor;
                towards.setLength(4);
                // Four pixels out lies well inside the gap, so the 3 by 3 square there must be
                // blank. Only style 5 is looked at this way: style 6, for one, has a mark at the
                // anchor.
                if (style == 5)
                    QCOMPARE(bluePixels(image, around(anchor + towards, 1)), 0);
                // The gap does not simply grow with the zoom: it is 10 pixels here at zoom 1, and
                // frameGeometryAndMargin finds 9 at zoom 1.5.
                QCOMPARE((a->anchorOffset() - anchor).length(), 10.0);
            }
        }
        const KwVector start(selected->anchorScreen().x(), selected->anchorScreen().y());
        const KwVector mid = (start + selected->rectCentre()) * 0.5;
        // Style 0 has no line when plain, as the loop above checked, but shows one while it is
        // selected.
        QVERIFY(bluePixels(image, around(mid, 2)) > 0);
    }

    void displayedAndActiveBothNeeded()
    {
        for (int which = 0; which < 2; ++which) {
            QImage image = page();
            KwAnnotation *a = labelAt(20, 120, 3, QStringLiteral("hidden"));
            // One flag is on and the other off in each round. The flags are set after labelAt,
            // which has already turned the annotation on through setDisplayed.
            a->setDisplayedFlag(which == 0);
            a->setActive(which == 1);
            a->setAnchorShown(true);
            QPainter painter(&image);
            // A hidden annotation is no failure: draw() still returns true and just leaves the
            // page blank, even with its anchor set to be shown.
            QVERIFY(a->draw(&painter, 1.0, false));
            painter.end();
            QVERIFY(KwTest::inkBox(image).isNull());
            delete a;
        }
    }

    // An annotation whose stored HTML nests tables 5,000 deep (a damaged or hostile file)
    // draws the reason in its frame; a font change and the record keep the HTML as read.
    void hostileTextDrawnAsItsRefusal()
    {
        QString html;
        for (int i = 0; i < 5000; ++i)
            html += QStringLiteral("<table><tr><td>");
        html += QStringLiteral("x");
        std::unique_ptr<KwAnnotation> a(labelAt(20, 150, 2, QStringLiteral("x")));
        a->setTextHTML(html);
        QImage image = page();
        QPainter painter(&image);
        // Has to stand before the draw that logs the warning. Qt Test also fails the test if the
        // expected message never comes, so this checks the warning as well.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^KwRichText::importHtml: .*nested more than 8 deep")));
        QVERIFY(a->draw(&painter, 1.0, false));
        painter.end();
        KwTest::saveImage(image, QStringLiteral("annotation-refused-text"));
        // A lone "x" would be only a few pixels wide. More than 100 shows that the message was
        // laid out in its place.
        QVERIFY(a->textSize().width > 100);
        QVERIFY(KwTest::inkBox(image).width() > 100);
        // A font change normally rewrites the text's formatting. Here it must not write the shown
        // message over the stored HTML, and the record below must carry the same HTML to another
        // annotation.
        a->applyFont(QFont(QStringLiteral("DejaVu Serif"), 20), QColor(Qt::red), true, true);
        QCOMPARE(a->textHTML(), html);
        KwAnnotation b;
        b.fromRecordText(a->toRecordText(KwRecord::WriteVerbose));
        QCOMPARE(b.textHTML(), html);
    }

    void frameGeometryAndMargin()
    {
        QImage image = page();
        QPainter painter(&image);
        std::unique_ptr<KwAnnotation> a(labelAt(100, 100, 2, QStringLiteral("x")));
        a->setBoxCorner(KwVector(20, -40));
        a->setDisplayed(true);
        a->draw(&painter, 2.0, false);
        // Anchor and corner offset are added, then scaled: (100 + 20) * 2 = 240 across and (100 -
        // 40) * 2 = 120 down.
        QCOMPARE(a->rect().topLeft(), QPointF(240, 120));
        // The frame is the text's width in whole pixels plus a margin of 14, 7 on each side. The
        // margin is not scaled by the zoom of 2.
        QCOMPARE(a->rect().width(), 14 + int(a->textSize().width));
        // The gap at zoom 1.5 is 6 units of 1.5.
        a->draw(&painter, 1.5, false);
        KwOptionsAnnotation changed = a->options();
        changed.setAnchorType(5);
        a->setOptions(changed);
        a->draw(&painter, 1.5, false);
        QVERIFY(std::fabs((a->anchorOffset() - KwVector(150, 150)).length() - 9.0) < 1e-9);

        // Margins 14 and 15 inset the text alike.
        QRect boxes[2];
        for (int i = 0; i < 2; ++i) {
            QImage text = page();
            QPainter p(&text);
            std::unique_ptr<KwAnnotation> b(labelAt(10, 150, 0, QStringLiteral("Margin")));
            KwOptionsAnnotation changed = b->options();
            // With no fill and a frame line of zero width, the text is the only ink left, so the
            // ink box is the text's own.
            changed.setRectBrush(QBrush(Qt::NoBrush));
            {
                KwPen pen = changed.rectPen();
                pen.setPoints(0.0);
                changed.setRectPen(pen);
            }
            b->setOptions(changed);
            b->setMargin(14 + i);
            b->draw(&p, 1.0, false);
            p.end();
            boxes[i] = KwTest::inkBox(text);
        }
        QCOMPARE(boxes[0].topLeft(), boxes[1].topLeft());
        // The frame starts at 10 + 60 = 70 and the text 7 further in. The slack of 1 to the left
        // and 3 to the right allows for the first letter's side bearing and its soft edge.
        QVERIFY2(boxes[0].left() >= 70 + 7 - 1 && boxes[0].left() <= 70 + 7 + 3,
                 qPrintable(QStringLiteral("%1 %2").arg(boxes[0].left()).arg(boxes[0].top())));
    }

    void hiddenAndSelectedFrames()
    {
        for (int selected = 0; selected < 2; ++selected) {
            QImage image = page();
            // No text, no fill and a 0pt frame line: nothing is visible unless the selection adds
            // a frame of its own.
            std::unique_ptr<KwAnnotation> a(labelAt(20, 160, 0, QString()));
            KwOptionsAnnotation changed = a->options();
            changed.setRectBrush(QBrush(Qt::NoBrush));
            {
                KwPen pen = changed.rectPen();
                pen.setWidthText(QStringLiteral("0pt"));
                changed.setRectPen(pen);
            }
            a->setOptions(changed);
            a->setSelected(selected == 1);
            QPainter painter(&image);
            a->draw(&painter, 1.0, false);
            painter.end();
            // A square of 6 by 6 pixels that straddles the frame's left edge, 3 of them outside,
            // so an edge drawn a pixel off is still found.
            const QRect edge(a->rect().toRect().left() - 3, a->rect().toRect().top(), 6, 6);
            QCOMPARE(KwTest::inkBox(image, edge, 250).isNull(), selected == 0);
        }
        QImage image = page();
        std::unique_ptr<KwAnnotation> white(labelAt(20, 160, 0, QString()));
        KwOptionsAnnotation changed = white->options();
        changed.setRectBrush(QBrush(Qt::NoBrush));
        {
            KwPen pen = changed.rectPen();
            // A white frame line would vanish on the white page, so a selected frame must come out
            // light grey instead.
            pen.setColor(QColor(255, 255, 255));
            changed.setRectPen(pen);
        }
        white->setOptions(changed);
        white->setSelected(true);
        QPainter painter(&image);
        white->draw(&painter, 1.0, false);
        painter.end();
        const QPoint corner = white->rect().topLeft().toPoint();
        // This painter does not smooth edges, so the corner pixel has the line's exact colour and
        // can be compared without tolerance.
        QCOMPARE(image.pixelColor(corner), QColor(Qt::lightGray));
    }

    void boxBesideTheAnchor_data()
    {
        QTest::addColumn<QPointF>("anchor");
        QTest::addColumn<QRectF>("within"); // in pixels at zoom 2
        // The box's corner: which side of the anchor it takes, or where it is held.
        QTest::addColumn<QString>("across");
        QTest::addColumn<QString>("down");
        // The anchors are in page units and these bounds in pixels: at zoom 2 the page of 800 by
        // 600 pixels is 400 by 300 units.
        const QRectF page(0, 0, 800, 600);
        QTest::newRow("room right and below") << QPointF(100, 100) << page << "right" << "below";
        // The anchor is at 760 pixels, so a box on the right would start at 772 and have 28 pixels
        // left, less than its width. It goes to the left side and ends at 748.
        QTest::newRow("at the right edge") << QPointF(380, 100) << page << "left" << "below";
        // Below the anchor the box would start at 580 + 24 = 604, already past the page's 600, so
        // it goes above and ends at 556.
        QTest::newRow("at the bottom edge") << QPointF(100, 290) << page << "right" << "above";
        QTest::newRow("in the corner") << QPointF(390, 295) << page << "left" << "above";
        // The anchor is in the middle of the bounds, at (60, 40), with 48 pixels free on either
        // side of the gap. Neither "held" nor any side is compared for such a row, only the
        // bounds.
        QTest::newRow("no room either side") << QPointF(30, 20) << QRectF(0, 0, 120, 80) << "held" << "held";
        QTest::newRow("anchor off the page") << QPointF(-50, -30) << page << "held" << "held";
        // An empty rectangle means no limits: the same anchor as in the corner row keeps its box
        // right and below.
        QTest::newRow("no bounds") << QPointF(390, 295) << QRectF() << "right" << "below";
    }

    // A box hung right of and below its anchor goes to the other side across an edge of
    // its bounds, and is held inside them where neither side has room.
    void boxBesideTheAnchor()
    {
        QFETCH(QPointF, anchor);
        QFETCH(QRectF, within);
        QFETCH(QString, across);
        QFETCH(QString, down);
        QImage image = page();
        QPainter painter(&image);
        std::unique_ptr<KwAnnotation> a(labelAt(anchor.x(), anchor.y(), 0, QStringLiteral("sin x = 0.5")));
        const double zoom = 2.0;
        const KwVector offset(6, 12);
        // Lays the box out without painting it, and stores the place it found as the annotation's
        // box corner.
        a->layOutBeside(&painter, zoom, offset, within);
        const QRectF r = a->rect();
        QVERIFY(r.width() > 40 && r.height() > 10);
        const QPointF at = anchor * zoom;
        if (across == QLatin1String("right"))
            QCOMPARE(r.left(), at.x() + offset.x * zoom);
        else if (across == QLatin1String("left"))
            QCOMPARE(r.right(), at.x() - offset.x * zoom);
        if (down == QLatin1String("below"))
            QCOMPARE(r.top(), at.y() + offset.y * zoom);
        else if (down == QLatin1String("above"))
            QCOMPARE(r.bottom(), at.y() - offset.y * zoom);
        if (!within.isEmpty()) {
            // Inside, or from the bounds' top left on when they are too small for it.
            QVERIFY(r.left() >= within.left() && r.top() >= within.top());
            // The far edges are checked only where the box fits. A larger box starts at the top
            // left of the bounds and runs over on the other side.
            if (r.width() <= within.width())
                QVERIFY(r.right() <= within.right());
            if (r.height() <= within.height())
                QVERIFY(r.bottom() <= within.bottom());
        }
        // The box stays where it was laid out: drawn again as laid out, it is there.
        a->paintLaidOut(&painter, false);
        QCOMPARE(a->rect(), r);
        // The corner is kept in page units from the anchor. In the first row the left edge is 200
        // + 12 = 212 pixels, and 212 / 2 - 100 gives back the offset of 6.
        QVERIFY((a->boxCorner() - KwVector(r.left() / zoom - anchor.x(), r.top() / zoom - anchor.y())).length() < 1e-9);
    }

    void anchorInsideTheFrame()
    {
        QImage image = page();
        std::unique_ptr<KwAnnotation> a(labelAt(100, 100, 2, QStringLiteral("inside")));
        // The corner lies 5 up and 5 left of the anchor, which puts the anchor inside the frame.
        // There is no distance for a line to bridge, so its two ends must all but meet.
        a->setBoxCorner(KwVector(-5, -5));
        QPainter painter(&image);
        a->draw(&painter, 1.0, false);
        QVERIFY((a->lineFrameEnd() - a->lineAnchorEnd()).length() <= 1.0);
    }

    void hitTestAndDrag()
    {
        QImage image = page();
        QPainter painter(&image);
        std::unique_ptr<KwAnnotation> a(labelAt(50, 150, 2, QStringLiteral("hit")));
        a->setBoxCorner(KwVector(200, -100));
        a->draw(&painter, 1.0, false);
        const KwVector s = a->lineAnchorEnd();
        const KwVector e = a->lineFrameEnd();
        KwVector d = e - s;
        const KwVector mid = (s + e) * 0.5;
        // Turning the line's direction by a right angle gives a way straight off the line, so the
        // length set below is the distance from it.
        KwVector normal(-d.y, d.x);
        normal.setLength(9);
        QVERIFY(a->hitTest((mid + normal).toQPointF().toPoint()));
        // The line is caught within about 10 pixels: 9 hits and 10.5 misses. The test points are
        // rounded to whole pixels, so a distance of exactly 10 is not tried.
        normal.setLength(10.5);
        QVERIFY(!a->hitTest((mid + normal).toQPointF().toPoint()));
        QVERIFY(a->hitTest(a->rect().center().toPoint()));

        const KwVector origin = a->boxCorner();
        QVERIFY(a->hitTest(a->rect().center().toPoint()));
        a->moveBy(KwVector(2, 0));
        // moveBy takes the whole distance since the drag began, not a further step: 2 and then 5
        // end 5 from the origin, not 7.
        a->moveBy(KwVector(5, 0));
        QCOMPARE(a->boxCorner().x, origin.x + 5);

        a->selectIfInside(a->rect().toAlignedRect().adjusted(-1, -1, 1, 1));
        QVERIFY(a->isSelected());
        // The rectangle now starts 2 pixels inside the frame's left edge. A frame only partly
        // inside is not selected, and one selected before loses its selection.
        a->selectIfInside(a->rect().toAlignedRect().adjusted(2, 0, 0, 0));
        QVERIFY(!a->isSelected());

        // Overlapping annotations: the later one is on top.
        KwAnnotationList list;
        list.add(labelAt(20, 100, 0, QStringLiteral("under")));
        list.add(labelAt(20, 100, 0, QStringLiteral("over")));
        list.draw(&painter, 1.0);
        QCOMPARE(list.hitTest(list.at(0)->rect().center().toPoint()), 1);
        QCOMPARE(list.hitTest(QPoint(399, 199)), -1);
        list.selectInRect(QRect(0, 0, 400, 200));
        QCOMPARE(list.selectedCount(), 2);
        // Neither index exists in this list of two. The calls have no result to check; they only
        // have to return without touching anything.
        list.moveAnnotation(5, QPoint(), QPoint(1, 1));
        list.setSelected(-1, false);
    }

    void anchorStyleCombo()
    {
        KwAnchorStyleCombo combo;
        QCOMPARE(combo.count(), 8);
        QCOMPARE(combo.itemText(0), QStringLiteral("None"));
        QCOMPARE(combo.iconSize(), QSize(55, 19));
        // The item data of each entry is its style number, equal to its index. Style 8 has no
        // entry, so the search for it gives -1, and the toolbar switches the box off for it.
        for (int i = 0; i < 8; ++i)
            QCOMPARE(combo.itemData(i).toInt(), i);
        QVERIFY(combo.itemIcon(0).isNull());
        QVERIFY(!combo.itemIcon(4).pixmap(55, 19).isNull());
        QCOMPARE(combo.findData(8), -1);
    }

    void miniToolbar()
    {
        KwTestDialogs dialogs;
        // The dialogs object is a local of this test, so the pointer is set back to null at the
        // end.
        KwDialogs::setInstance(&dialogs);
        KwAnnotationMiniToolbar toolbar;
        QSignalSpy updates(&toolbar, &KwAnnotationMiniToolbar::needUpdate);
        QCOMPARE(toolbar.penWidth_2()->itemText(0), QStringLiteral("0pt"));
        QCOMPARE(toolbar.penWidth()->findText(QStringLiteral("0pt")), -1);
        QCOMPARE(toolbar.shadeOpacity()->minimum(), 10);
        // With no annotation set there is nothing to write to, so no update is sent.
        toolbar.updateFigure();
        QCOMPARE(updates.count(), 0);

        // Style 4: its picture is shown; a colour change elsewhere keeps it.
        KwAnnotation four;
        KwOptionsAnnotation changed = four.options();
        changed.setAnchorType(4);
        four.setOptions(changed);
        // Loading an annotation fills the widgets, and their own change signals must not come back
        // as an edit: the update count stays 0.
        toolbar.setAnnotation(&four);
        QCOMPARE(updates.count(), 0);
        QCOMPARE(toolbar.anchorStyle()->currentIndex(), 4);
        toolbar.penColor_2()->setColor(QColor(Qt::magenta));
        // setColor only shows the colour. The signal stands for the user's choice, and it is what
        // makes the toolbar write to the annotation and report one update.
        emit toolbar.penColor_2()->colorChange();
        QCOMPARE(updates.count(), 1);
        QCOMPARE(four.options().anchorType(), 4);
        QCOMPARE(four.options().rectPen().color(), QColor(Qt::magenta));

        // Opacity changes only when the slider is let go.
        const int alpha = four.options().rectBrush().color().alpha();
        toolbar.shadeOpacity()->setValue(100);
        QCOMPARE(four.options().rectBrush().color().alpha(), alpha);
        // Releasing the slider is what writes the value, so a drag does not cause an update at
        // every position. The brush ends up solid, as only a filled frame has an opacity to show.
        emit toolbar.shadeOpacity()->sliderReleased();
        QCOMPARE(four.options().rectBrush().color().alpha(), 100);
        QCOMPARE(four.options().rectBrush().style(), Qt::SolidPattern);

        // Style 8: the anchor widgets are off and its anchor stays as it was.
        KwAnnotation floating;
        KwOptionsAnnotation free = floating.options();
        free.setAnchorType(8);
        {
            KwPen pen = free.anchorPen();
            pen.setWidthText(QStringLiteral("3pt"));
            free.setAnchorPen(pen);
        }
        floating.setOptions(free);
        toolbar.setAnnotation(&floating);
        QVERIFY(!toolbar.anchorStyle()->isEnabled());
        QVERIFY(!toolbar.penWidth()->isEnabled());
        // A change to the frame still goes through, but the toolbar must not write its disabled
        // anchor widgets along with it: style 8 and the 3pt anchor pen stay.
        toolbar.penWidth_2()->setCurrentIndex(0);
        QCOMPARE(floating.options().rectPen().points(), 0.0);
        QCOMPARE(floating.options().anchorType(), 8);
        QCOMPARE(floating.options().anchorPen().widthText(), QStringLiteral("3pt"));

        toolbar.moveWithPoint()->click();
        QVERIFY(!floating.options().moveWithPoint());

        floating.addReplacement(QStringLiteral("$length"), QStringLiteral("5"));
        // A replacement without a name is left out of the parameter list, so the message holds the
        // one line for "$length".
        floating.addReplacement(QString(), QStringLiteral("skipped"));
        toolbar.parameters();
        QCOMPARE(dialogs.messages.last(),
                 QStringLiteral("Available Parameters|$length   =   5\r\n"));

        toolbar.setAsDefault();
        QCOMPARE(dialogs.messages.last(), QStringLiteral("beep"));
        QSettings settings;
        // One click stores the style under two settings groups, so both are read back, and
        // loadDefaults then has to find the 0pt frame line.
        QCOMPARE(settings.value(QStringLiteral("Annotation/AnchorType")).toInt(), 8);
        QCOMPARE(settings.value(QStringLiteral("GraphAnnotation/AnchorType")).toInt(), 8);
        KwOptionsAnnotation loaded;
        loaded.loadDefaults(QStringLiteral("Annotation"));
        QCOMPARE(loaded.rectPen().points(), 0.0);

        // The toolbar works on the annotation through a pointer. Locals go in reverse order, so
        // floating is gone before the toolbar; the detach comes first, and parameters() then shows
        // an empty list.
        toolbar.detachAnnotation();
        QCOMPARE(toolbar.annotation(), nullptr);
        toolbar.parameters();
        QCOMPARE(dialogs.messages.last(), QStringLiteral("Available Parameters|"));
        KwDialogs::setInstance(nullptr);
    }
};

KW_TEST_MAIN(TestAnnotationDraw)
#include "tst_annotationdraw.moc"
