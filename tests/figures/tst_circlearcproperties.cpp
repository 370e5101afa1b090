/*
 * Works the circle and arc properties dialogs as a user would and checks what reaches the figure,
 * the settings and the next figure created. A figure's editProperties() hands its dialog to the
 * installed KwDialogs, here a DrivenDialogs, which shows it, runs the test's drive callback and
 * presses OK or Cancel. A test therefore sets drive and pressOk before calling editProperties().
 * The settings are shared state, so they are cleared around each test. The circleTrace tests use
 * no dialog: they check the points buildParameterList() writes along a circle.
 */
#include "kwtest.h"
#include "kwtestfigurepoints.h"

#include "figures/circles/kwfigarc3p.h"
#include "figures/circles/kwfigarcc2p.h"
#include "figures/circles/kwfigcirclecr.h"
#include "figures/dialogs/kwarcproperties.h"
#include "figures/dialogs/kwcircleproperties.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwlineendcombo.h"
#include "foundation/widgets/kwlinemidcombo.h"
#include "foundation/widgets/kwlinestartcombo.h"
#include "foundation/widgets/kwpointstylecombo.h"

#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

#include <cmath>
#include <functional>

namespace {

using KwTest::place;

// Shows the dialog, lets the test work it with the keyboard and mouse, then presses OK
// or Cancel as a person would; answers what the dialog's own buttons made of it.
class DrivenDialogs : public KwDialogs
{
public:
    // Counts the run first, so a dialog that fails to appear is still counted; it is then answered
    // with Rejected and drive is not called. If the button pressed does not close the dialog, it
    // is hidden here, and its result is still the initial 0, Rejected.
    int exec(QDialog *dialog) override
    {
        ++runs;
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog))
            return QDialog::Rejected;
        if (drive)
            drive(dialog);
        auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QPushButton *button = box ? box->button(pressOk ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel) : nullptr;
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        dialog->hide();
        return dialog->result();
    }
    void beep() override { ++beeps; }
    int message(QWidget *, Icon, const QString &, const QString &text, int, int defaultButton) override
    {
        messages << text;
        return defaultButton;
    }

    // May capture a test's locals by reference: it runs inside editProperties(), and init() puts
    // in a fresh object before the next test.
    std::function<void(QDialog *)> drive;
    bool pressOk = true;
    int runs = 0;
    int beeps = 0;
    QStringList messages;
};

// Anticlockwise as seen on the page (y downwards).
KwVector onCircle(const KwVector &centre, double r, double degrees)
{
    // 57.29577951 is the number of degrees in a radian. For the centre (2000, 2000) and r 1000, 90
    // degrees gives (2000, 1000), straight up on the page, because the sine is subtracted.
    const double t = degrees / 57.29577951;
    return centre + KwVector(r * std::cos(t), -r * std::sin(t));
}

const KwVector centre(2000, 2000);

void typeInto(QLineEdit *edit, const QString &text)
{
    // Selecting everything lets the first key replace the old text. An empty text presses no key,
    // so the field then keeps what it had.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Picks the item of a combo box whose data is value with the arrow keys.
void pickData(QComboBox *combo, int value)
{
    // A value that is not in the list gives -1. The check has to stop there, since the second loop
    // would wait forever for the index to fall below 0. It leaves only this helper; the caller
    // goes on, with the failure recorded.
    const int target = combo->findData(value);
    QVERIFY(target >= 0);
    combo->setFocus();
    while (combo->currentIndex() < target)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > target)
        QTest::keyClick(combo, Qt::Key_Up);
}

void slideTo(QSlider *slider, int value)
{
    // The arrow keys move by the slider's single step, so value must lie within its range and on a
    // step; beyond the range the loops would not end.
    slider->setFocus();
    while (slider->value() < value)
        QTest::keyClick(slider, Qt::Key_Right);
    while (slider->value() > value)
        QTest::keyClick(slider, Qt::Key_Left);
}

// The dialog's control of that object name.
template <class T>
T *named(QDialog *dialog, const char *name)
{
    // Finds derived widgets too, so a test can ask for a QComboBox where the dialog has a subclass
    // of it. A missing name ends the whole program, because a function returning a pointer cannot
    // leave early the way QVERIFY does.
    T *child = dialog->findChild<T *>(QLatin1String(name));
    QTEST_ASSERT(child);
    return child;
}

bool samePoint(const KwVector &a, const KwVector &b, double tolerance = 1e-6)
{
    return (a - b).length() <= tolerance;
}

