#include "kwtest.h"
#include "kwtestcompare.h"

#include "figures/family/kwfamily.h"
#include "figures/family/kwfamilyundoedit.h"
#include "figures/family/kwvariableframe.h"
#include "figures/framework/kweditdata.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadline.h"

#include "shell/undo/kwundoedit.h"

#include <QtCore/QSettings>
#include <QtTest/QtTest>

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
        m_EditData = m_record = new ProbeRecord;
        m_Geometry = &m_line;
        m_CP.resize(2);
        m_ControlPoints = 2;
    }
    ~ProbeFigure() override { delete m_record; }

    void assign(const ProbeFigure &other) { copyFrom(&other); }
    void copyStyleRecord(KwEditData *to, const KwEditData *from) override
    {
        KwFamily::copyRecord<ProbeRecord>(to, from);
    }
    bool Near(const KwVector &p, double tolerance) const override
    {
        return KwFamily::isNear(m_Geometry, p, tolerance);
    }
    void setCreationPoint(GADAttractedPoint *point) override { KwFamily::placeTwoPoints(this, point); }
    bool creationClick() override { return KwFamily::advanceThreeClicks(this); }
    void UpdateGeometryInfo() override
    {
        ++updates;
        m_line.setPoints(m_CP.mappedPoint(0), m_CP.mappedPoint(1));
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
};

void TestFamilyFrame::undoExchangesWholeFigure()
{
    ProbeFigure live;
    live.m_CP.pointAt(0) = KwVector(10, 20);
    live.m_CP.pointAt(1) = KwVector(30, 40);
    live.m_record->extra = 7;
    live.m_record->m_LineThickness = QStringLiteral("2pt");
    KwUndoEdit<ProbeFigure> record(&live);

    live.m_CP.pointAt(1) = KwVector(500, 600);
    live.m_record->extra = 9;
    live.m_record->m_LineThickness = QStringLiteral("3pt");

    record.undo();
    QVERIFY(KwTest::samePoint(live.m_CP.position(1), KwVector(30, 40)));
    QCOMPARE(live.m_record->extra, 7);
    QCOMPARE(live.m_record->m_LineThickness, QStringLiteral("2pt"));
    QVERIFY(KwTest::samePoint(live.m_line.end(), KwVector(30, 40)));
    QCOMPARE(record.copy().m_record->extra, 9);

    record.redo();
    QVERIFY(KwTest::samePoint(live.m_CP.position(1), KwVector(500, 600)));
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
    figure.m_CP.pointAt(0) = KwVector(0, 0);
    figure.m_CP.pointAt(1) = KwVector(1000, 0);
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
    figure.m_CP.resize(0);
    GADAttractedPoint first(KwVector(100, 200));
    figure.setCreationPoint(&first);
    QCOMPARE(figure.m_CP.size(), 2);
    QVERIFY(KwTest::samePoint(figure.m_CP.position(0), KwVector(100, 200)));
    QVERIFY(KwTest::samePoint(figure.m_CP.position(1), KwVector(100, 200)));
    QCOMPARE(figure.updates, 1);
    // The link of the snapped point is stored on the point being placed.
    QCOMPARE(figure.m_CP.at(0).dependency().m_ChildID, int(figure.m_UniqueID));

    QVERIFY(!figure.creationClick());
    GADAttractedPoint second(KwVector(700, 800));
    figure.setCreationPoint(&second);
    QVERIFY(KwTest::samePoint(figure.m_CP.position(0), KwVector(100, 200)));
    QVERIFY(KwTest::samePoint(figure.m_CP.position(1), KwVector(700, 800)));
    QVERIFY(!figure.creationClick());
    const int before = figure.updates;
    QVERIFY(figure.creationClick());
    QCOMPARE(figure.m_CurrentCP, 3);
    QCOMPARE(figure.updates, before + 1);

    // The shared move refuses a locked figure.
    figure.m_record->m_LockCP = true;
    KwFamily::moveControlPoint(&figure, 1, GADAttractedPoint(KwVector(5, 5)), KwVector(5, 5),
                               true, false);
    QVERIFY(KwTest::samePoint(figure.m_CP.position(1), KwVector(700, 800)));
    figure.m_record->m_LockCP = false;
    KwFamily::moveControlPoint(&figure, 1, GADAttractedPoint(KwVector(5, 5)), KwVector(5, 5),
                               true, false);
    QVERIFY(KwTest::samePoint(figure.m_line.end(), KwVector(5, 5)));
}

void TestFamilyFrame::variableFrame()
{
    ProbeFigure figure;
    figure.m_CP.pointAt(0) = KwVector(12340, 6700);
    QCOMPARE(figure.variableValue(QStringLiteral("$START")), QStringLiteral("(12.34,6.7)"));
    QCOMPARE(figure.variableValue(QStringLiteral("$u")), QStringLiteral("cm"));
    QCOMPARE(figure.variableValue(QStringLiteral("$nothing")), QString());
    QSettings().setValue(QStringLiteral("Measurement/Length"), 1);
    QCOMPARE(figure.variableValue(QStringLiteral("$start")), QStringLiteral("(123.4,67)"));
    KwVariableFrame frame(figure);
    QCOMPARE(frame.areaText(2000.0 * 3000.0), QStringLiteral("600"));
    QSettings().remove(QStringLiteral("Measurement/Length"));
    KwVariableFrame cm(figure);
    QCOMPARE(cm.areaText(2000.0 * 3000.0), QStringLiteral("6"));
}

KW_TEST_MAIN(TestFamilyFrame)
#include "tst_familyframe.moc"
