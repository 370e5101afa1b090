#include "kwtest.h"
#include "kwtestcompare.h"

#include "figures/family/kwfamily.h"
#include "figures/family/kwfamilyfigure.h"
#include "figures/family/kwfamilyundoedit.h"
#include "figures/family/kwvariableframe.h"
#include "figures/framework/kweditdata.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadline.h"

#include "shell/undo/kwundoedit.h"

#include <QtCore/QSettings>
#include <QtTest/QtTest>

#include <memory>

namespace {

// A two-point family as small as the frame allows: a record with one field of its own,
// a line as description, a full assign.
class ProbeRecord : public KwEditData
{
public:
    void assign(const ProbeRecord &other)
    {
        copy(other);
        extra = other.extra;
    }
    int extra = 0;
};

class ProbeFigure : public KwFigure
{
public:
    ProbeFigure()
    {
        setEditData(m_record = new ProbeRecord);
        setGeometry(&m_line);
        controlPointsRef().resize(2);
        setControlPointCount(2);
    }
    ~ProbeFigure() override { delete m_record; }

    void assign(const ProbeFigure &other) { copyFrom(&other); }
    void copyStyleRecord(KwEditData *to, const KwEditData *from) override
    {
        KwFamily::copyRecord<ProbeRecord>(to, from);
    }
    bool Near(const KwVector &p, double tolerance) const override
    {
        return KwFamily::isNear(geometry(), p, tolerance);
    }
    void setCreationPoint(GADAttractedPoint *point) override { KwFamily::placeTwoPoints(this, point); }
    bool creationClick() override { return KwFamily::advanceThreeClicks(this); }
    void UpdateGeometryInfo() override
    {
        ++updates;
        m_line.setPoints(controlPoints().mappedPoint(0), controlPoints().mappedPoint(1));
        m_line.update();
    }
    QString variableValue(const QString &name) const override
    {
        const QString n = KwVariableFrame::key(name);
        KwVariableFrame frame(*this);
        if (n == QLatin1String("$start"))
            return frame.pointText(frame.point(0));
        return KwVariableFrame::otherText(n);
    }

    ProbeRecord *m_record;
    GADLine m_line;
    int updates = 0;
};

// A family on the template base: a record that counts its instances, so the test sees
// who deletes them, and one field of its own.
class CountedRecord : public KwEditData
{
public:
    CountedRecord() { ++alive; }
    ~CountedRecord() override { --alive; }
    void assign(const CountedRecord &other)
    {
        copy(other);
        extra = other.extra;
    }
    int extra = 0;
    static int alive;
};
int CountedRecord::alive = 0;

class WiderRecord : public CountedRecord
{
public:
    void assign(const WiderRecord &other)
    {
        CountedRecord::assign(other);
        more = other.more;
    }
    int more = 0;
};

class FamilyProbe : public KwFamilyFigure<FamilyProbe, CountedRecord>
{
public:
    FamilyProbe()
    {
        controlPointsRef().resize(2);
        setControlPointCount(2);
    }
    void assign(const FamilyProbe &other) { copyFrom(&other); }
};

// Restores nothing more than its base: no assign, no record of its own.
class FamilyProbeChild : public FamilyProbe
{
};

// A family built on another family, with a wider record.
class WiderProbe : public KwFamilyFigure<WiderProbe, WiderRecord, FamilyProbe>
{
public:
    void assign(const WiderProbe &other) { FamilyProbe::assign(other); }
};

} // namespace

template <>
class KwUndoEdit<ProbeFigure> : public KwFamilyUndoEdit<ProbeFigure>
{
public:
    using KwFamilyUndoEdit::KwFamilyUndoEdit;
};

// The bodies every figure family shares: undo by exchange, the record copy, the near
// test, the creation steps and the variable frame.
class TestFamilyFrame : public QObject
{
    Q_OBJECT

private slots:
    void undoExchangesWholeFigure();
    void nearFollowsTheDescription();
    void creationSteps();
    void variableFrame();
    void templateBase();
};

