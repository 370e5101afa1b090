/*
 * Checks how a figure's measurements become text: the values of its variables, the unit chosen in
 * the settings, and the templates in which names such as "$length" are replaced. A figure either
 * fills a template itself or hands an annotation a list of names with their texts. The unit
 * variables "$u", "$su" and "$cu" are added to the figure's own and follow the stored length unit.
 * That setting is shared by all the tests, so it is removed after each run.
 */
#include "kwtest.h"
#include "kwtestfigure.h"

#include "figures/framework/kwmeasurementformat.h"
#include "figures/framework/kwunitvariable.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QSettings>
#include <QtTest/QtTest>

namespace {

// An invalid QVariant stands for "never set": it removes the key, which makes the default unit
// apply.
void setUnit(const QVariant &unit)
{
    QSettings settings;
    if (unit.isValid())
        settings.setValue(QStringLiteral("Measurement/Length"), unit);
    else
        settings.remove(QStringLiteral("Measurement/Length"));
}

} // namespace

class TestMeasurementText : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test and every data row, so a unit set in one row cannot
    // reach the next.
    void cleanup() { setUnit(QVariant()); }

    void unitVariables_data();
    void unitVariables();
    void pointInCentimetres();
    void measurementText_data();
    void measurementText();
    void prepareAnnotation();
    void refreshAnnotation();
    void infoAnnotation();
    void defaultAnnotation();
};

void TestMeasurementText::unitVariables_data()
{
    QTest::addColumn<QVariant>("unit");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Without a setting the unit is centimetres, the same as unit 2.
    QTest::newRow("no setting") << QVariant() << "$u" << "cm";
    QTest::newRow("area, no setting") << QVariant() << "$su" << QStringLiteral("cm\u00B2");
    QTest::newRow("volume, no setting") << QVariant() << "$cu" << QStringLiteral("cm\u00B3");
    QTest::newRow("millimetres") << QVariant(1) << "$u" << "mm";
    QTest::newRow("area in millimetres") << QVariant(1) << "$su" << QStringLiteral("mm\u00B2");
    QTest::newRow("points") << QVariant(3) << "$u" << "pt";
    QTest::newRow("area in inches") << QVariant(4) << "$su" << QStringLiteral("\"\u00B2");
    // A number outside the known units gives an empty text, not the default unit.
    QTest::newRow("unknown unit") << QVariant(9) << "$u" << QString();
    QTest::newRow("not a unit variable") << QVariant(2) << "$length" << QString();
    QTest::newRow("case matters") << QVariant(2) << "$U" << QString();
}

void TestMeasurementText::unitVariables()
{
    QFETCH(QVariant, unit);
    QFETCH(QString, name);
    QFETCH(QString, text);
    setUnit(unit);
    QCOMPARE(unitVariableText(name), text);
    // A figure with no variables of its own still answers the unit variables.
    KwFigure plain;
    QCOMPARE(plain.variableValue(name), text);
}

void TestMeasurementText::pointInCentimetres()
{
    const KwMeasurementFormat format;
    QCOMPARE(format.unit(), 2);
    // At 1000 page units to the centimetre, 12340 is 12.34 and 6700 is 6.7; trailing zeros are
    // dropped.
    QCOMPARE(format.pointText(KwVector(12340, 6700)), QStringLiteral("(12.34,6.7)"));
    setUnit(1);
    // In millimetres a unit is 100 page units: 12340 / 100 = 123.4 and 6700 / 100 = 67.
    QCOMPARE(KwMeasurementFormat().pointText(KwVector(12340, 6700)), QStringLiteral("(123.4,67)"));
    // The angle is passed in radians and shown in degrees.
    QCOMPARE(KwMeasurementFormat::angleText(kwPi / 2), QStringLiteral("90\u00B0"));
}

void TestMeasurementText::measurementText_data()
{
    QTest::addColumn<QString>("variables");
    QTest::addColumn<QString>("shortTemplate");
    QTest::addColumn<QString>("text");
    // "$u" is replaced although the list of variables does not name it.
    QTest::newRow("length in the unit") << "$length" << "Length $length$u" << "Length 5cm";
    QTest::newRow("area unit") << "$area" << "Area $area$su" << QStringLiteral("Area 7cm\u00B2");
    // "$a" comes first in the list and also replaces the start of "$ab".
    QTest::newRow("a prefix replaces first") << "$a,$ab" << "$a and $ab" << "A and Ab";
    // "$ab" is already gone when "$a" is replaced, so each name gets its own value. The order of
    // the list matters.
    QTest::newRow("the longer name first") << "$ab,$a" << "$a and $ab" << "A and AB";
    // The two commas leave an empty name, which must not disturb the names on either side.
    QTest::newRow("an empty part changes nothing") << "$length,,$area" << "$length;$area" << "5;7";
    QTest::newRow("no template") << "$length" << "" << "";
}

