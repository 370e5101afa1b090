// The text box, the annotation figure and the click region as figures: creation, editing
// through the panel, geometry, drawing, undo, records and streams of every generation,
// and the flood fill against python3-skimage's on the same picture.
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigurevector.h"
#include "figures/gad/gadlinklevel.h"
#include "figures/framework/kwfigurepage.h"
#include "figures/regions/kwfigclickregion.h"
#include "figurestext/kweditdataannotation.h"
#include "figurestext/kwfigannotation.h"
#include "figurestext/kwfigtext.h"
#include "figurestext/kwtextfigures.h"

#include "text/editor/kwtexteditor.h"
#include "text/toolbar/kwanchorstylecombo.h"
#include "text/toolbar/kwannotationminitoolbar.h"

#include "foundation/image/kwimagetools.h"
#include "foundation/record/kwfileversion.h"

#include "kwtest.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTextEdit>

#include <cmath>

namespace {

// Interpreter for the flood fill comparison. Where it is missing that test skips, but only after
// our own fill has been checked.
const char *python = "/usr/bin/python3";

// Compares each coordinate with an absolute tolerance of 1e-9, so positions reached by adding
// offsets still match while a shift of 0.001 fails.
bool same(const KwVector &a, const KwVector &b)
{
    const bool equal = std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9;
    // QVERIFY around this call reports only the expression, so the coordinates have to be printed
    // here.
    if (!equal)
        qWarning("(%g, %g) is not (%g, %g)", a.x, a.y, b.x, b.y);
    return equal;
}

// Wraps plain coordinates for the creation and ModifyCP calls. setCreationPoint takes a pointer,
// so its callers keep the result in a named variable first.
GADAttractedPoint at(double x, double y)
{
    return GADAttractedPoint(KwVector(x, y));
}

// Goes through the global factory by type number, so the figure types must be registered before.
// The result is null when the factory gives nothing or a figure of another class.
template <typename F>
F *make(int type)
{
    return qobject_cast<F *>(GADFactory::global().createFigure(type, false, 0));
}

QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size holds undefined pixels. Filled with white, whatever is found on it
    // later was drawn by the figure.
    image.fill(Qt::white);
    return image;
}

// Turns a figure into bytes, so that a figure and its copy read back from a stream can be compared
// whole, including fields that no test checks by name.
QByteArray streamed(KwFigure *figure)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    figure->write(out);
    return bytes;
}

} // namespace

