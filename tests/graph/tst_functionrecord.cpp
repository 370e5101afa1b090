/*
 * Checks KwFunction5 as a record: its starting values, what copying and assignment carry over, and
 * how its programs and segments refer to each other. Other cases cover the mapping to the screen,
 * the sections an editor offers, and the drawing of long runs of points through a recording
 * device. The last two cases replace the backend of the shared KwAlgebra instance by a
 * CannedBackend, so that the algebra answers are known in advance. They install the mathomatic
 * backend again at the end, because the instance outlives the single case.
 */
#include "kwtest.h"
#include "kwrecordingdevice.h"

#include "graph/algebra/kwalgebra.h"
#include "graph/algebra/kwalgebrabackend.h"
#include "graph/functions/kwfunction5.h"
#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwplane5.h"

#include <QtCore/QRandomGenerator>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {

// Answers from a table and records every session it is asked to run.
class CannedBackend : public KwAlgebraBackend
{
public:
    // Gives one reply per command, in the same order. A command without an entry in answers
    // succeeds and returns its own text; one listed in failing is marked as failed but still
    // carries a text.
    QVector<KwAlgebraReply> runSession(const QStringList &commands) override
    {
        sessions << commands;
        QVector<KwAlgebraReply> replies;
        for (const QString &c : commands)
            replies << KwAlgebraReply{!failing.contains(c), answers.value(c, c)};
        return replies;
    }

    QList<QStringList> sessions;
    QHash<QString, QString> answers;
    QStringList failing;
};

KwFunction5 prepared(const QString &text)
{
    KwFunction5 f;
    f.options().setEntered(text);
    f.prepare(false);
    return f;
}

// The frame of 600 x 600 at (20, 20) leaves a margin of 20 on each side of a 640 x 640 device, so
// positions beyond the frame still lie on the image.
void layOut(KwPlane5 &plane, QPaintDevice &device)
{
    KwOptionPlane5 o;
    o.setDefaults(0, QStringLiteral("Graph"));
    o.xOpt().setMin(QStringLiteral("-10"));
    o.xOpt().setMax(QStringLiteral("10"));
    o.yOpt().setMin(QStringLiteral("-10"));
    o.yOpt().setMax(QStringLiteral("10"));
    QPainter painter(&device);
    int rounds = 0;
    // A layout that returns true asks for another pass. The counter ends the loop after at most
    // five passes, even if the layout never settles.
    while (plane.layoutWithOptions(QRect(20, 20, 600, 600), &o, &painter) && ++rounds < 5) {
    }
}

} // namespace

class TstFunctionRecord : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void copyRules();
    void assignRules();
    void segments();
    void usesConstant();
    void screenMapping();
    void editorSections();
    void longScreenRun();
    void cannedAlgebra();
    void fuzzEnteredTexts();
};

void TstFunctionRecord::defaults()
{
    KwFunction5 f;
    QVERIFY(!f.plane());
    QCOMPARE(f.relation(), 43);
    // The default interval is not symmetrical: its upper bound is ten times smaller in size than
    // its lower one.
    QCOMPARE(f.domainLow(), -100000000.0);
    QCOMPARE(f.domainHigh(), 10000000.0);
    QCOMPARE(f.sampleStep(), 0.0001);
    QCOMPARE(f.slotNumber(), -1);
    QVERIFY(f.segments().isEmpty());
    QVERIFY(!f.currentSegment());
    QVERIFY(!f.currentProgram());
    QCOMPARE(f.domainLowEnd(), 1);
    QVERIFY(!f.isPrepared());

    // setPlane resets the per-preparation state but keeps the segments.
    f.programs().append(KwExecArray());
    // Selecting the program first matters, since a new segment is tied to the current program.
    f.selectProgram(0);
    f.newSegment();
    f.setRelation(49);
    f.setSlotNumber(4);
    KwPlane5 plane;
    // Everything set above except the segment list has to go back to its starting value: slot 4 to
    // -1 and relation 49 to 43. The segment itself remains, but it is no longer the current one.
    f.setPlane(&plane);
    QCOMPARE(f.plane(), &plane);
    QCOMPARE(f.slotNumber(), -1);
    QVERIFY(f.programs().isEmpty());
    QCOMPARE(f.currentProgramIndex(), -1);
    QVERIFY(!f.currentSegment());
    QCOMPARE(f.relation(), 43);
    QCOMPARE(f.segments().size(), 1);
}