// A centre arc of radius 1000 round (2000, 2000) from 0 to 90 degrees.
void quarterArc(KwFigArcC2P &arc)
{
    // The order matters: centre, start, stop, then a point on the arc halfway between the ends.
    // The angle tests read the ends back as positions 1 and 2.
    place(arc, {centre, onCircle(centre, 1000, 0), onCircle(centre, 1000, 90),
                onCircle(centre, 1000, 45)});
}

} // namespace

// The circle and arc properties dialogs worked through their widgets, and the circle's
// trace between two parameters.
class TestCircleArcProperties : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void circleDialogShowsAndApplies();
    void circleDialogCancelled();
    void circleSetAsDefault();
    void arcDialogStyle();
    void arcDialogAngles_data();
    void arcDialogAngles();
    void arcDialogCancelledAndDefaults();
    void circleTrace_data();
    void circleTrace();
    void circleTraceDegenerate();

private:
    DrivenDialogs m_dialogs;
};

void TestCircleArcProperties::init()
{
    // Figures take their defaults from the settings, so these are emptied before a test makes one.
    // Assigning a new DrivenDialogs resets the counters, pressOk and drive, and leaves the member
    // at the same address.
    QSettings().clear();
    m_dialogs = DrivenDialogs();
    KwDialogs::setInstance(&m_dialogs);
}

void TestCircleArcProperties::cleanup()
{
    KwDialogs::setInstance(nullptr);
    QSettings().clear();
}

void TestCircleArcProperties::circleDialogShowsAndApplies()
{
    KwFigCircleCR circle;
    place(circle, {centre, centre + KwVector(1000, 0)});
    circle.editStyle()->setCentreMark(4);
    // The slider counts in tens: size 120 is shown as 12, and 25 on the slider is stored as 250.
    circle.editStyle()->setSize(120);
    int shownMark = -1;
    int shownSize = -1;
    QString title;
    m_dialogs.drive = [&](QDialog *dialog) {
        QVERIFY(qobject_cast<KwCircleProperties *>(dialog));
        title = dialog->windowTitle();
        shownMark = named<QComboBox>(dialog, "pointStyle")->currentData().toInt();
        shownSize = named<QSlider>(dialog, "pointSize")->value();
        pickData(named<QComboBox>(dialog, "pointStyle"), 0);
        slideTo(named<QSlider>(dialog, "pointSize"), 25);
    };
    QCOMPARE(circle.editProperties(nullptr, nullptr, nullptr, 0, false), 0);
    QCOMPARE(m_dialogs.runs, 1);
    QCOMPARE(title, QStringLiteral("Circle Properties"));
    QCOMPARE(shownMark, 4);
    QCOMPARE(shownSize, 12);
    QCOMPARE(circle.style().centreMark(), 0);
    QCOMPARE(circle.style().size(), 250);
    QCOMPARE(m_dialogs.beeps, 0);
    // Nothing became a default.
    QVERIFY(!QSettings().contains(QStringLiteral("Circle/Centre")));
}

void TestCircleArcProperties::circleDialogCancelled()
{
    KwFigCircleCR circle;
    place(circle, {centre, centre + KwVector(1000, 0)});
    m_dialogs.pressOk = false;
    m_dialogs.drive = [](QDialog *dialog) {
        pickData(named<QComboBox>(dialog, "pointStyle"), 5);
        slideTo(named<QSlider>(dialog, "pointSize"), 30);
    };
    // 0 is returned here and after OK alike, so the return value does not tell whether anything
    // was changed.
    QCOMPARE(circle.editProperties(nullptr, nullptr, nullptr, 0, false), 0);
    QCOMPARE(circle.style().centreMark(), 2);
    QCOMPARE(circle.style().size(), 100);
}

void TestCircleArcProperties::circleSetAsDefault()
{
    KwFigCircleCR circle;
    place(circle, {centre, centre + KwVector(1000, 0)});
    m_dialogs.pressOk = false;
    m_dialogs.drive = [](QDialog *dialog) {
        // Neither 9 nor 7 is a starting value, so finding 9 and 70 in the settings proves that
        // they came from the widgets.
        pickData(named<QComboBox>(dialog, "pointStyle"), 9);
        slideTo(named<QSlider>(dialog, "pointSize"), 7);
        QTest::mouseClick(named<QPushButton>(dialog, "setAsDefault"), Qt::LeftButton);
    };
    circle.editProperties(nullptr, nullptr, nullptr, 0, false);
    // The defaults are written at the click, even though the dialog was then cancelled.
    QCOMPARE(m_dialogs.beeps, 1);
    QCOMPARE(circle.style().centreMark(), 2);
    QCOMPARE(QSettings().value(QStringLiteral("Circle/Centre")).toInt(), 9);
    QCOMPARE(QSettings().value(QStringLiteral("Circle/Size")).toInt(), 70);
    KwFigCircleCR next;
    QCOMPARE(next.style().centreMark(), 9);
    QCOMPARE(next.style().size(), 70);
}