// Qt Test calls each private slot as one test. The tests build their own figures and share only
// the factory registration; a slot ending in _data supplies the rows for the slot named before the
// suffix.
class TestTextFigures : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the factory knows the text figure types by
    // the time make asks for them.
    void initTestCase() { registerTextFigures(); }

    // Creation takes two steps per point: setCreationPoint places the current point, creationClick
    // fixes it and returns true once the figure is complete. A text box is complete at the second
    // click.
    void textBoxCreation()
    {
        // One click without a drag: a 100 x 100 box at the click.
        KwFigText *box = make<KwFigText>(23);
        QVERIFY(box);
        QCOMPARE(box->type(), 23);
        // The type number chooses the starting equation mode: 23 starts in mode 0, 22 in mode 2
        // and 24 in mode 1.
        QCOMPARE(box->style().equationMode(), 0);
        GADAttractedPoint p = at(500, 400);
        box->setCreationPoint(&p);
        QVERIFY(!box->creationClick());
        box->setCreationPoint(&p);
        QVERIFY(box->creationClick());
        QVERIFY(same(box->controlPoints().position(0), KwVector(500, 400)));
        // Both clicks fell on (500, 400), so the opposite corner is the default size away: 500 +
        // 100 and 400 + 100.
        QVERIFY(same(box->controlPoints().position(2), KwVector(600, 500)));

        // Dragged from bottom right to top left: corner 0 ends top left.
        KwFigText *dragged = make<KwFigText>(22);
        QCOMPARE(dragged->style().equationMode(), 2);
        // The second click lies left of and above the first. The smaller x and y, 300 and 200,
        // must become corner 0, and the others follow as top right, bottom right, bottom left,
        // with y growing downwards.
        GADAttractedPoint start = at(900, 800), end = at(300, 200);
        dragged->setCreationPoint(&start);
        dragged->creationClick();
        dragged->setCreationPoint(&end);
        QVERIFY(dragged->creationClick());
        QVERIFY(same(dragged->controlPoints().position(0), KwVector(300, 200)));
        QVERIFY(same(dragged->controlPoints().position(1), KwVector(900, 200)));
        QVERIFY(same(dragged->controlPoints().position(2), KwVector(900, 800)));
        QVERIFY(same(dragged->controlPoints().position(3), KwVector(300, 800)));
        QCOMPARE(make<KwFigText>(24)->style().equationMode(), 1);
        // A box asked for as type 26 reports itself as 23, so code that looks at type() afterwards
        // does not meet 26.
        QCOMPARE(make<KwFigText>(26)->type(), 23);
    }

    // Follows one box from attaching the panel through typing and painting to detaching, to pin
    // down when its text changes and when its corners may.
    void textBoxEditing()
    {
        KwTextEditor panel;
        KwFigText *box = make<KwFigText>(24);
        box->editStyle()->setHtml(QStringLiteral("x^2+1"));
        box->setScale(1.0);
        GADAttractedPoint a = at(100, 100), b = at(200, 150);
        box->setCreationPoint(&a);
        box->creationClick();
        box->setCreationPoint(&b);
        box->creationClick();
        QRect rect;
        // While attached, edits in the panel go straight into the box's style. A text box is
        // attached without a mini toolbar, hence the null.
        box->attachEditor(&rect, &panel, nullptr);
        // An equation box opens as one underlined equation and is text with equations
        // from then on.
        QCOMPARE(box->style().equationMode(), 0);
        QVERIFY(panel.textEdit()->toHtml().contains(QLatin1String("underline")));
        // The button goes with the mode: off for this box, now in mode 0, and on for the type 22
        // box further down, which starts in mode 2.
        QVERIFY(!panel.autoequate()->isChecked());
        // Connected only after attaching, so that signals sent while the editor opens are not
        // counted as typing.
        QSignalSpy repaint(box, &KwFigure::needUpdate);
        // insertPlainText works at the cursor. Without the move, "=y" could land in front of the
        // equation instead of after it.
        panel.textEdit()->moveCursor(QTextCursor::End);
        panel.textEdit()->insertPlainText(QStringLiteral("=y"));
        QVERIFY(repaint.count() >= 1);
        QCOMPARE(box->style().text(), QStringLiteral("x^2+1=y"));
        // Copied before painting: as long as the editor is attached, painting must not fit the
        // corners to the text. That happens when the editor is detached.
        const KwVector before = box->controlPoints().position(2);
        QImage image = blank(400, 300);
        {
            // The inner block ends the painter, and with it the drawing on the image, before the
            // test goes on.
            QPainter painter(&image);
            box->paintScaled(&painter, false, nullptr);
        }
        QVERIFY(same(box->controlPoints().position(2), before));
        QVERIFY(box->textWidth() > 0);
        box->detachEditor(nullptr);
        QVERIFY(!box->isEditing());
        // Detaching fits the box to its text, so the distance from corner 0 to corner 1 equals the
        // measured width exactly. The cast is there because QCOMPARE wants the same type on both
        // sides.
        QCOMPARE(box->controlPoints().position(1).x - box->controlPoints().position(0).x,
                 double(box->textWidth()));
        QCOMPARE(box->controlPoints().position(3).y - box->controlPoints().position(0).y,
                 double(box->textHeight()));

        // Emptied: one space counts as no text.
        KwFigText *empty = make<KwFigText>(22);
        // The same panel serves a second box, so nothing of the first one's text or mode may
        // linger in it.
        empty->attachEditor(&rect, &panel, nullptr);
        QVERIFY(panel.autoequate()->isChecked());
        panel.textEdit()->clear();
        empty->detachEditor(nullptr);
        QVERIFY(empty->isEmpty());
    }

    // A box whose stored text nests tables 5,000 deep (a hostile file) opens in the editor
    // as the reason, read-only: typing and formatting send nothing back, and the next box
    // edits as usual.
    void textBoxBeyondTheBoundsNotEdited()
    {
        KwTextEditor panel;
        QString html;
        // The tables are never closed, so every round adds one more level around the final x, far
        // beyond the limit of 8 that the message names.
        for (int i = 0; i < 5000; ++i)
            html += QStringLiteral("<table><tr><td>");
        html += QStringLiteral("x");
        KwFigText *box = make<KwFigText>(25);
        box->editStyle()->setHtml(html);
        box->setScale(1.0);
        GADAttractedPoint a = at(100, 100), b = at(300, 150);
        box->setCreationPoint(&a);
        box->creationClick();
        box->setCreationPoint(&b);
        box->creationClick();
        QRect rect;
        box->attachEditor(&rect, &panel, nullptr);
        QVERIFY(panel.textEdit()->isReadOnly());
        QVERIFY(panel.textEdit()->toPlainText().contains(QLatin1String("tables nested more than 8 deep")));
        // Watches the panel rather than the box, and starts after attaching, so the count is
        // exactly what typing and the bold button send out.
        QSignalSpy sent(&panel, &KwTextEditor::needUpdate);
        panel.textEdit()->setFocus();
        QTest::keyClicks(panel.textEdit(), QStringLiteral("typed"));
        // Formatting reaches the text by another way than key presses, so a read-only text edit
        // alone would not prove that this is blocked too.
        panel.bold()->click();
        QCOMPARE(sent.count(), 0);
        box->detachEditor(nullptr);
        // The panel showed the reason instead of the text. Detaching must not write that reason
        // back over the stored HTML.
        QCOMPARE(box->style().html(), html);

        // Attached to the same panel on purpose: the read-only state left by the refused box has
        // to be lifted for this one.
        KwFigText *next = make<KwFigText>(25);
        next->editStyle()->setHtml(QStringLiteral("<p>plain</p>"));
        next->attachEditor(&rect, &panel, nullptr);
        QVERIFY(!panel.textEdit()->isReadOnly());
        panel.textEdit()->moveCursor(QTextCursor::End);
        panel.textEdit()->insertPlainText(QStringLiteral(" more"));
        // The spy still stood at 0 after the refused box, so whatever it counts now belongs to
        // this one.
        QVERIFY(sent.count() >= 1);
        next->detachEditor(nullptr);
    }

    // Draws one box visibly and once hidden, then checks that reflection and font changes keep the
    // text readable and the style consistent.
    void textBoxDrawing()
    {
        KwFigText *box = make<KwFigText>(25);
        box->setScale(1.0);
        box->editStyle()->setHtml(QStringLiteral("<p><span style=\" font-family:'Liberation Sans'; font-size:14pt; color:#000000;\">Find the missing angle</span></p>"));
        // A pale fill, so that the dark letters stand out from the box's own background when the
        // ink is looked for.
        box->editStyle()->setBrush(QBrush(QColor(220, 240, 255)));
        GADAttractedPoint a = at(20, 20), b = at(300, 80);
        box->setCreationPoint(&a);
        box->creationClick();
        box->setCreationPoint(&b);
        box->creationClick();
        QImage image = blank(400, 200);
        {
            QPainter painter(&image);
            box->paintScaled(&painter, false, nullptr);
        }
        KwTest::saveImage(image, QStringLiteral("textbox_text"));
        const QRect ink = KwTest::inkBox(image, QRect(), 120);
        QVERIFY(!ink.isNull());
        // The first click was at (20, 20), so text further left or higher would have left its box.
        QVERIFY(ink.left() >= 20 && ink.top() >= 20);
        // Draw mode 3 hides the whole box, fill included. The limit for ink is raised from 120 to
        // 250 for this check, as faint traces count here too.
        box->setDrawMode(3);
        QImage nothing = blank(400, 200);
        {
            QPainter painter(&nothing);
            box->paintScaled(&painter, false, nullptr);
        }
        QVERIFY(KwTest::inkBox(nothing, QRect(), 250).isNull());
        // Made visible again, so the steps that follow work on an ordinary box.
        box->setDrawMode(0);

        // Reflected in a vertical line: the corners keep their order, the text reads on.
        auto turn = [box] {
            // Cross product of the edges from corner 0 to corners 1 and 3; its sign tells which
            // way round the corners run. For the box as clicked, (280, 0) and (0, 60) give 16800,
            // and a plain mirror image would turn that negative.
            const KwVector u = box->controlPoints().position(1) - box->controlPoints().position(0);
            const KwVector v = box->controlPoints().position(3) - box->controlPoints().position(0);
            return u.x * v.y - u.y * v.x;
        };
        const double before = turn();
        box->reflectControlPoints(GADLine(KwVector(500, 0), KwVector(500, 100)));
        // The product of both values is positive only if the sign survived, whatever size the box
        // has by now.
        QVERIFY(before * turn() > 0);
        // Mirrored at x = 500, the edges at 20 and 300 land at 980 and 700, so corner 0 is beyond
        // the line whichever of the two it takes.
        QVERIFY(box->controlPoints().position(0).x > 500);

        // Setting the font alone must leave the colour black; only setFontAndColor changes it.
        box->setFont(QFont(QStringLiteral("DejaVu Serif"), 20));
        QCOMPARE(box->style().equationOptions().fontColor(), QColor(Qt::black));
        QCOMPARE(box->font().family(), QStringLiteral("DejaVu Serif"));
        box->setFontAndColor(QFont(QStringLiteral("DejaVu Serif"), 20), QColor(Qt::red));
        QCOMPARE(box->style().equationOptions().fontColor(), QColor(Qt::red));
        // The colour has to reach the stored HTML as well as the equation options, or text and
        // equations would be drawn in different colours.
        QVERIFY(box->style().html().contains(QLatin1String("#ff0000")));
    }

    // Takes a box through its binary stream and its record text, then reads an old record and a
    // series of truncated ones.
    void textBoxStreams()
    {
        KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
        KwFigText *box = make<KwFigText>(23);
        box->editStyle()->setHtml(QStringLiteral("<p>A<u>x^2</u></p>"));
        box->editStyle()->setText(QStringLiteral("Ax^2"));
        // Differs from the 5 that a record without a margin ends up with, so a margin lost on the
        // way would show.
        box->editStyle()->setMargin(9);
        const QByteArray bytes = streamed(box);
        KwFigText *back = make<KwFigText>(23);
        QDataStream in(bytes);
        QVERIFY(back->read(in, fileVersion));
        // Writing the copy again and comparing bytes covers the fields that have no check of their
        // own.
        QCOMPARE(streamed(back), bytes);
        QCOMPARE(back->style().margin(), 9);
        const QString record = box->editStyle()->toRecordText(KwRecord::WriteVerbose);
        KwEditDataText text;
        text.fromRecordText(record);
        // Compared as text a second time, because the record text is read and written by other
        // methods than the stream.
        QCOMPARE(text.toRecordText(KwRecord::WriteVerbose), record);

        // A record of version 3 holds no text.
        QByteArray old;
        QDataStream out(&old, QIODevice::WriteOnly);
        // The old record is built by hand: the base data, then the version number 3, then nothing.
        // The reader must stop there, succeed, and leave the HTML empty and the margin at 5.
        KwEditData base;
        base.write(out);
        out << qint16(3);
        KwEditDataText emptyRecord;
        QDataStream in2(old);
        QVERIFY(emptyRecord.read(in2, fileVersion));
        QVERIFY(emptyRecord.html().isEmpty());
        QCOMPARE(emptyRecord.margin(), 5);

        // Cut anywhere, a record changes nothing.
        const QByteArray full = [&] {
            QByteArray b;
            QDataStream o(&b, QIODevice::WriteOnly);
            // Writes the style alone, without the figure around it, since the loop below reads
            // bare KwEditDataText records.
            box->style().write(o);
            return b;
        }();
        // Lengths 0, 3, 6 and so on, all below the full size, so the complete record is never
        // among them.
        for (int cut = 0; cut < full.size(); cut += 3) {
            KwEditDataText r;
            // A mark that the stored box does not contain: if a failed read had already taken over
            // part of the record, this text would be gone.
            r.setHtml(QStringLiteral("kept"));
            // The stream holds its own shared copy of the bytes, so the temporary from left() may
            // go away.
            QDataStream c(full.left(cut));
            r.read(c, fileVersion);
            QCOMPARE(r.html(), QStringLiteral("kept"));
        }
    }

    // An annotation takes three clicks: the anchor, then two opposite corners of the frame. It has
    // five control points, 0 for the anchor and 1 to 4 for the frame.
    void annotationFigureCreation()
    {
        KwFigAnnotation *figure = make<KwFigAnnotation>(68);
        QVERIFY(figure);
        figure->setScale(1.0);
        QVERIFY(figure->annotation().options().moveWithPoint());
        GADAttractedPoint a = at(10, 10), b = at(50, 20), c = at(150, 80);
        figure->setCreationPoint(&a);
        QVERIFY(!figure->creationClick());
        figure->setCreationPoint(&b);
        QVERIFY(!figure->creationClick());
        figure->setCreationPoint(&c);
        QVERIFY(figure->creationClick());
        QVERIFY(same(figure->controlPoints().position(0), KwVector(10, 10)));
        QVERIFY(same(figure->controlPoints().position(1), KwVector(50, 20)));
        // The two corners not clicked are put together from the clicked ones: x of the third click
        // with y of the second here, and the reverse for point 4.
        QVERIFY(same(figure->controlPoints().position(2), KwVector(150, 20)));
        QVERIFY(same(figure->controlPoints().position(3), KwVector(150, 80)));
        QVERIFY(same(figure->controlPoints().position(4), KwVector(50, 80)));

        // Translation moves the frame, not the anchor; a locked figure does not move.
        figure->TranslateAllCP(KwVector(5, 5));
        QVERIFY(same(figure->controlPoints().position(0), KwVector(10, 10)));
        QVERIFY(same(figure->controlPoints().position(1), KwVector(55, 25)));
        figure->editStyle()->setLocked(true);
        figure->TranslateAllCP(KwVector(5, 5));
        QVERIFY(same(figure->controlPoints().position(1), KwVector(55, 25)));
        // Unlocked again, so that the next step is stopped by the rule for frame corners and not
        // by the lock.
        figure->editStyle()->setLocked(false);
        // A single frame corner cannot be dragged off, as the frame would stop being a rectangle.
        // Point 2 stays at (150, 20) plus the translation of (5, 5).
        figure->ModifyCP(2, at(999, 999), KwVector(999, 999), true, false);
        QVERIFY(same(figure->controlPoints().position(2), KwVector(155, 25)));

        // The segment from the anchor to the frame hits, unless the style has no anchor.
        QVERIFY(figure->Near(KwVector(32, 17), 3));
        // The options are copied, changed and set back as a whole. Anchor type 8 is the style
        // without an anchor.
        KwOptionsAnnotation changed = figure->annotation().options();
        changed.setAnchorType(8);
        figure->annotation().setOptions(changed);
        QVERIFY(!figure->Near(KwVector(32, 17), 3));
        // Without the segment the frame itself must still hit, here at a point well inside it.
        QVERIFY(figure->Near(KwVector(100, 50), 3));
        // The box corner is kept relative to the anchor: (55, 25) minus (10, 10).
        QVERIFY(same(figure->annotation().boxCorner(), KwVector(45, 15)));
    }

    // Checks both links between an annotation and its figure: the anchor, which may carry the
    // frame along, and the labelled id, through which the shown values are refreshed.
    void annotationFigureFollowsItsFigure()
    {
        // A figure whose codes the annotation shows, linked through the anchor.
        KwFigure *labelled = GADFactory::global().createFigure(1, false, 0);
        QVERIFY(labelled);
        labelled->setControlPointPosition(0, KwVector(1000, 1000));
        labelled->setControlPointPosition(1, KwVector(4000, 1000));
        // Setting control points does not by itself bring derived values up to date; this call
        // does, and the length is read from them.
        labelled->UpdateGeometryInfo();
        KwFigAnnotation *figure = make<KwFigAnnotation>(68);
        figure->setScale(1.0);
        figure->annotation().setPlainText(QStringLiteral("L = $length"), false);
        // The labelled figure fills in the pairs of codes and values, "$length" among them. The id
        // set next is what lets the annotation find that figure again later.
        labelled->prepareAnnotation(&figure->annotation());
        figure->editStyle()->setLabelledId(int(labelled->uniqueId()));
        const QString length = figure->annotation().replacementFor(QStringLiteral("$length"));
        QVERIFY(!length.isEmpty());
        GADAttractedPoint anchor = at(4000, 1000), corner = at(5000, 200), far = at(6000, 600);
        figure->setCreationPoint(&anchor);
        figure->creationClick();
        figure->setCreationPoint(&corner);
        figure->creationClick();
        figure->setCreationPoint(&far);
        figure->creationClick();

        // The anchor moved by the dependency update: the frame keeps its offset.
        figure->ModifyCP(0, GADAttractedPoint(), KwVector(5000, 1500), false, true);
        QVERIFY(same(figure->controlPoints().position(0), KwVector(5000, 1500)));
        QVERIFY(same(figure->controlPoints().position(1), KwVector(6000, 700)));
        // Dragged by the user: the frame stays.
        figure->ModifyCP(0, at(5000, 2000), KwVector(5000, 2000), true, false);
        QVERIFY(same(figure->controlPoints().position(1), KwVector(6000, 700)));
        QCOMPARE(figure->controlPoints().at(0).dependency().level(), int(KwLL_FLOATINGANNOTATION));

        // The length grows from 3000 to 6000, so the replacement has to differ from the one noted
        // at the start.
        labelled->setControlPointPosition(1, KwVector(7000, 1000));
        labelled->UpdateGeometryInfo();
        // Called with an empty parameter and no parent: the annotation finds the figure through
        // its labelled id, not through these arguments.
        figure->parentMoved(KwParameter(), nullptr);
        QVERIFY(figure->annotation().replacementFor(QStringLiteral("$length")) != length);
        // With an id that finds no figure, parentMoved must keep the last value instead of
        // clearing it.
        figure->editStyle()->setLabelledId(999999);
        const QString now = figure->annotation().replacementFor(QStringLiteral("$length"));
        figure->parentMoved(KwParameter(), nullptr);
        QCOMPARE(figure->annotation().replacementFor(QStringLiteral("$length")), now);
    }

    // The order matters: the undo record is taken before the editor is attached, the drawing comes
    // after detaching, and undo and redo come last, once the frame has been measured.
    void annotationFigureEditingAndUndo()
    {
        KwTextEditor panel;
        KwAnnotationMiniToolbar toolbar;
        KwFigAnnotation *figure = make<KwFigAnnotation>(68);
        figure->setScale(1.0);
        GADAttractedPoint a = at(10, 10), b = at(60, 20), c = at(160, 80);
        figure->setCreationPoint(&a);
        figure->creationClick();
        figure->setCreationPoint(&b);
        figure->creationClick();
        figure->setCreationPoint(&c);
        figure->creationClick();
        // The caller owns the record. Taken now, it holds the annotation without the typed text.
        std::unique_ptr<KwUndoRec> before(figure->makeUndoCopy());
        QRect rect;
        figure->attachEditor(&rect, &panel, &toolbar);
        // Addresses are compared, here and for the equation options: toolbar and panel must work
        // on the figure's own annotation, as changes to a copy would never reach it.
        QCOMPARE(toolbar.annotation(), &figure->annotation());
        QCOMPARE(panel.equationOptions(), &figure->annotation().options().equationOptions());
        panel.textEdit()->setFocus();
        QTest::keyClicks(panel.textEdit(), QStringLiteral("Note"));
        QVERIFY(figure->annotation().textHTML().contains(QLatin1String("Note")));
        // The index in this list is used directly as the anchor type.
        toolbar.anchorStyle()->setCurrentIndex(4);
        QCOMPARE(figure->annotation().options().anchorType(), 4);
        figure->detachEditor(nullptr);
        // The toolbar outlives the editing, so detaching must make it let go of the figure's
        // annotation.
        QCOMPARE(toolbar.annotation(), nullptr);
        QImage image = blank(300, 150);
        {
            QPainter painter(&image);
            figure->paintScaled(&painter, false, nullptr);
        }
        KwTest::saveImage(image, QStringLiteral("annotation_figure"));
        // The searched area starts at the frame's left edge, x = 60, which leaves out the segment
        // coming from the anchor at (10, 10).
        QVERIFY(!KwTest::inkBox(image, QRect(60, 20, 200, 100)).isNull());
        // The first drawing measured the text: the frame that is hit is the one drawn.
        const QRectF drawn = figure->annotation().rect();
        QVERIFY(drawn.width() > 30);
        // Allows 1.5 units between the control points and the drawn rectangle, which are held in
        // different point types and need not agree to the last digit.
        auto within = [](const KwVector &p, const QPointF &q) { return (p - KwVector(q.x(), q.y())).length() < 1.5; };
        QVERIFY(within(figure->controlPoints().position(1), drawn.topLeft()));
        QVERIFY(within(figure->controlPoints().position(3), drawn.bottomRight()));
        QVERIFY(figure->Near(KwVector(drawn.center().x(), drawn.center().y()), 1));
        // Noted after the drawing has fitted the frame. Undo takes back the text but must leave
        // the frame here.
        const KwVector frame = figure->controlPoints().position(1);
        QString text;
        before->describe(text);
        QVERIFY(text.startsWith(QLatin1String("UndoEdit ")));
        before->undo();
        QVERIFY(!figure->annotation().textHTML().contains(QLatin1String("Note")));
        QVERIFY(same(figure->controlPoints().position(1), frame));
        // The same record serves both directions, so undo must have kept the edited state for this
        // call.
        before->redo();
        QVERIFY(figure->annotation().textHTML().contains(QLatin1String("Note")));

        figure->setDrawMode(3);
        QImage nothing = blank(300, 150);
        {
            QPainter painter(&nothing);
            figure->paintScaled(&painter, false, nullptr);
        }
        QVERIFY(KwTest::inkBox(nothing, QRect(), 250).isNull());
    }

    // Covers the stream and the record text with replacement pairs and tip, then the one-time
    // correction of an old corner order.
    void annotationFigureStreams()
    {
        KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
        KwFigAnnotation *figure = make<KwFigAnnotation>(68);
        figure->annotation().setPlainText(QStringLiteral("Angle $a"), false);
        figure->annotation().addReplacement(QStringLiteral("$a"), QStringLiteral("60`"));
        figure->editStyle()->setTipText(QStringLiteral("tip"));
        // The points run from (0, 0) to (400, 200) and are all different, so one that is lost or
        // swapped changes the bytes.
        for (int i = 0; i < 5; ++i)
            figure->setControlPointPosition(i, KwVector(100 * i, 50 * i));
        const QByteArray bytes = streamed(figure);
        KwFigAnnotation *back = make<KwFigAnnotation>(68);
        QDataStream in(bytes);
        QVERIFY(back->read(in, fileVersion));
        QCOMPARE(streamed(back), bytes);
        QCOMPARE(back->annotation().replacementFor(QStringLiteral("$a")), QStringLiteral("60`"));
        QCOMPARE(back->style().tipText(), QStringLiteral("tip"));
        const QString record = figure->editStyle()->toRecordText(KwRecord::WriteVerbose);
        // The annotation is nested as a record of its own inside the figure's record.
        QVERIFY(record.contains(QLatin1String("<|m_annotation=<|KwAnnotation=")));
        // The record text keeps no line breaks inside values: after one trip it is
        // stable, and the annotation's text and pairs come through.
        KwEditDataAnnotation r;
        r.fromRecordText(record);
        const QString once = r.toRecordText(KwRecord::WriteVerbose);
        KwEditDataAnnotation r2;
        r2.fromRecordText(once);
        QCOMPARE(r2.toRecordText(KwRecord::WriteVerbose), once);
        QCOMPARE(r2.annotation().replacementFor(QStringLiteral("$a")), QStringLiteral("60`"));
        // The shown HTML has the codes replaced, while the stored text keeps "$a".
        QVERIFY(r2.annotation().shownHtml().contains(QLatin1String("Angle 60`")));
        QCOMPARE(r2.tipText(), QStringLiteral("tip"));

        // The corner order of version-4 records is reversed at the first update only.
        KwFigAnnotation *old = make<KwFigAnnotation>(68);
        // The x values 0, 10, 20, 30, 40 make the order visible: reversed, points 1 to 4 read 40,
        // 30, 20, 10.
        for (int i = 0; i < 5; ++i)
            old->setControlPointPosition(i, KwVector(10 * i, 0));
        old->editStyle()->setLegacyCornerOrder(true);
        old->UpdateGeometryInfo();
        QVERIFY(same(old->controlPoints().position(1), KwVector(40, 0)));
        QVERIFY(same(old->controlPoints().position(4), KwVector(10, 0)));
        // Were the flag not cleared by the first update, this one would reverse the corners again
        // and point 1 would be back at 10.
        old->UpdateGeometryInfo();
        QVERIFY(same(old->controlPoints().position(1), KwVector(40, 0)));
    }

    // An annotation figure whose stored text is beyond the rich-text bounds (a hostile
    // file) reads from its record and its stream with the HTML as stored, draws the one
    // line giving the reason in its frame, and writes the HTML back unchanged.
    void annotationFigureBeyondTheBounds_data()
    {
        QTest::addColumn<QString>("html");
        // One row leaves its tables open and the other closes them, so the limit cannot depend on
        // well-formed HTML.
        QTest::newRow("5000 unclosed tables")
            << QStringLiteral("<table><tr><td>").repeated(5000) + QStringLiteral("x");
        QTest::newRow("100 nested tables")
            << QStringLiteral("<table><tr><td>").repeated(100) + QStringLiteral("x")
                   + QStringLiteral("</td></tr></table>").repeated(100);
    }

    void annotationFigureBeyondTheBounds()
    {
        QFETCH(QString, html);
        KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
        KwFigAnnotation *figure = make<KwFigAnnotation>(68);
        // Storing the text does not judge it; the refusal comes only when the text is laid out.
        figure->annotation().setTextHTML(html);
        for (int i = 0; i < 5; ++i)
            figure->setControlPointPosition(i, KwVector(40 + 20 * i, 40 + 10 * i));

        KwEditDataAnnotation record;
        // Uses the compact form on the way in; the verbose form follows after the drawing, so both
        // are covered.
        record.fromRecordText(figure->editStyle()->toRecordText(KwRecord::WriteCompact));
        QCOMPARE(record.annotation().textHTML(), html);
        KwFigAnnotation *back = make<KwFigAnnotation>(68);
        const QByteArray bytes = streamed(figure);
        QDataStream in(bytes);
        QVERIFY(back->read(in, fileVersion));
        QCOMPARE(back->annotation().textHTML(), html);
        // The text is laid out when the figure takes its scale, before it is painted.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(
            QStringLiteral("^KwRichText::importHtml: .*tables nested more than 8 deep")));
        // Qt Test fails a test when a message announced to ignoreMessage does not arrive, so this
        // call also proves that the refusal is reported, and that it happens here.
        back->setScale(1.0);

        QImage image = blank(600, 300);
        {
            QPainter painter(&image);
            back->paintScaled(&painter, false, nullptr);
        }
        KwTest::saveImage(image, QStringLiteral("annotation_figure_refused"));
        // Wider than 150 but lower than 40 means a single line. The stored text, whose only letter
        // is an x, would be much narrower.
        QVERIFY(back->annotation().textSize().width > 150);
        QVERIFY(back->annotation().textSize().height < 40);
        QVERIFY(KwTest::inkBox(image, QRect(), 120).width() > 150);
        QCOMPARE(back->annotation().textHTML(), html);
        // Only the length is compared, not the bytes; the HTML itself is checked on either side of
        // this line.
        QCOMPARE(streamed(back).size(), bytes.size());
        record.fromRecordText(back->editStyle()->toRecordText(KwRecord::WriteVerbose));
        QCOMPARE(record.annotation().textHTML(), html);
    }

    // A click region fills the area around its seed up to the lines drawn there. One seed lies
    // inside a closed triangle, the other on open paper that reaches the picture's border.
    void clickRegionFills()
    {
        QImage image = blank(200, 150);
        {
            QPainter painter(&image);
            painter.setPen(QPen(Qt::black, 2));
            painter.drawPolygon(QPolygonF() << QPointF(20, 130) << QPointF(180, 130) << QPointF(100, 20));
        }
        KwFigClickRegion *inside = make<KwFigClickRegion>(53);
        QVERIFY(inside->isClickRegion());
        inside->setScale(1.0);
        GADAttractedPoint seed = at(100, 100);
        inside->setCreationPoint(&seed);
        // One click completes the region, as the seed is its only point.
        QVERIFY(inside->creationClick());
        inside->editStyle()->setBrush(QBrush(QColor(255, 200, 0), Qt::SolidPattern));
        KwFigClickRegion *outside = make<KwFigClickRegion>(53);
        outside->setScale(1.0);
        GADAttractedPoint away = at(5, 5);
        outside->setCreationPoint(&away);
        // The page's fill mask pass paints each region onto its picture; a region's fill
        // answers whether it filled.
        QImage target = image;
        QImage painted = image;
        {
            // The mask is given the picture the painter draws on. Declared first, it goes away
            // last, after the painter has finished.
            KwFillMaskPage mask(nullptr, &painted);
            QPainter painter(&painted);
            for (KwFigClickRegion *r : {inside, outside})
                r->paintScaled(&painter, false, &mask);
        }
        QVERIFY(inside->fillPicture(target, QTransform()));
        // The area around (5, 5) touches the border, so nothing is filled and the result is false.
        QVERIFY(!outside->fillPicture(target, QTransform()));
        QCOMPARE(painted, target);
        QCOMPARE(inside->drawMode(), 0);
        QCOMPARE(target.pixelColor(100, 100), QColor(255, 200, 0));
        QCOMPARE(target.pixelColor(5, 5), QColor(Qt::white));
        KwTest::saveImage(target, QStringLiteral("click_region_fill"));

        // A second region of the same colour finds its area filled already.
        QImage again = target;
        QVERIFY(!inside->fillPicture(again, QTransform()));
        QCOMPARE(again, target);

        // Hatched: the gaps take the reserved colour.
        inside->editStyle()->setBrush(QBrush(QColor(0, 0, 255), Qt::HorPattern));
        // Starts again from the outline alone, because the solid fill in target would change what
        // the seed finds.
        QImage hatched = image;
        {
            KwFillMaskPage mask(nullptr, &hatched);
            QPainter painter(&hatched);
            inside->paintScaled(&painter, false, &mask);
        }
        QCOMPARE(hatched.pixelColor(100, 96), QColor(0, 0, 255));
        // Row 96 is a hatch line and row 97 a gap. The colour in the gap is one step of blue away
        // from white: it looks like paper but can be told from unfilled paper.
        QCOMPARE(hatched.pixelColor(100, 97), QColor(255, 255, 254));

        // The marker: white over a dark solid fill, black otherwise; the seed hits only
        // on its handle.
        QVERIFY(inside->Near(KwVector(100, 100), 1));
        QVERIFY(!inside->Near(KwVector(100, 600), 1));
        for (int dark = 0; dark < 2; ++dark) {
            inside->editStyle()->setBrush(QBrush(dark ? QColor(20, 20, 60) : QColor(250, 250, 100), Qt::SolidPattern));
            // Painted on transparent ground, so the alpha read back is the marker's own 150 and
            // not mixed with a background.
            QImage marks(200, 150, QImage::Format_ARGB32_Premultiplied);
            marks.fill(Qt::transparent);
            QPainter painter(&marks);
            inside->drawMarkers(&painter, 1.0);
            // The painter is still in scope here, so it is ended by hand before the pixels are
            // read.
            painter.end();
            const QColor c = marks.pixelColor(103, 103);
            QCOMPARE(c.alpha(), 150);
            // With premultiplied colours at alpha 150, reading back may round, so white and black
            // are told apart by a threshold. White is expected only in the dark round.
            QCOMPARE(c.red() > 128, dark == 1);
        }
    }

    // Solid fills pixel for pixel as python3-skimage's flood_fill with connectivity 1 on
    // the same picture; a seed whose region reaches the border leaves ours unchanged.
    void floodFillMatchesSkimage()
    {
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(Qt::white);
        // The fixed seed gives the same sequence of random numbers on each run.
        QRandomGenerator random(61);
        {
            QPainter painter(&picture);
            for (int i = 0; i < 25; ++i) {
                // The colour parts stay below 200, so no outline is white like the paper, and pens
                // are 1 to 3 wide.
                painter.setPen(QPen(QColor(random.bounded(200), random.bounded(200), random.bounded(200)), 1 + random.bounded(3)));
                painter.setBrush(Qt::NoBrush);
                // With x up to 279 and a width up to 139, a shape can run past the edge at 320.
                // That leaves open areas, which the refusal check needs.
                const QRect r(random.bounded(280), random.bounded(200), 20 + random.bounded(120), 20 + random.bounded(90));
                if (i % 3 == 0)
                    painter.drawEllipse(r);
                else if (i % 3 == 1)
                    painter.drawRect(r);
                else
                    painter.drawPolygon(QPolygon() << r.topLeft() << r.bottomRight() << r.bottomLeft());
            }
        }
        QList<QPoint> seeds;
        for (int i = 0; i < 40; ++i)
            seeds << QPoint(1 + random.bounded(318), 1 + random.bounded(238));
        const QString folder = KwTest::sandboxPath();
        const QString in = folder + QStringLiteral("/fill_in.png");
        const QString out = folder + QStringLiteral("/fill_sk.png");
        // Saved before the first fill, so both programs start from the same picture; PNG keeps the
        // pixels exactly.
        QVERIFY(picture.save(in));
        QImage ours = picture;
        QStringList seedText;
        int refused = 0;
        for (int i = 0; i < seeds.size(); ++i) {
            // Hue steps of 37 degrees do not repeat within 360 seeds, so the 40 fills have
            // different hues and a fill next to another stays recognisable.
            const QColor colour = QColor::fromHsv((i * 37) % 360, 200, 230);
            const QImage before = ours;
            // The fills add up in one picture, so a later seed may fall into an area coloured
            // before.
            if (!floodFillPattern(ours, seeds.at(i).x(), seeds.at(i).y(), colour, Qt::SolidPattern)) {
                QCOMPARE(ours, before);
                ++refused;
                continue;
            }
            // Only fills that took place are passed on, since flood_fill would not stop for a
            // region at the border. The mask drops the alpha byte: pure red goes out as 16711680.
            seedText << QStringLiteral("%1,%2,%3").arg(seeds.at(i).x()).arg(seeds.at(i).y()).arg(colour.rgb() & 0xFFFFFF);
        }
        // Both outcomes have to occur, or the comparison would prove little.
        QVERIFY(refused > 0 && seedText.size() > 5);
        if (!QFile::exists(QString::fromLatin1(python)))
            QSKIP("/usr/bin/python3 is missing");
        QProcess probe;
        // Importing the package on its own first keeps a machine without it, which skips, apart
        // from a fill that fails, which is an error.
        probe.start(QString::fromLatin1(python), {QStringLiteral("-c"), QStringLiteral("import skimage.segmentation")});
        probe.waitForFinished(60000);
        if (probe.exitCode() != 0)
            QSKIP("python3 has no skimage");
        QProcess fill;
        fill.start(QString::fromLatin1(python), {KwTest::dataPath(QStringLiteral("skimage_fill.py")), in, out, seedText.join(QLatin1Char(';'))});
        QVERIFY(fill.waitForFinished(120000));
        QVERIFY2(fill.exitCode() == 0, fill.readAllStandardError().constData());
        // Brought to the format of our picture, so that the pixels are compared in the same
        // layout.
        const QImage theirs = QImage(out).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(theirs.size(), ours.size());
        int differing = 0;
        // Counts all differing pixels instead of stopping at the first, so a failure shows whether
        // an edge or a whole region is off.
        for (int y = 0; y < ours.height(); ++y)
            for (int x = 0; x < ours.width(); ++x)
                differing += (ours.pixel(x, y) & 0xFFFFFF) != (theirs.pixel(x, y) & 0xFFFFFF) ? 1 : 0;
        // Saved before the final check, so the picture is there to look at when that check fails.
        KwTest::saveImage(ours, QStringLiteral("floodfill_ours"));
        QCOMPARE(differing, 0);
    }
};

KW_TEST_MAIN(TestTextFigures)
#include "tst_textfigures.moc"