void TstFunctionRecord::copyRules()
{
    KwFunction5 f = prepared(QStringLiteral("y=x") + QChar(0x00B1) + QStringLiteral("1"));
    QCOMPARE(f.programs().size(), 2);
    f.selectProgram(0);
    f.newSegment();
    f.selectProgram(1);
    f.newSegment().samples.push_back(KwFunctionSample());
    f.setTraceParameter(3.0);
    f.setDiffStep(0.5);
    f.setTextRelation(49);
    f.setSlotNumber(2);

    KwFunction5 copy(f);
    // Program 1 was current in the original, but a copy starts again at program 0.
    QCOMPARE(copy.currentProgramIndex(), 0);
    // The current program and segment are pointers into the record's own lists. A copy has to aim
    // them at its own entries; taken over unchanged they would point into f.
    QCOMPARE(copy.currentProgram(), &copy.programs()[0]);
    QCOMPARE(copy.currentSegment(), &copy.segments()[0]);
    QVERIFY(copy.severalPrograms());
    QVERIFY(copy.usesTrigonometry() == f.usesTrigonometry());
    // Program 0 takes the plus sign, so the value at 2 is 2 + 1 = 3; program 1 would give 1.
    QCOMPARE(copy.evaluate(2.0).y, 3.0);
    // Caches and the preparation flag are not copied.
    QVERIFY(!copy.isPrepared());
    QCOMPARE(copy.traceParameter(), 0.0);
    QCOMPARE(copy.diffStep(), 0.0);
    QCOMPARE(copy.textRelation(), 0);
    QCOMPARE(copy.slotNumber(), -1);

    // With empty lists there is no first entry to select, so both pointers stay null.
    KwFunction5 empty;
    KwFunction5 emptyCopy(empty);
    QVERIFY(!emptyCopy.currentSegment());
    QVERIFY(!emptyCopy.currentProgram());
}

void TstFunctionRecord::assignRules()
{
    KwFunction5 source = prepared(QStringLiteral("y=sin(x)+sgn(x)"));
    QVERIFY(source.usesTrigonometry());
    QVERIFY(source.usesSign());
    // Each side gets a section point of its own, (1, 2, 3) here and (4, 5, 6) in the target, so
    // the 4.0 found after the assignment shows whose list survived.
    source.setSectionAtX(source.sectionAtX() + QVector<KwVector3D>{KwVector3D(1, 2, 3)});

    KwFunction5 target = prepared(QStringLiteral("y=a"));
    // Cleared because the source is prepared: if the flag were assigned too, the check below would
    // find it set.
    target.setPrepared(false);
    target.setSectionAtX(target.sectionAtX() + QVector<KwVector3D>{KwVector3D(4, 5, 6)});
    target = source;
    // The target keeps its own preparation flag, 3-D lists and angle and sign marks.
    QVERIFY(!target.isPrepared());
    QCOMPARE(target.sectionAtX().size(), 1);
    QCOMPARE(target.sectionAtX().at(0).x, 4.0);
    QVERIFY(!target.usesTrigonometry());
    QVERIFY(!target.usesSign());
    QCOMPARE(target.options().entered(), source.options().entered());
    QCOMPARE(target.functionKind(), 1);
    QCOMPARE(target.currentProgram(), &target.programs()[0]);
    // The constant marks are copied.
    QVERIFY(!target.usesConstants(1));

    // A target whose current segment went with its old segments does not keep
    // pointing at them when the source's program has no segment.
    KwFunction5 sampled = prepared(QStringLiteral("y=x"));
    sampled.newSegment();
    QVERIFY(sampled.currentSegment());
    sampled = source;
    QVERIFY(source.segments().isEmpty());
    QVERIFY(!sampled.currentSegment());
}

void TstFunctionRecord::segments()
{
    KwFunction5 f;
    f.programs().resize(2);
    f.selectProgram(1);
    KwFunctionSegment &s = f.newSegment();
    QCOMPARE(s.programIndex, 1);
    QVERIFY(s.visible);
    // Room for 600 samples is reserved at once, so that filling a segment does not reallocate
    // again and again.
    QVERIFY(s.samples.capacity() >= 600);
    // The link runs both ways: the segment knows program 1, and program 1 knows segment 0.
    QCOMPARE(f.programs()[1].segmentIndex, 0);
    for (int i = 0; i < 4; ++i) {
        KwFunctionSample sample;
        sample.x = i;
        s.samples.push_back(sample);
    }
    // An index outside the samples is moved to the nearest end: -5 gives the first sample and 7
    // the last of the four, whose x is 3.
    QCOMPARE(s.sampleAt(-5).x, 0.0);
    QCOMPARE(s.sampleAt(4 + 3).x, 3.0);

    f.selectProgram(0);
    QVERIFY(f.currentSegment() == &f.segments()[0]); // program 0 has no segment: unchanged
    // Selecting a segment also selects the program it belongs to, here 1.
    f.selectSegment(0);
    QCOMPARE(f.currentProgramIndex(), 1);
    // An index beyond the list clears both pointers instead of keeping the old choice.
    f.selectSegment(9);
    QVERIFY(!f.currentSegment());
    QVERIFY(!f.currentProgram());

    // A moved segment leaves an empty one behind.
    KwFunctionSegment moved(std::move(f.segments()[0]));
    QCOMPARE(int(moved.samples.size()), 4);
    QVERIFY(f.segments()[0].samples.empty());
}