void TestMeasurementText::measurementText()
{
    QFETCH(QString, variables);
    QFETCH(QString, shortTemplate);
    QFETCH(QString, text);
    KwTestFigure f;
    f.setVariables(variables);
    f.shortText = shortTemplate;
    f.values = {{QStringLiteral("$length"), QStringLiteral("5")},
                {QStringLiteral("$area"), QStringLiteral("7")},
                {QStringLiteral("$a"), QStringLiteral("A")},
                {QStringLiteral("$ab"), QStringLiteral("AB")},
                // A family answering a unit variable itself does not change the unit.
                {QStringLiteral("$u"), QStringLiteral("furlongs")}};
    QCOMPARE(f.measurementText(), text);
}

void TestMeasurementText::prepareAnnotation()
{
    KwTestFigure f;
    f.setVariables(QStringLiteral("$start,,$length"));
    f.values = {{QStringLiteral("$start"), QStringLiteral("(1,2)")},
                {QStringLiteral("$length"), QStringLiteral("5")}};
    KwTestAnnotation a;
    // An entry from before, under a name the figure also has, to show that it is kept and brought
    // up to date.
    a.addReplacement(QStringLiteral("$start"), QStringLiteral("old"));
    f.prepareAnnotation(&a);
    QStringList codes;
    for (const auto &r : a.replacements)
        codes.append(r.first);
    // Appended after what was there, the empty part included, then the unit variables.
    QCOMPARE(codes, (QStringList{"$start", "$start", "", "$length", "$u", "$su", "$cu"}));
    // The older "$start" no longer reads "old": both entries of that name would be replaced in the
    // text, so the first one counts.
    QCOMPARE(a.replacements.at(0).second, QStringLiteral("(1,2)"));
    QCOMPARE(a.replacements.at(3).second, QStringLiteral("5"));
    QCOMPARE(a.replacements.at(4).second, QStringLiteral("cm"));
}

void TestMeasurementText::refreshAnnotation()
{
    KwTestFigure f;
    f.values = {{QStringLiteral("$angle"), QStringLiteral("30\u00B0")}};
    KwTestAnnotation a;
    a.addReplacement(QStringLiteral("$angle"), QString());
    a.addReplacement(QStringLiteral("$other"), QStringLiteral("stale"));
    a.addReplacement(QStringLiteral("$cu"), QString());
    // Refreshing keeps the list of names and renews only the texts.
    f.refreshAnnotation(&a);
    QCOMPARE(a.replacements.at(0).second, QStringLiteral("30\u00B0"));
    // The figure has no value for "$other", so its stale text becomes empty rather than staying.
    QCOMPARE(a.replacements.at(1).second, QString());
    QCOMPARE(a.replacements.at(2).second, QStringLiteral("cm\u00B3"));
}

void TestMeasurementText::infoAnnotation()
{
    KwTestFigure f;
    f.setAnchorType(3);
    f.setVariables(QStringLiteral("$length"));
    f.infoText = QStringLiteral("Length $length$u");
    KwTestAnnotation a;
    a.text = QStringLiteral("old text");
    a.addReplacement(QStringLiteral("$gone"), QString());
    QVERIFY(f.attachInfoAnnotation(&a, QPoint(120, 340)));
    QCOMPARE(a.fontLoads, 1);
    QCOMPARE(a.text, QStringLiteral("Length $length$u"));
    // "$gone" was cleared away: what is left is "$length" and the three unit variables.
    QCOMPARE(a.replacements.size(), 4);
    QCOMPARE(a.replacements.at(0).first, QStringLiteral("$length"));
    QVERIFY(a.anchor.fuzzyEquals(120, 340));
    QCOMPARE(a.screenAnchor, QPointF(120, 340));
    QCOMPARE(a.anchorType, 3);
    QVERIFY(a.moveWithPoint);

    KwFigure plain;
    KwTestAnnotation empty;
    // Without an information template there is nothing to attach, and the call says so.
    QVERIFY(!plain.attachInfoAnnotation(&empty, QPoint()));
}

void TestMeasurementText::defaultAnnotation()
{
    KwTestFigure f;
    KwTestAnnotation a;
    a.addReplacement(QStringLiteral("$gone"), QString());
    // No information template: restyled and cleared all the same.
    QVERIFY(!f.attachDefaultAnnotation(&a));
    QCOMPARE(a.fontColor(), QColor(10, 20, 30, 128));
    QCOMPARE(a.secondColor(), QColor(200, 100, 50, 128));
    QCOMPARE(a.font.family(), QStringLiteral("Arial"));
    QCOMPARE(a.font.pointSizeF(), 9.0);
    QVERIFY(!a.font.italic());
    QCOMPARE(a.rectanglePen.points(), 0.0);
    QCOMPARE(a.rectangleBrush.style(), Qt::SolidPattern);
    QCOMPARE(a.rectangleBrush.color(), QColor(255, 255, 255, 128));
    QVERIFY(a.text.isEmpty());
    QCOMPARE(a.replacements.size(), 5); // "$a", "$ab" and the three units
    f.infoText = QStringLiteral("Info");
    // The result tells whether the figure has an information template; the same call gave false
    // before one was set.
    QVERIFY(f.attachDefaultAnnotation(&a));
}

KW_TEST_MAIN(TestMeasurementText)
#include "tst_measurementtext.moc"