void TestFamilyFrame::undoExchangesWholeFigure()
{
    ProbeFigure live;
    live.setControlPointPosition(0, KwVector(10, 20));
    live.setControlPointPosition(1, KwVector(30, 40));
    live.m_record->extra = 7;
    live.m_record->setLineThickness(QStringLiteral("2pt"));
    KwUndoEdit<ProbeFigure> record(&live);

    live.setControlPointPosition(1, KwVector(500, 600));
    live.m_record->extra = 9;
    live.m_record->setLineThickness(QStringLiteral("3pt"));

    record.undo();
    QVERIFY(KwTest::samePoint(live.controlPoints().position(1), KwVector(30, 40)));
    QCOMPARE(live.m_record->extra, 7);
    QCOMPARE(live.m_record->lineThickness(), QStringLiteral("2pt"));
    QVERIFY(KwTest::samePoint(live.m_line.end(), KwVector(30, 40)));
    QCOMPARE(record.copy().m_record->extra, 9);

    record.redo();
    QVERIFY(KwTest::samePoint(live.controlPoints().position(1), KwVector(500, 600)));
    QCOMPARE(live.m_record->extra, 9);
    QCOMPARE(record.copy().m_record->extra, 7);

    QString text;
    record.describe(text);
    QVERIFY(text.startsWith(QStringLiteral("UndoEdit ")));
    QVERIFY(text.endsWith(QStringLiteral(" \r\n")));
    QCOMPARE(record.step(), -1);

    live.m_record->extra = 11;
    record.recapture(live);
    QCOMPARE(record.copy().m_record->extra, 11);

    // A record whose live figure is gone does nothing.
    KwUndoEdit<ProbeFigure> orphan(nullptr);
    orphan.undo();
}

void TestFamilyFrame::nearFollowsTheDescription()
{
    ProbeFigure figure;
    figure.setControlPointPosition(0, KwVector(0, 0));
    figure.setControlPointPosition(1, KwVector(1000, 0));
    figure.UpdateGeometryInfo();
    QVERIFY(figure.Near(KwVector(500, 40), 50));
    QVERIFY(!figure.Near(KwVector(500, 60), 50));
    QVERIFY(figure.isOnFigure(KwVector(500, 0)));

    // The base and a plain description are never near.
    KwFigure base;
    QVERIFY(!base.Near(KwVector(0, 0), 1e9));
    GADBase plain;
    QVERIFY(!KwFamily::isNear(&plain, KwVector(0, 0), 1e6));
    QVERIFY(!KwFamily::isNear(nullptr, KwVector(0, 0), 1e6));
}

void TestFamilyFrame::creationSteps()
{
    ProbeFigure figure;
    figure.resizeControlPoints(0);
    GADAttractedPoint first(KwVector(100, 200));
    figure.setCreationPoint(&first);
    QCOMPARE(figure.controlPoints().size(), 2);
    QVERIFY(KwTest::samePoint(figure.controlPoints().position(0), KwVector(100, 200)));
    QVERIFY(KwTest::samePoint(figure.controlPoints().position(1), KwVector(100, 200)));
    QCOMPARE(figure.updates, 1);
    // The link of the snapped point is stored on the point being placed.
    QCOMPARE(figure.controlPoints().at(0).dependency().childID(), int(figure.uniqueId()));

    QVERIFY(!figure.creationClick());
    GADAttractedPoint second(KwVector(700, 800));
    figure.setCreationPoint(&second);
    QVERIFY(KwTest::samePoint(figure.controlPoints().position(0), KwVector(100, 200)));
    QVERIFY(KwTest::samePoint(figure.controlPoints().position(1), KwVector(700, 800)));
    QVERIFY(!figure.creationClick());
    const int before = figure.updates;
    QVERIFY(figure.creationClick());
    QCOMPARE(figure.currentControlPoint(), 3);
    QCOMPARE(figure.updates, before + 1);

    // The shared move refuses a locked figure.
    figure.m_record->setLocked(true);
    KwFamily::moveControlPoint(&figure, 1, GADAttractedPoint(KwVector(5, 5)), KwVector(5, 5),
                               true, false);
    QVERIFY(KwTest::samePoint(figure.controlPoints().position(1), KwVector(700, 800)));
    figure.m_record->setLocked(false);
    KwFamily::moveControlPoint(&figure, 1, GADAttractedPoint(KwVector(5, 5)), KwVector(5, 5),
                               true, false);
    QVERIFY(KwTest::samePoint(figure.m_line.end(), KwVector(5, 5)));
}

