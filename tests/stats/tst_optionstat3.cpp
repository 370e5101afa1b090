#include "kwtest.h"
#include "kwtestfieldtable.h"

#include "stats/options/kwoptionstat3.h"

#include "foundation/record/kwrecord.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {

QByteArray statBytes(KwOptionStat3 &options)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    writeOptionStat3(out, options);
    return bytes;
}

KwOptionStat3 changedStat()
{
    KwOptionStat3 o;
    o.setDefaults();
    o.General_Title = QStringLiteral("Heights");
    o.General_ShowLegend = true;
    o.BarCol_WidthRatio = 0.25;
    o.Histogram_NumberGroups = 7;
    o.Histogram_Width = 2.5;
    o.StemLeaf_High = QStringLiteral("Hi");
    o.StemLeaf_Spaces = true;
    o.CFPlot_ShowArrow = true;
    o.Histogram_AutoStartGroups = false;
    o.Histogram_StartGroups = 1.5;
    o.UseLabelBasedAxes = true;
    o.LinkGraph_AddArrow = true;
    o.ExtraStatColumns[4] = true;
    o.Plane.ShowOriginStyle = 2;
    o.DataSet[0].Column[0] = 2;
    o.DataSet[0].Transparency = 99;
    o.DataSet[1].GraphType = 5;
    o.DataSet[1].Column[0] = 0;
    o.DataSet[1].Column[1] = 1;
    o.DataSet[1].CycleLen = 12;
    KwLogPenBrush sector;
    sector.num = 3;
    sector.transparency = 77;
    sector.brush = QBrush(QColor(1, 2, 3), Qt::SolidPattern);
    o.DataSet[0].sectors.append(sector);
    return o;
}

} // namespace

class TstOptionStat3 : public QObject
{
    Q_OBJECT

private slots:
    void init() { QSettings().clear(); }

    void everyFieldStreamed()
    {
        KwOptionStat3 stat;
        stat.setDefaults();
        KwTest::checkEveryFieldStreamed(
            KwOptionStat3::fieldTable(), stat,
            [](QDataStream &s, const KwOptionStat3 &o) {
                KwOptionStat3 copy = o;
                writeOptionStat3(s, copy);
            },
            [](QDataStream &s, KwOptionStat3 &o) {
                readOptionStat3(s, o);
                return s.status() == QDataStream::Ok;
            });

        // A data set streams its fields only when its columns are complete.
        KwOptionDataSet dataSet;
        dataSet.Column[0] = 2;
        dataSet.sectors.append(KwLogPenBrush());
        const auto readDataSet = [](QDataStream &s, KwOptionDataSet &d) {
            readOptionDataSet(s, d);
            return s.status() == QDataStream::Ok;
        };
        KwTest::checkEveryFieldStreamed(KwOptionDataSet::fieldTable(), dataSet, writeOptionDataSet, readDataSet);

        // The sector records travel inside their data set's block.
        KwTest::checkEveryFieldStreamed(
            KwLogPenBrush::fieldTable(), KwLogPenBrush(),
            [&](QDataStream &s, const KwLogPenBrush &sector) {
                KwOptionDataSet d = dataSet;
                d.sectors = {sector};
                writeOptionDataSet(s, d);
            },
            [&](QDataStream &s, KwLogPenBrush &sector) {
                KwOptionDataSet d = dataSet;
                const bool ok = readDataSet(s, d) && d.sectors.size() == 1;
                if (ok)
                    sector = d.sectors.front();
                return ok;
            });
    }

    void everySettingReadsBack()
    {
        // The options' own group through the table alone: the whole record writes the
        // plane and 24 data sets as well, which makes every step slow.
        KwOptionStat3 stat;
        stat.setDefaults();
        const auto &table = KwOptionStat3::fieldTable();
        KwTest::checkEverySettingReadBack(
            table, stat, [&](const KwOptionStat3 &o) { KwFields::saveSettings(table, o, QStringLiteral("KwS")); },
            [&](KwOptionStat3 &o) { KwFields::loadSettings(table, o, QStringLiteral("KwS")); });
        KwTest::checkEverySettingReadBack(
            KwOptionDataSet::fieldTable(), KwOptionDataSet(),
            [](const KwOptionDataSet &o) { o.writeSettings(QStringLiteral("KwS - DataSet 3")); },
            [](KwOptionDataSet &o) { o.readSettings(QStringLiteral("KwS - DataSet 3")); });
    }

