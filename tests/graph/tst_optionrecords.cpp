/*
 * Checks the option record of a coordinate plane together with the axes and the grid it holds:
 * defaults for each kind of plane, reset, presets, assignment, ranges and the keyed text form. The
 * fixture's defaultPlane supplies a plane of a given kind and changeEverything moves it away from
 * its defaults, after which a test applies one operation and checks what changed and what stayed.
 * Ranges are held as text such as "2pi" or "-5/2", and become numbers when minimumValue or
 * maximumValue is asked for. Whole records are compared through their verbose text, with direct
 * checks for values that the text doesn't hold.
 */
#include "kwtest.h"

#include "foundation/record/kwrecord.h"
#include "graph/plane/kwoptionplane5.h"
#include "tst_optionrecords_fixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// QTest pairs a slot with its data by name: axisTitles_data fills the rows for axisTitles.
// Renaming one without the other breaks the link.
class TstOptionRecords : public QObject
{
    Q_OBJECT

private slots:
    void axisTitles_data();
    void axisTitles();
    void threeDAxis();
    void planeKinds_data();
    void planeKinds();
    void resetKeepsWhatItShould();
    void presets_data();
    void presets();
    void assignment();
    void labelRange_data();
    void labelRange();
    void fontsAndRanges();
    void recordRoundTrip_data();
    void recordRoundTrip();
    void recordKeys();
    void absentKeysKeepValues();
};

// The name passed to setDefaults decides the titles. "Graph-y" and "Space-z" get their own letter,
// while "Graph-s" and an empty name fall back to those of the x axis. The z axis has no
// alternative title.
void TstOptionRecords::axisTitles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("alternative");

    QTest::newRow("x axis") << "Graph-x" << "x" << "Re(z)";
    QTest::newRow("y axis") << "Graph-y" << "y" << "Im(z)";
    QTest::newRow("z axis") << "Space-z" << "z" << "";
    QTest::newRow("supplementary axis") << "Graph-s" << "x" << "Re(z)";
    QTest::newRow("empty name") << "" << "x" << "Re(z)";
}

void TstOptionRecords::axisTitles()
{
    QFETCH(QString, name);
    KwOptionAxis5 axis;
    // The constructor alone doesn't count as applying defaults; the flag turns true with
    // setDefaults, so this check has to come before that call.
    QVERIFY(!axis.defaultsApplied());
    axis.setDefaults(name, false);
    // QTEST compares with the named column of the current row, which is why these columns need no
    // QFETCH.
    QTEST(axis.notateEnd(), "end");
    QTEST(axis.notateEndAlt(), "alternative");
    QVERIFY(axis.defaultsApplied());
    QCOMPARE(axis.className(), QStringLiteral("KwOptionAxis5"));
    QCOMPARE(axis.max(), QStringLiteral("10"));
    QCOMPARE(axis.min(), QStringLiteral("-10"));
    QVERIFY(axis.notateEndFont().italic());
    QVERIFY(!axis.scaleFont().italic());
    // An axis given defaults on its own has a 0.75 point pen; inside a plane the width can differ,
    // as the 0.5 of the y axis after a reset shows.
    QCOMPARE(axis.axisPen().points(), 0.75);
    QCOMPARE(axis.axisPen().color(), QColor(Qt::black));
    QVERIFY(axis.zeroAnchored());
}

void TstOptionRecords::threeDAxis()
{
    KwOptionAxis5 axis;
    // The second argument selects the three-dimensional defaults: type 8, an arrow at the positive
    // end alone, and no ticks, scale or scale break.
    axis.setDefaults(QStringLiteral("Space-z"), true);
    QVERIFY(axis.isThreeD());
    QCOMPARE(axis.axisType(), 8);
    QVERIFY(!axis.showNegativeArrow());
    QVERIFY(axis.showPositiveArrow());
    QVERIFY(!axis.showTicks());
    QVERIFY(!axis.showScale());
    QVERIFY(!axis.allowBreakScale());
}