void TestFamilyFrame::variableFrame()
{
    ProbeFigure figure;
    figure.setControlPointPosition(0, KwVector(12340, 6700));
    QCOMPARE(figure.variableValue(QStringLiteral("$START")), QStringLiteral("(12.34,6.7)"));
    QCOMPARE(figure.variableValue(QStringLiteral("$u")), QStringLiteral("cm"));
    QCOMPARE(figure.variableValue(QStringLiteral("$nothing")), QString());
    // The empty marker is no value to show.
    KwVariableFrame undefined(figure);
    QCOMPARE(undefined.pointText(GADBase::noPoint()), QStringLiteral("Undefined"));
    QCOMPARE(undefined.lengthText(emptyValue), QStringLiteral("Undefined"));
    QCOMPARE(KwVariableFrame::angleText(emptyValue), QStringLiteral("Undefined"));
    QSettings().setValue(QStringLiteral("Measurement/Length"), 1);
    QCOMPARE(figure.variableValue(QStringLiteral("$start")), QStringLiteral("(123.4,67)"));
    KwVariableFrame frame(figure);
    QCOMPARE(frame.areaText(2000.0 * 3000.0), QStringLiteral("600"));
    QSettings().remove(QStringLiteral("Measurement/Length"));
    KwVariableFrame cm(figure);
    QCOMPARE(cm.areaText(2000.0 * 3000.0), QStringLiteral("6"));
}

// The template base owns the record, copies and clones it whole, and makes the
// family's undo record; a subclass keeps it, a family on a family replaces the record.
void TestFamilyFrame::templateBase()
{
    const int before = CountedRecord::alive;
    {
        FamilyProbe figure;
        QCOMPARE(CountedRecord::alive, before + 1);
        QCOMPARE(figure.editData(), static_cast<const KwEditData *>(&figure.style()));
        figure.editStyle()->extra = 5;
        figure.editStyle()->setLineThickness(QStringLiteral("2pt"));
        figure.setControlPointPosition(1, KwVector(30, 40));

        std::unique_ptr<KwEditData> clone(figure.cloneStyleRecord());
        QCOMPARE(dynamic_cast<CountedRecord &>(*clone).extra, 5);
        QCOMPARE(clone->lineThickness(), QStringLiteral("2pt"));
        FamilyProbe copy;
        copy.copyFrom(&figure);
        QCOMPARE(copy.style().extra, 5);
        QVERIFY(KwTest::samePoint(copy.controlPoints().position(1), KwVector(30, 40)));
        // A record of another class gives its base part only.
        KwEditData plain;
        plain.setLineThickness(QStringLiteral("4pt"));
        copy.copyStyleFrom(&plain);
        QCOMPARE(copy.style().lineThickness(), QStringLiteral("4pt"));
        QCOMPARE(copy.style().extra, 5);

        std::unique_ptr<KwUndoRec> undo(figure.makeUndoCopy());
        QVERIFY(dynamic_cast<KwUndoEdit<FamilyProbe> *>(undo.get()));
        figure.editStyle()->extra = 9;
        figure.setControlPointPosition(1, KwVector(500, 600));
        undo->undo();
        QCOMPARE(figure.style().extra, 5);
        QVERIFY(KwTest::samePoint(figure.controlPoints().position(1), KwVector(30, 40)));
        undo->redo();
        QCOMPARE(figure.style().extra, 9);
        QVERIFY(KwTest::samePoint(figure.controlPoints().position(1), KwVector(500, 600)));

        FamilyProbeChild child;
        std::unique_ptr<KwUndoRec> childUndo(child.makeUndoCopy());
        QVERIFY(dynamic_cast<KwUndoEdit<FamilyProbe> *>(childUndo.get()));

        const int beforeWider = CountedRecord::alive;
        WiderProbe wider;
        // The base family's record gave way: one record for the figure.
        QCOMPARE(CountedRecord::alive, beforeWider + 1);
        QVERIFY(dynamic_cast<const WiderRecord *>(wider.editData()));
        wider.editStyle()->more = 3;
        std::unique_ptr<KwUndoRec> widerUndo(wider.makeUndoCopy());
        QVERIFY(dynamic_cast<KwUndoEdit<WiderProbe> *>(widerUndo.get()));
        wider.editStyle()->more = 4;
        widerUndo->undo();
        QCOMPARE(wider.style().more, 3);
    }
    // Every record went with its figure, the undo records' copies included.
    QCOMPARE(CountedRecord::alive, before);
}

KW_TEST_MAIN(TestFamilyFrame)
#include "tst_familyframe.moc"