    void constructorAndDefaults()
    {
        KwOptionStat3 o;
        QCOMPARE(o.Histogram_NumberGroups, 12);
        QCOMPARE(o.Histogram_Width, -1.0);
        QCOMPARE(o.StemLeaf_NumStems, 12);
        o.setDefaults();
        QCOMPARE(o.Histogram_NumberGroups, 10);
        QCOMPARE(o.Histogram_Width, 5.0);
        QCOMPARE(o.StemLeaf_NumStems, 15);
        QVERIFY(o.PieGraph_AngledText);
        QVERIFY(!o.CFPlot_ShowArrow);
        QVERIFY(o.StemLeaf_SortDataLeft && o.StemLeaf_SortDataRight);
        QVERIFY(!o.StemLeaf_RoundLeaf);
        QCOMPARE(o.startGraphType, 20);
        QCOMPARE(o.clipboardResolution, 300);
        QCOMPARE(o.saveResolution, 72);
        QCOMPARE(o.DataSet[0].dsPen.color(), QColor(128, 0, 0));
        QCOMPARE(o.DataSet[5].dsPen.color(), QColor(0, 128, 128));
        QCOMPARE(o.DataSet[6].dsPen.color(), QColor(Qt::black));
        QCOMPARE(o.DataSet[3].PointType, 6);
        QCOMPARE(o.DataSet[7].BoxplotLevel, 7.5);
        QCOMPARE(o.DataSet[7].BoxplotWidth, 0.8);
        QCOMPARE(o.DataSet[23].GraphType, 20);
        QCOMPARE(o.DataSet[0].dsPen.points(), 0.5);
    }

    void settingsBounds()
    {
        {
            QSettings s;
            s.setValue(QStringLiteral("KwS/General_StartGraphType"), 40);
            s.setValue(QStringLiteral("KwS/BarCol_WidthRatio"), 0.9);
            s.setValue(QStringLiteral("KwS - DataSet 2/PointSize"), 11);
        }
        KwOptionStat3 o;
        o.setDefaults();
        QCOMPARE(o.startGraphType, 26);
        QCOMPARE(o.BarCol_WidthRatio, 0.5);
        QCOMPARE(o.DataSet[2].PointSize, 11);
        for (const KwOptionDataSet &d : o.DataSet)
            QCOMPARE(d.GraphType, 26);
        QSettings().setValue(QStringLiteral("KwS/BarCol_WidthRatio"), 0);
        o.readSettings(QStringLiteral("KwS"));
        QCOMPARE(o.BarCol_WidthRatio, 0.01);
    }

    void settingsRoundTrip()
    {
        KwOptionStat3 source = changedStat();
        source.startGraphType = 8;
        source.DataSet[4].CycleLen = 9;
        source.stemFontColor = QColor(5, 6, 7);
        KwStatCompatibility::instance()->setQuartileMethod(2);
        source.writeSettings(QStringLiteral("KwS"));
        KwStatCompatibility::instance()->setQuartileMethod(0);
        QSettings s;
        QCOMPARE(s.value(QStringLiteral("KwS - DataSet 4/CycleLen")).toInt(), 9);
        QCOMPARE(s.value(QStringLiteral("KwS/CalcQuartile")).toInt(), 2);
        QVERIFY(!s.contains(QStringLiteral("KwS/General_Title")));

        KwOptionStat3 read;
        read.setDefaults();
        QCOMPARE(read.startGraphType, 8);
        QCOMPARE(read.DataSet[4].CycleLen, 9);
        QCOMPARE(read.DataSet[0].GraphType, 8);
        QCOMPARE(read.Histogram_NumberGroups, 7);
        QCOMPARE(read.StemLeaf_High, QStringLiteral("Hi"));
        QCOMPARE(read.stemFontColor, QColor(5, 6, 7));
        QCOMPARE(read.Plane.ShowOriginStyle, 2);
        QCOMPARE(KwStatCompatibility::instance()->quartileMethod(), 2);
        QVERIFY(read.General_Title.isEmpty());
        KwStatCompatibility::instance()->setQuartileMethod(0);
    }

    void streamRoundTrip()
    {
        KwOptionStat3 source = changedStat();
        const QByteArray bytes = statBytes(source);
        QCOMPARE(source.streamTag, QStringLiteral("KwS3"));
        KwOptionStat3 read;
        read.setDefaults();
        QDataStream in(bytes);
        readOptionStat3(in, read);
        QVERIFY(in.atEnd());
        QCOMPARE(statBytes(read), bytes);
        QCOMPARE(read.General_Title, QStringLiteral("Heights"));
        QCOMPARE(read.DataSet[1].CycleLen, 12);
        QCOMPARE(read.DataSet[0].sectors.size(), 1);
        QCOMPARE(read.DataSet[0].sectors[0].transparency, 77);
        QVERIFY(read.ExtraStatColumns[4]);
        QCOMPARE(read.Histogram_StartGroups, 1.5);
    }