void TstOptionRecords::planeKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("yAxisType");
    QTest::addColumn<int>("sAxisType");
    QTest::addColumn<QString>("xRange");
    QTest::addColumn<QString>("yRange");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("supplementary");

    // Kind 0 is the function graph, and the x axis has type 1 for every kind, so it gets no
    // column.
    QTest::newRow("function graph") << 0 << 2 << 0 << "-10 10" << "-10 10" << false << false;
    QTest::newRow("kind 1") << 1 << 0 << 0 << "-10 10" << "-10 10" << false << false;
    // Kind 3 differs between the axes: -4 to 4 across, but 0 to 0.5 upwards. Like kind 4 it turns
    // on all the automatic range flags.
    QTest::newRow("kind 3") << 3 << 2 << 0 << "-4 4" << "0 0.5" << true << false;
    QTest::newRow("kind 4") << 4 << 2 << 0 << "0 10" << "0 10" << true << false;
    // Kind 5 is the one row that uses the supplementary axis, and there the y and s axes take
    // types 3 and 4.
    QTest::newRow("kind 5") << 5 << 3 << 4 << "0 10" << "0 10" << false << true;
    // A number without defaults of its own is accepted and gives the same values as kind 1.
    QTest::newRow("unknown kind") << 9 << 0 << 0 << "-10 10" << "-10 10" << false << false;
}

void TstOptionRecords::planeKinds()
{
    QFETCH(int, kind);
    const KwOptionPlane5 plane = defaultPlane(kind);
    QCOMPARE(plane.xOpt().axisType(), 1);
    QTEST(plane.yOpt().axisType(), "yAxisType");
    QTEST(plane.sOpt().axisType(), "sAxisType");
    // Joining both ends with a space checks them in one column, in order: "-4" and "4" become "-4
    // 4".
    QTEST(plane.xOpt().min() + QLatin1Char(' ') + plane.xOpt().max(), "xRange");
    QTEST(plane.yOpt().min() + QLatin1Char(' ') + plane.yOpt().max(), "yRange");
    // All four flags are combined, so true means every end is automatic, while false says no more
    // than that at least one isn't.
    QTEST(plane.xOpt().autoMin() && plane.xOpt().autoMax() && plane.yOpt().autoMin() && plane.yOpt().autoMax(),
          "automatic");
    QTEST(plane.useSupplementaryAxis(), "supplementary");
    QCOMPARE(plane.className(), QStringLiteral("KwOptionPlane5"));
    QCOMPARE(plane.sOpt().notateEnd(), QStringLiteral("x"));
    QCOMPARE(plane.grid().polarRays(), 24);
    QCOMPARE(plane.grid().minorDotColor(), QColor(255, 0, 0));
    // QCOMPARE compares doubles with a small relative tolerance, so 1.33 need not match to the
    // last bit.
    QCOMPARE(plane.keyZoomRatio(), 1.33);
    QCOMPARE(plane.triGraphC(), QStringLiteral("C"));
}

void TstOptionRecords::resetKeepsWhatItShould()
{
    KwOptionPlane5 plane = defaultPlane();
    changeEverything(plane);
    // reset gives back the values that shape the view and leaves the user's other choices alone.
    // Since changeEverything ran first, each value checked below shows which of the two groups it
    // belongs to.
    plane.reset(0, QStringLiteral("Graph"));
    // Reset restores range, steps, fonts and pens ...
    QCOMPARE(plane.xOpt().max(), QStringLiteral("10"));
    QCOMPARE(plane.xOpt().minor(), QStringLiteral("1"));
    QVERIFY(plane.xOpt().autoMajor());
    QVERIFY(!plane.xOpt().isLog());
    QVERIFY(plane.xOpt().showTicks());
    QCOMPARE(plane.yOpt().axisPen().points(), 0.5);
    QCOMPARE(plane.yOpt().axisType(), 2);
    QCOMPARE(plane.scaleRestriction(), 0);
    QCOMPARE(plane.xScaleMeasurement(), 1000.0);
    QCOMPARE(plane.grid().polarRays(), 24);
    // ... and keeps the rest.
    QCOMPARE(plane.angleSystem(), 2);
    QCOMPARE(plane.backgroundColor(), QColor(10, 20, 30));
    QVERIFY(plane.fillBackground());
    QCOMPARE(plane.triGraphA(), QStringLiteral("Sand"));
    QCOMPARE(plane.showOriginStyle(), 3);
    QCOMPARE(plane.xOpt().notateMid(), QStringLiteral("mid title"));
    QVERIFY(plane.xOpt().reverseScale());
    QCOMPARE(plane.xOpt().arrowSize(), 12);

    // Called on the same plane, setDefaults also clears what reset has just kept: the angle system
    // goes from 2 to 0 and the title "Sand" back to "A".
    plane.setDefaults(0, QStringLiteral("Graph"));
    QCOMPARE(plane.angleSystem(), 0);
    QCOMPARE(plane.backgroundColor(), QColor(Qt::white));
    QCOMPARE(plane.triGraphA(), QStringLiteral("A"));
}