void TstFunctionRecord::usesConstant()
{
    KwFunction5 f = prepared(QStringLiteral("y=x"));
    // The formula y=x has no constant, so a hit can come only from the text of the point delta. It
    // is changed after preparation and still counts, because the options are looked at as they are
    // now.
    f.options().setPointDelta(QStringLiteral("c/2"));
    QVERIFY(f.usesConstant(9));
    QVERIFY(!f.usesConstant(7));
    // -1 asks whether any constant is used at all.
    QVERIFY(f.usesConstant(-1));
    f.options().setPointDelta(QStringLiteral("1"));
    QVERIFY(!f.usesConstant(-1));
    KwFunction5 g = prepared(QStringLiteral("y=k*x"));
    QVERIFY(g.usesConstant(63));
    QVERIFY(g.usesConstant(-1));
}

void TstFunctionRecord::screenMapping()
{
    QImage image(640, 640, QImage::Format_ARGB32);
    KwPlane5 plane;
    layOut(plane, image);
    KwFunction5 f(&plane);
    const double left = plane.screenLeft();
    const double right = plane.screenRight();
    const double top = plane.screenTop();
    const double bottom = plane.screenBottom();
    QVERIFY(right > left && bottom > top);
    // The limits of the graph must land exactly on the edges of the frame, since curves are
    // clipped there.
    QCOMPARE(f.xToScreen(plane.xGraphMinimum()), left);
    QCOMPARE(f.xToScreen(plane.xAxis()->graphMaximum()), right);
    QCOMPARE(f.xToScreen(-1000.0), left);
    QCOMPARE(f.xToScreen(1000.0), left); // beyond the frame goes to the left edge too
    // Values above the range are held 15 pixels over the frame, values below it exactly on the
    // lower edge. Screen y grows downwards, so the graph's maximum belongs to the smaller
    // coordinate, the top.
    QCOMPARE(f.yToScreen(1000.0), top - 15);
    QCOMPARE(f.yToScreen(-1000.0), bottom);
    QCOMPARE(f.yToScreen(plane.yAxis()->graphMaximum()), top);
}

void TstFunctionRecord::editorSections()
{
    KwFunction5 f;
    const struct {
        int kind;
        bool sections[7]; // sections 1..6 and 7 (any other)
    } rows[] = {
        {1, {true, false, false, false, false, false, true}},
        {2, {false, true, false, false, false, false, true}},
        {3, {false, false, false, false, false, true, true}},
        {4, {false, false, false, true, false, false, true}},
        {5, {false, false, false, false, true, false, true}},
        {12, {true, true, false, false, false, false, true}},
        {15, {false, false, false, false, false, true, false}},
        {18, {false, false, false, false, true, false, true}},
        {8, {false, false, false, false, false, false, false}},
    };
    for (const auto &row : rows) {
        // The kind is set directly, so no text has to be prepared for the rows of the table.
        f.setFunctionKind(row.kind);
        QCOMPARE(f.functionKind(), row.kind);
        for (int s = 1; s <= 7; ++s)
            QVERIFY2(f.supportsEditorSection(s) == row.sections[s - 1],
                     qPrintable(QStringLiteral("kind %1 section %2").arg(row.kind).arg(s)));
        // Section 13 is refused for every kind in the table, also where 7 is accepted.
        QVERIFY(!f.supportsEditorSection(13));
    }
}

void TstFunctionRecord::longScreenRun()
{
    // 4000 points of one zigzag: drawn in parts that join, nothing beyond the buffer.
    KwRecordingDevice device;
    QPainter painter(&device);
    const QVector<KwPointOfInterest> none;
    KwFunctionPaintContext run(none);
    run.beginScreenRun();
    for (int i = 0; i < 4000; ++i) {
        // The height jumps between 0 and 5, so no three neighbouring points lie on one line and
        // every join has to be drawn as a line of its own.
        run.addScreenPoint(QPointF(i * 0.1, (i % 2) * 5.0), &painter);
        QVERIFY(run.screenPointCount() <= KwFunction5::screenPointCapacity);
    }
    // Draws what is still in the buffer; without it the points since the last full buffer would be
    // missing.
    run.endScreenRun(&painter);
    painter.end();
    QVERIFY(!device.lines.isEmpty());
    // Every segment of the run is drawn once: 3999 joins.
    QCOMPARE(device.lines.size(), 3999);
}