void TestCircleArcProperties::arcDialogStyle()
{
    KwFigArcC2P arc;
    quarterArc(arc);
    KwEditDataArc &record = *arc.editStyle();
    record.setStartArrow(3);
    record.setMidArrow(2);
    record.setStopArrow(0);
    record.setStartSize(9);
    record.setMidSize(8);
    record.setStopSize(10);
    record.setMidPos(0.3);
    record.setCloseType(KwEditDataArc::Segment);
    record.setCentreMark(2);
    const KwVector stop = arc.controlPoints().position(2);
    QStringList shown;
    m_dialogs.drive = [&](QDialog *dialog) {
        QVERIFY(qobject_cast<KwArcProperties *>(dialog));
        shown << dialog->windowTitle() << named<QComboBox>(dialog, "startArrow")->currentData().toString()
              << named<QComboBox>(dialog, "midArrow")->currentData().toString()
              << named<QComboBox>(dialog, "endArrow")->currentData().toString()
              << QString::number(named<QSlider>(dialog, "startSize")->value())
              << QString::number(named<QSlider>(dialog, "midSize")->value())
              << QString::number(named<QSlider>(dialog, "endSize")->value())
              << QString::number(named<QSlider>(dialog, "position")->value())
              << QString::number(named<QRadioButton>(dialog, "segment")->isChecked())
              << named<QComboBox>(dialog, "pointStyle")->currentData().toString()
              << named<QLineEdit>(dialog, "rotation")->text() << named<QLineEdit>(dialog, "centralAngle")->text();
        pickData(named<QComboBox>(dialog, "startArrow"), 0);
        pickData(named<QComboBox>(dialog, "endArrow"), 5);
        slideTo(named<QSlider>(dialog, "endSize"), 7);
        // On the position slider 50 steps make up 1.0: a middle position of 0.3 is shown as 15,
        // and 40 is stored as 0.8.
        slideTo(named<QSlider>(dialog, "position"), 40);
        QTest::mouseClick(named<QRadioButton>(dialog, "sector"), Qt::LeftButton);
        pickData(named<QComboBox>(dialog, "pointStyle"), 0);
    };
    QCOMPARE(arc.editProperties(nullptr, nullptr, nullptr, 0, false), 0);
    // In order: title, the three arrows, the three sizes, the position, 1 for the segment button
    // being checked, the centre mark, then the rotation and central angle of an arc from 0 to 90
    // degrees.
    QCOMPARE(shown.join(QLatin1Char(' ')),
             QStringLiteral("Arc Properties 3 2 0 9 8 10 15 1 2 0 90"));
    QCOMPARE(record.startArrow(), 0u);
    QCOMPARE(record.midArrow(), 2u);
    QCOMPARE(record.stopArrow(), 5u);
    QCOMPARE(int(record.stopSize()), 7);
    QCOMPARE(record.midPos(), 0.8);
    QCOMPARE(record.closeType(), int(KwEditDataArc::Sector));
    QCOMPARE(record.centreMark(), 0);
    QCOMPARE(arc.arc().arcKind(), int(KwEditDataArc::Sector));
    // The angles were not touched: the points stay exactly where they were.
    QCOMPARE(arc.controlPoints().position(2).x, stop.x);
    QCOMPARE(arc.controlPoints().position(2).y, stop.y);
    QVERIFY(!QSettings().contains(QStringLiteral("Arc/Close_Type")));
}