void TstOptionRecords::presets_data()
{
    QTest::addColumn<int>("angleSystem");
    QTest::addColumn<QString>("xRange");
    QTest::addColumn<QString>("yRange");
    QTest::addColumn<bool>("angleCues");

    QTest::newRow("degrees") << 0 << "0 360" << "-1 1" << true;
    // The upper end stays the text "2pi" and isn't turned into a decimal number.
    QTest::newRow("radians") << 1 << "0 2pi" << "-1 1" << true;
    QTest::newRow("gradians only reset") << 2 << "-10 10" << "-10 10" << false;
}

void TstOptionRecords::presets()
{
    QFETCH(int, angleSystem);
    KwOptionPlane5 plane = defaultPlane();
    // 77 appears in no expected range, so it shows that the preset replaced the old maximum. In
    // the gradians row it must give way to the plain default of 10.
    plane.xOpt().setMax(QStringLiteral("77"));
    // presetTrig picks its range from the angle system, so this must be set first. The preset
    // leaves the setting itself untouched.
    plane.setAngleSystem(angleSystem);
    plane.presetTrig();
    QTEST(plane.xOpt().min() + QLatin1Char(' ') + plane.xOpt().max(), "xRange");
    QTEST(plane.yOpt().min() + QLatin1Char(' ') + plane.yOpt().max(), "yRange");
    QTEST(plane.xOpt().detectAngleCues(), "angleCues");
    QCOMPARE(plane.angleSystem(), angleSystem);

    plane.presetStandard();
    QCOMPARE(plane.xOpt().max(), QStringLiteral("10"));
    QCOMPARE(plane.yOpt().min(), QStringLiteral("-10"));
    // The standard preset sets the restriction to 1, where a plain reset gives 0; the two are not
    // interchangeable even though their ranges agree.
    QCOMPARE(plane.scaleRestriction(), 1);
}

void TstOptionRecords::assignment()
{
    KwOptionPlane5 source = defaultPlane();
    changeEverything(source);
    source.xOpt().setCategoryLabels({QStringLiteral("a"), QStringLiteral("b")},
                                  {QStringLiteral("source extra")});
    source.xOpt().setSizeFactor(2.0);
    source.xOpt().setUseAlternativeEndTitle(true);
    // Vertical and the end alignment are set to odd values here because assign must not pass them
    // on; the target is expected to keep false and 0.
    source.xOpt().setVertical(true);
    source.xOpt().setEndAlignment(99);
    source.setReservedFlag(true);
    source.setSizeFactor(1.5);

    KwOptionPlane5 target;
    // The class name and the extra labels belong to the target and must outlive the assignment, so
    // both get values the source doesn't have.
    target.setClassName(QStringLiteral("Mine"));
    target.xOpt().setCategoryLabelsExtra(QStringList{QStringLiteral("own extra")});
    target.assign(source);
    // The text opens with "<|" and the class name, which differ here. Skipping the name's length
    // plus 2 starts both sides at the "=": 4 + 2 = 6 characters for "Mine" and 14 + 2 = 16 for a
    // source named KwOptionPlane5.
    QCOMPARE(target.toRecordText(0).mid(target.className().size() + 2),
             source.toRecordText(0).mid(source.className().size() + 2));
    QCOMPARE(target.className(), QStringLiteral("Mine"));
    QCOMPARE(target.xOpt().categoryLabels(), source.xOpt().categoryLabels());
    QCOMPARE(target.xOpt().categoryLabelsExtra(), QStringList{QStringLiteral("own extra")});
    // The size factor has no key in the axis record, so the text comparison above can't vouch for
    // it and it is checked directly.
    QCOMPARE(target.xOpt().sizeFactor(), 2.0);
    QVERIFY(target.xOpt().useAlternativeEndTitle());
    QVERIFY(!target.xOpt().isVertical());
    QCOMPARE(target.xOpt().endAlignment(), 0);
    QVERIFY(target.reservedFlag());
    QCOMPARE(target.sizeFactor(), 1.5);
    QVERIFY(target.defaultsApplied());
    QCOMPARE(target.xOpt().notateEndColor(), source.xOpt().notateEndColor());
}