void TstFunctionRecord::cannedAlgebra()
{
    auto owned = std::make_unique<CannedBackend>();
    // A plain pointer for looking at the recorded sessions once the instance owns the backend. It
    // may be used only until the next setBackend() call.
    CannedBackend *canned = owned.get();
    canned->failing << QStringLiteral("solve s") << QStringLiteral("solve z");
    // The sign1 in the answer stands for plus or minus, so this one line gives two programs. At x
    // = 0 they yield 9^0.5 = 3 and -3.
    canned->answers.insert(QStringLiteral("solve y"), QStringLiteral("y=sign1*(9-x^2)^(0.5)"));
    KwAlgebra::instance().setBackend(std::move(owned));

    KwFunction5 f = prepared(QStringLiteral("x^2+y^2=9"));
    QVERIFY(f.isPrepared());
    QCOMPARE(f.programs().size(), 2);
    f.selectProgram(0, false);
    QCOMPARE(f.evaluate(0.0).y, 3.0);
    f.selectProgram(1, false);
    QCOMPARE(f.evaluate(0.0).y, -3.0);
    QStringList solves;
    for (const QStringList &session : qAsConst(canned->sessions)) {
        if (session.last().startsWith(QLatin1String("solve")))
            solves << session.last();
    }
    // The variables are tried in a fixed order and the search stops at the first success, so no
    // solve for x is sent.
    QCOMPARE(solves, QStringList({"solve s", "solve z", "solve y"}));

    // Nothing solves: the relation is kept unsolved (kind 8) with no branch. The front
    // end keeps the answers of sessions it ran, so the failing program is a new backend.
    auto failing = std::make_unique<CannedBackend>();
    failing->failing << QStringLiteral("solve s") << QStringLiteral("solve z")
                     << QStringLiteral("solve y") << QStringLiteral("solve x");
    KwAlgebra::instance().setBackend(std::move(failing));
    KwFunction5 g = prepared(QStringLiteral("x^2+y^2=9"));
    QCOMPARE(g.functionKind(), 8);
    KwAlgebra::instance().setBackend(std::make_unique<KwMathomaticBackend>());
}

void TstFunctionRecord::fuzzEnteredTexts()
{
    // Typed texts of random pieces: preparation and the interval and point readers
    // neither crash nor leave a current program outside the record.
    auto owned = std::make_unique<CannedBackend>();
    // These algebra commands all fail, so the texts run through the paths without a solution, and
    // no outside program is started.
    owned->failing << QStringLiteral("expand") << QStringLiteral("solve s") << QStringLiteral("solve z")
                   << QStringLiteral("solve y") << QStringLiteral("solve x") << QStringLiteral("fraction")
                   << QStringLiteral("simplify");
    KwAlgebra::instance().setBackend(std::move(owned));
    const QStringList pieces = {"x", "y", "t", "r", "z", "a", "2", "0.5", "+", "-", "*", "/", "^", "=",
                                "<", ">", "(", ")", "[", "]", "{", "}", ",", ";", "p", "sin(", "cis(",
                                QString(QChar(0x00B1)), QString(QChar(0x03B8)), QString(QChar(0x2264)),
                                QString(QChar(0x2260)), "y'", "f*(x)"};
    // A fixed seed gives the same 400 texts in every run, so a failing one can be produced again.
    QRandomGenerator random(4711);
    for (int round = 0; round < 400; ++round) {
        QString text;
        // The upper bound is exclusive, so a text has 1 to 11 pieces. Pieces such as "sin(" or "["
        // often leave brackets open.
        const int n = random.bounded(1, 12);
        for (int i = 0; i < n; ++i)
            text += pieces.at(random.bounded(pieces.size()));
        KwFunction5 f = prepared(text);
        QVERIFY(f.functionKind() >= 0 && f.functionKind() <= 19);
        // A null current program is allowed, for instance when the text gave no program; any other
        // pointer has to lie inside the list.
        if (f.currentProgram())
            QVERIFY(f.currentProgram() >= f.programs().constData()
                    && f.currentProgram() < f.programs().constData() + f.programs().size());
        for (int i = 0; i < f.programs().size(); ++i) {
            // The results of these calls are not checked: each call only has to return, whatever
            // the text was.
            f.selectProgram(i);
            f.evaluate(1.5, 0.5);
        }
        f.pointSatisfies(1.0, 2.0, false);
        f.pointFromText(text);
        KwParameterRange range;
        f.parameterRange(range, text);
        KwNumberLineRange line;
        line.read(text);
    }
    KwAlgebra::instance().setBackend(std::make_unique<KwMathomaticBackend>());
}

KW_TEST_MAIN(TstFunctionRecord)
#include "tst_functionrecord.moc"