void TestCircleArcProperties::arcDialogAngles_data()
{
    QTest::addColumn<QString>("rotation");
    QTest::addColumn<QString>("centralAngle");
    QTest::addColumn<double>("startDegrees");
    QTest::addColumn<double>("stopDegrees");
    QTest::addColumn<bool>("refused");
    // The stop angle is the rotation plus the central angle: 30 and 90 give an arc from 30 to 120,
    // and -45 and 45 one from -45 to 0.
    QTest::newRow("wider") << "0" << "120" << 0.0 << 120.0 << false;
    QTest::newRow("turned") << "30" << "90" << 30.0 << 120.0 << false;
    QTest::newRow("both") << "-45" << "45" << -45.0 << 0.0 << false;
    QTest::newRow("with degree signs") << "30\u00b0" << "90\u00b0" << 30.0 << 120.0 << false;
    // OK stores nothing while an angle typed cannot be read: it names the field instead.
    QTest::newRow("unreadable rotation is refused") << "north" << "60" << 0.0 << 90.0 << true;
    // The empty rotation types nothing, so that field keeps its 0, and the word in the other field
    // alone causes the refusal.
    QTest::newRow("unreadable angles change nothing") << "" << "wide" << 0.0 << 90.0 << true;
}

void TestCircleArcProperties::arcDialogAngles()
{
    QFETCH(QString, rotation);
    QFETCH(QString, centralAngle);
    QFETCH(double, startDegrees);
    QFETCH(double, stopDegrees);
    QFETCH(bool, refused);
    KwFigArcC2P arc;
    quarterArc(arc);
    m_dialogs.drive = [&](QDialog *dialog) {
        typeInto(named<QLineEdit>(dialog, "rotation"), rotation);
        typeInto(named<QLineEdit>(dialog, "centralAngle"), centralAngle);
    };
    arc.editProperties(nullptr, nullptr, nullptr, 0, false);
    QCOMPARE(m_dialogs.messages.size(), refused ? 1 : 0);
    QVERIFY(samePoint(arc.controlPoints().position(1), onCircle(centre, 1000, startDegrees), 1e-3));
    QVERIFY2(samePoint(arc.controlPoints().position(2), onCircle(centre, 1000, stopDegrees), 1e-3),
             qPrintable(QStringLiteral("%1 %2")
                            .arg(arc.controlPoints().position(2).x)
                            .arg(arc.controlPoints().position(2).y)));
    GADArc shownArc = arc.arc();
    // The pair holds the start and the sweep, not the stop: for an arc from 30 to 120 it is 30 and
    // 90.
    const KwVector shown = shownArc.anglesInDegrees();
    QCOMPARE(shown.x, startDegrees);
    QCOMPARE(shown.y, stopDegrees - startDegrees);
}

void TestCircleArcProperties::arcDialogCancelledAndDefaults()
{
    // Cancelled: nothing changes, not even a typed angle.
    KwFigArcC2P arc;
    quarterArc(arc);
    m_dialogs.pressOk = false;
    m_dialogs.drive = [](QDialog *dialog) {
        typeInto(named<QLineEdit>(dialog, "centralAngle"), QStringLiteral("150"));
        QTest::mouseClick(named<QRadioButton>(dialog, "segment"), Qt::LeftButton);
    };
    arc.editProperties(nullptr, nullptr, nullptr, 0, false);
    QCOMPARE(arc.style().closeType(), 0);
    QVERIFY(samePoint(arc.controlPoints().position(2), onCircle(centre, 1000, 90)));

    // Set As Default saves the record on acceptance; the next arc starts from it.
    m_dialogs.pressOk = true;
    m_dialogs.drive = [](QDialog *dialog) {
        QTest::mouseClick(named<QRadioButton>(dialog, "segment"), Qt::LeftButton);
        pickData(named<QComboBox>(dialog, "midArrow"), 4);
        QTest::mouseClick(named<QPushButton>(dialog, "setAsDefault"), Qt::LeftButton);
    };
    // The defaults are saved from a three-point arc and taken up by a centre arc below, as both
    // classes share the Arc settings. Here the points are start, stop and one between them, with
    // no centre.
    KwFigArc3P threePoint;
    place(threePoint, {onCircle(centre, 1000, 0), onCircle(centre, 1000, 90),
                       onCircle(centre, 1000, 45)});
    threePoint.editProperties(nullptr, nullptr, nullptr, 0, false);
    QCOMPARE(QSettings().value(QStringLiteral("Arc/Close_Type")).toInt(), 2);
    QCOMPARE(QSettings().value(QStringLiteral("Arc/Mid")).toInt(), 4);
    KwFigArcC2P next;
    QCOMPARE(next.style().closeType(), 2);
    QCOMPARE(next.style().midArrow(), 4u);
}