void TstOptionRecords::labelRange_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");

    // Without labels the texts count: "-5/2" evaluates to -2.5 and "7" to 7.
    QTest::newRow("no labels") << QStringList() << -2.5 << 7.0;
    // Labels take over the range, from 0 to their number: three give 0 to 3, whatever the texts
    // say.
    QTest::newRow("three labels") << QStringList{"a", "b", "c"} << 0.0 << 3.0;
    // A single empty label is a mixed case: the minimum is already 0, but the maximum still comes
    // from the text "7" and not from the count of 1.
    QTest::newRow("one empty label") << QStringList{""} << 0.0 << 7.0;
    QTest::newRow("one label") << QStringList{"a"} << 0.0 << 1.0;
}

void TstOptionRecords::labelRange()
{
    QFETCH(QStringList, labels);
    KwOptionAxis5 axis;
    axis.setDefaults(QStringLiteral("x"), false);
    axis.setMin(QStringLiteral("-5/2"));
    axis.setMax(QStringLiteral("7"));
    axis.setCategoryLabels(labels, {});
    QTEST(axis.minimumValue(), "minimum");
    QTEST(axis.maximumValue(), "maximum");
}

void TstOptionRecords::fontsAndRanges()
{
    KwOptionPlane5 plane = defaultPlane(4);
    plane.setAxisFontsAndColours(QFont(QStringLiteral("DejaVu Sans"), 10), Qt::blue);
    // 10 points times 1.5 gives 15.0, which must reach the scale, end title and middle title of
    // all three axes.
    plane.scaleFonts(1.5);
    // The list holds pointers so that the loop looks at the plane's own axes and makes no copies.
    for (const KwOptionAxis5 *a : {&plane.xOpt(), &plane.yOpt(), &plane.sOpt()}) {
        QCOMPARE(a->scaleFont().pointSizeF(), 15.0);
        QCOMPARE(a->notateEndFont().pointSizeF(), 15.0);
        QCOMPARE(a->notateMidFont().pointSizeF(), 15.0);
        QCOMPARE(a->scaleColor(), QColor(Qt::blue));
    }
    QCOMPARE(plane.xScaleFont().family(), QStringLiteral("DejaVu Sans"));

    // Kind 4 sets every automatic flag; only those ends take the data range.
    plane.yOpt().setAutoMax(false);
    // The arguments run x minimum, x maximum, y minimum, y maximum. The 99 is dropped because the
    // y maximum is no longer automatic and keeps kind 4's 10. A whole number is written without
    // decimals, as "8".
    plane.setAutoRange(-1.25, 8, 0.5, 99);
    QCOMPARE(plane.xOpt().min(), QStringLiteral("-1.25"));
    QCOMPARE(plane.xOpt().max(), QStringLiteral("8"));
    QCOMPARE(plane.yOpt().min(), QStringLiteral("0.5"));
    QCOMPARE(plane.yOpt().max(), QStringLiteral("10"));

    plane.xOpt().setCategoryLabels({QStringLiteral("a")}, {});
    // setRange has to drop the labels, because they would otherwise outrank the new texts and the
    // axis would still run from 0 to 1.
    plane.setRange(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"));
    QVERIFY(plane.xOpt().categoryLabels().isEmpty());
    QCOMPARE(plane.yOpt().max(), QStringLiteral("4"));
    plane.sOpt().copyRangeTexts(plane.yOpt());
    QCOMPARE(plane.sOpt().min(), QStringLiteral("3"));
    QCOMPARE(plane.sOpt().major(), plane.yOpt().major());
}

void TstOptionRecords::recordRoundTrip_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("verbose") << 0;
    QTest::newRow("compact") << 1;
}