    // An incomplete data set is written as its version and a false flag only.
    void incompleteDataSet()
    {
        KwOptionDataSet d;
        d.Column[1] = 4;
        d.CycleLen = 11;
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            writeOptionDataSet(out, d);
        }
        QCOMPARE(bytes.size(), 5);
        KwOptionDataSet read;
        read.Column[0] = 3;
        QDataStream in(bytes);
        readOptionDataSet(in, read);
        QCOMPARE(read.Column[0], -1);
        QCOMPARE(read.Column[1], -1);
        QCOMPARE(read.CycleLen, 4);
    }

    void otherTagsAndDamage()
    {
        QByteArray old;
        {
            QDataStream out(&old, QIODevice::WriteOnly);
            out << QStringLiteral("KwS2") << QStringLiteral("KwOptionStat3") << qint32(7);
        }
        KwOptionStat3 read;
        read.setDefaults();
        QDataStream in(old);
        readOptionStat3(in, read);
        QCOMPARE(read.streamTag, QStringLiteral("KwS2"));
        QVERIFY(!in.atEnd());

        KwOptionStat3 source = changedStat();
        const QByteArray good = statBytes(source);
        KwOptionStat3 cut;
        cut.setDefaults();
        const QString before = cut.toRecordText(KwRecord::WriteVerbose);
        QDataStream part(good.left(good.size() - 30));
        readOptionStat3(part, cut);
        QCOMPARE(cut.toRecordText(KwRecord::WriteVerbose), before);
    }

    void recordRoundTrip()
    {
        KwOptionStat3 source = changedStat();
        const QString text = source.toRecordText(KwRecord::WriteVerbose);
        KwOptionStat3 read;
        read.setDefaults();
        read.fromRecordText(text);
        QCOMPARE(read.toRecordText(KwRecord::WriteVerbose), text);
        QCOMPARE(read.DataSet[0].sectors.size(), 1);
        QCOMPARE(read.DataSet[0].sectors[0].num, 3);
        QCOMPARE(read.Plane.ShowOriginStyle, 2);
    }

    // A later sector record without a key keeps the earlier record's value.
    void sectorRecordsInherit()
    {
        KwRecord first(QStringLiteral("~0"));
        first.store(QStringLiteral("transparency"), QStringLiteral("100"));
        first.store(QStringLiteral("num"), QStringLiteral("0"));
        KwRecord second(QStringLiteral("~1"));
        second.store(QStringLiteral("num"), QStringLiteral("1"));
        KwRecord set(QStringLiteral("KwOptionDataSet"));
        set.store(QStringLiteral("suppSize"), QStringLiteral("2"));
        set.store(QStringLiteral("~0"), first.write(KwRecord::WriteVerbose));
        set.store(QStringLiteral("~1"), second.write(KwRecord::WriteVerbose));
        set.store(QStringLiteral("HighlightSize"), QStringLiteral("9"));
        KwOptionDataSet d;
        d.HighlightType = 2;
        d.fromRecordText(set.write(KwRecord::WriteVerbose));
        QCOMPARE(d.sectors.size(), 2);
        QCOMPARE(d.sectors[1].transparency, 100);
        QCOMPARE(d.sectors[1].num, 1);
        QCOMPARE(d.HighlightSize, 9);
        QCOMPARE(d.HighlightType, 2);
    }

    void dataSetQuestions()
    {
        KwOptionStat3 o;
        o.DataSet[0].GraphType = 5;
        o.DataSet[0].Column[0] = 0;
        QVERIFY(!o.DataSet[0].isComplete());
        QCOMPARE(&o.firstCompleteDataSet(), &o.DataSet[0]);
        o.DataSet[0].Column[1] = 1;
        QVERIFY(o.DataSet[0].isComplete());
        o.DataSet[0].GraphType = 3;
        o.DataSet[1].GraphType = 7;
        QCOMPARE(o.maxDataSets(), 1);
        QVERIFY(!o.assignColumnToFreeSlot(26));
        QVERIFY(o.assignColumnToFreeSlot(5));
        QCOMPARE(o.DataSet[1].Column[0], 5);
        QVERIFY(o.usesColumn(5));
        QVERIFY(o.usesCategoryAxis(10));
        o.LineGraph_UseLabelsForX = false;
        QVERIFY(!o.usesCategoryAxis(4));
    }

    void assignKeepsTagAndResolutions()
    {
        KwOptionStat3 source = changedStat();
        source.streamTag = QStringLiteral("KwS3");
        source.clipboardResolution = 150;
        KwOptionStat3 target;
        target.streamTag = QStringLiteral("KwS2");
        target.assign(source);
        QCOMPARE(target.General_Title, QStringLiteral("Heights"));
        QCOMPARE(target.DataSet[1].CycleLen, 12);
        QCOMPARE(target.streamTag, QStringLiteral("KwS2"));
        QCOMPARE(target.clipboardResolution, 300);
    }
};

KW_TEST_MAIN(TstOptionStat3)
#include "tst_optionstat3.moc"