void TestCircleArcProperties::circleTrace_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<double>("sweepDegrees");
    // Parameter 0 is the leftmost point, 0.25 the lowest (anticlockwise on the page).
    QTest::newRow("quarter forward") << 0.0 << 0.25 << true << 90.0;
    QTest::newRow("three quarters the other way") << 0.0 << 0.25 << false << 270.0;
    // A sweep is the parameter distance times 360. Going forward from 0.75 to 0.1 passes the end
    // and starts again at 0: 0.25 + 0.1 = 0.35, or 126 degrees.
    QTest::newRow("backwards across the start") << 0.75 << 0.1 << true << 126.0;
    QTest::newRow("half from the bottom") << 0.25 << 0.75 << false << 180.0;
}

void TestCircleArcProperties::circleTrace()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(bool, forward);
    QFETCH(double, sweepDegrees);
    KwFigCircleCR circle;
    place(circle, {centre, centre + KwVector(1000, 0)});
    // buildParameterList() writes through a bare pointer and appends at count, so the array needs
    // the full room and count must start at 0.
    QVector<QPoint> points(KwFigCircleBase::tracedPointRoom);
    int count = 0;
    QVERIFY(!circle.buildParameterList(from, to, forward, points.data(), count));
    QVERIFY(count > 50);
    const KwVector first(points.first());
    const KwVector last(points.at(count - 1));
    // Points are cut to whole units, which loses less than 1 on each axis and so less than 1.42 in
    // distance; 1.5 allows for that.
    QVERIFY2(samePoint(first, circle.circle().pointAtParameter(KwParameter(from)), 1.5),
             qPrintable(QStringLiteral("%1 %2").arg(first.x).arg(first.y)));
    QVERIFY2(samePoint(last, circle.circle().pointAtParameter(KwParameter(to)), 1.5),
             qPrintable(QStringLiteral("%1 %2").arg(last.x).arg(last.y)));
    // Every point lies on the circle, within the truncation to whole units and the bulge
    // of the shorter last cubic (its handles scale linearly with its angle), and the trace
    // turns through the expected angle in small steps.
    double turned = 0.0;
    for (int i = 0; i < count; ++i) {
        const KwVector p(points.at(i));
        QVERIFY2(std::fabs((p - centre).length() - 1000.0) <= 6.0,
                 qPrintable(QStringLiteral("point %1: %2 %3").arg(i).arg(p.x).arg(p.y)));
        if (i > 0) {
            const KwVector a = KwVector(points.at(i - 1)) - centre;
            // The signed angle between neighbouring points, from their cross and dot products.
            // Small steps keep the sum from wrapping, so a turn of 270 degrees is not mistaken for
            // 90 the other way. The limit of 0.2 is about 11.5 degrees. Only the size of the sum
            // is compared later, not its direction.
            const double step = std::atan2(a.x * (p - centre).y - a.y * (p - centre).x,
                                           a.dot(p - centre));
            QVERIFY(std::fabs(step) < 0.2);
            turned += step;
        }
    }
    QVERIFY2(std::fabs(std::fabs(turned) * 57.29577951 - sweepDegrees) < 0.5,
             qPrintable(QString::number(turned * 57.29577951)));
}

void TestCircleArcProperties::circleTraceDegenerate()
{
    KwFigCircleCR circle;
    place(circle, {centre, centre + KwVector(1000, 0)});
    QVector<QPoint> points(KwFigCircleBase::tracedPointRoom);
    int count = 0;
    // Equal parameters give true and no points, neither a full turn nor a single dot.
    QVERIFY(circle.buildParameterList(0.3, 0.3, true, points.data(), count));
    QCOMPARE(count, 0);
    // A full array keeps its count at the room and its last point on the circle.
    count = KwFigCircleBase::tracedPointRoom - 3;
    // Appending starts three places before the end, too few for half a circle, so the trace has to
    // stop at the room instead of writing past it.
    circle.buildParameterList(0.0, 0.5, true, points.data(), count);
    QCOMPARE(count, KwFigCircleBase::tracedPointRoom);
    QVERIFY(std::fabs((KwVector(points.last()) - centre).length() - 1000.0) <= 2.0);
    // A circle of radius 0 traces nothing rather than points at the origin.
    KwFigCircleCR dot;
    place(dot, {centre, centre});
    count = 0;
    // False again, as for a trace that worked: count is what shows that nothing was written.
    QVERIFY(!dot.buildParameterList(0.0, 0.5, true, points.data(), count));
    QCOMPARE(count, 0);
}

KW_TEST_MAIN(TestCircleArcProperties)
#include "tst_circlearcproperties.moc"