void TstOptionRecords::recordRoundTrip()
{
    QFETCH(int, mode);
    KwOptionPlane5 source = defaultPlane();
    changeEverything(source);
    const QString text = source.toRecordText(mode);

    // Kind 5 starts with another range, other axis types and the supplementary axis on, so a value
    // the text failed to carry would keep that setting and spoil the comparison.
    KwOptionPlane5 defaulted = defaultPlane(5);
    defaulted.fromRecordText(text);
    // Both sides are written in mode 0 even when the text was read in mode 1, so the compact row
    // checks the values and not the layout.
    QCOMPARE(defaulted.toRecordText(0), source.toRecordText(0));
    QCOMPARE(defaulted.xOpt().min(), QStringLiteral("-3/4"));
    QCOMPARE(defaulted.grid().zGridMinorPen().points(), 3.0);
    QCOMPARE(defaulted.yScaleMeasurement(), 800.25);

    // A record made by the constructor alone reads the same text.
    KwOptionPlane5 fresh;
    fresh.fromRecordText(text);
    QCOMPARE(fresh.toRecordText(0), source.toRecordText(0));
}

void TstOptionRecords::recordKeys()
{
    KwOptionPlane5 plane = defaultPlane();
    KwRecord axisRecord(plane.xOpt().className());
    // In write mode exchangeValues fills the record with the axis's values, which gives access to
    // single keys without parsing text.
    plane.xOpt().exchangeValues(axisRecord, KwRecord::WriteVerbose);
    // The count guards the stored format: adding or dropping a key changes it, so this number has
    // to move together with such a change.
    QCOMPARE(axisRecord.entries().size(), 51);
    QCOMPARE(axisRecord.value(QStringLiteral("Log")), QStringLiteral("F"));
    QVERIFY(!axisRecord.contains(QStringLiteral("LogScale")));
    QVERIFY(!axisRecord.contains(QStringLiteral("sizeFactor")));

    KwRecord gridRecord(plane.grid().className());
    plane.grid().exchangeValues(gridRecord, KwRecord::WriteVerbose);
    QCOMPARE(gridRecord.entries().size(), 19);

    KwRecord planeRecord(plane.className());
    plane.exchangeValues(planeRecord, KwRecord::WriteVerbose);
    QCOMPARE(planeRecord.entries().size(), 21);
    // The grid and the axes are stored as complete records inside a single value of the plane, so
    // each nested one counts as one of the 21 entries.
    QVERIFY(planeRecord.value(QStringLiteral("Grid")).startsWith(QStringLiteral("<|KwOptionPlaneGrid1=")));
    QVERIFY(planeRecord.value(QStringLiteral("yOpt")).contains(QStringLiteral("<|NotateEnd=y|>")));
}

void TstOptionRecords::absentKeysKeepValues()
{
    KwOptionAxis5 axis;
    axis.setDefaults(QStringLiteral("x"), false);
    axis.setReverseScale(true);
    // The text names two keys. Maximum and type change, while the reversed scale set just before
    // and the default minimum stay, so reading doesn't return an axis to its defaults first.
    axis.fromRecordText(QStringLiteral("<|KwOptionAxis5=<|Max=25|><|AxisType=4|>|>"));
    QCOMPARE(axis.max(), QStringLiteral("25"));
    QCOMPARE(axis.axisType(), 4);
    QVERIFY(axis.reverseScale());
    QCOMPARE(axis.min(), QStringLiteral("-10"));
}

KW_TEST_MAIN(TstOptionRecords)
#include "tst_optionrecords.moc"
