// The rows of the equation options: each stored value is read and written once by the
// record text, the stream block and the settings, the rows keep the order older blocks
// rely on, the presets and fallbacks fit their fields, and every form writes what it
// wrote before the rows existed.
#include "kwtest.h"
#include "kwtestfieldtable.h"

#include "equation/options/kweoptionrows.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QSettings>
#include <QtTest/QtTest>

namespace {

const QString group = QStringLiteral("Default Equation Options");

bool readBlock(QDataStream &in, KwEOptions &o)
{
    return o.readTagged(in, KwFileVersion());
}

// Options away from every set's presets in a value of each stored type.
KwEOptions varied(int set)
{
    KwEOptions o(set);
    o.setLowerCase(2);
    o.setLetters(3, true);
    o.setLetters(25, true);
    o.setFont(QFont(QStringLiteral("DejaVu Sans"), 17, QFont::Bold, true));
    o.setFontColor(QColor(1, 2, 3));
    o.setPowerRaise(0.25);
    KwPen pen(QColor(200, 10, 20));
    pen.setPoints(2.5);
    o.setGeneralPen(pen);
    o.setUnitsList(QStringLiteral("m,s"));
    o.setMacroList(QStringLiteral("a%b%c"));
    o.setUsePiVariant(true);
    o.setRedTicks(true);
    o.setGreekColor(QColor(9, 8, 7));
    o.setLogicAnd(QStringLiteral("38"));
    o.setForceEquationsToStandard(false);
    o.setThickVinculum(true);
    return o;
}

QByteArray recordText(KwEOptions o, int mode)
{
    return o.toRecordText(mode).toUtf8();
}

QByteArray streamBlock(const KwEOptions &o)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << o;
    return bytes;
}

QByteArray settingsFile(const KwEOptions &o)
{
    QSettings().clear();
    o.saveSettings(group);
    QSettings s;
    s.sync();
    QFile file(s.fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TstEOptionRows : public QObject
{
    Q_OBJECT

private slots:
    void init() { QSettings().clear(); }

    void everyStoredValueStreamed()
    {
        KwTest::checkEveryFieldStreamed(KwEOptionRows::fieldTable(), KwEOptions(0), writeEOptions, readBlock);
    }

    void everySettingReadsBack()
    {
        KwTest::checkEverySettingReadBack(
            KwEOptionRows::fieldTable(), KwEOptions(0), [](const KwEOptions &o) { o.saveSettings(group); },
            [](KwEOptions &o) { o.loadSettings(group); });
    }

    // The record text holds each stored row's key once and nothing else; the settings
    // each setting's key once and nothing else.
    void eachKeyOnce()
    {
        QStringList recordKeys;
        QStringList settingsKeys;
        for (const KwEOptionRow &row : KwEOptionRows::rows()) {
            QVERIFY2(row.isStored() == row.field.inRecord, qPrintable(row.field.key));
            if (row.isStored())
                recordKeys << row.field.key;
            if (row.field.setting)
                settingsKeys << row.field.settingsKey();
        }
        for (const QStringList *keys : {&recordKeys, &settingsKeys}) {
            QSet<QString> seen;
            for (const QString &key : *keys) {
                QVERIFY2(!seen.contains(key), qPrintable(key + QStringLiteral(" is the key of two rows")));
                seen.insert(key);
            }
        }
        KwEOptions o = varied(0);
        KwRecord record(o.className());
        o.exchangeValues(record, KwRecord::WriteVerbose);
        QStringList written = record.entries().keys();
        written.sort();
        recordKeys.sort();
        QCOMPARE(written, recordKeys);

        o.saveSettings(group);
        QSettings s;
        s.beginGroup(group);
        QStringList saved = s.childKeys();
        saved.sort();
        settingsKeys.sort();
        QCOMPARE(saved, settingsKeys);
    }

    // What a newcomer's row may lack or get wrong, named by its key.
    void rowsAreWhole()
    {
        // Set by setDefaults itself rather than by a preset.
        const QStringList setByCode = {"refreshToggle", "optionSet"};
        KwTest::checkPresetsFit(KwEOptionRows::fieldTable(), KwEOptions(0));
        int lastSince = 0;
        for (const KwEOptionRow &row : KwEOptionRows::rows()) {
            const QString key = row.field.key;
            if (row.isStored()) {
                // An older block is a prefix of a newer one: a value added later goes last.
                QVERIFY2(row.since >= lastSince,
                         qPrintable(key + QStringLiteral(": added in version %1 but stored after a value of version %2")
                                              .arg(row.since)
                                              .arg(lastSince)));
                QVERIFY2(row.since >= 5 && row.since <= KwEOptions::streamVersion,
                         qPrintable(key + QStringLiteral(": added in version %1, which no block has").arg(row.since)));
                lastSince = row.since;
            }
            QVERIFY2(row.isStored() || row.field.setting || row.field.preset.isGiven() || setByCode.contains(key),
                     qPrintable(key + QStringLiteral(": no form stores it and no option set gives it a value")));
        }
    }

    // Every form of every option set, and of options away from the presets, byte for
    // byte as before the rows: the digests were taken from the options' forms then.
    void formsAsBefore_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("digest");
        const char *const digests[][4] = {
            // verbose record, compact record, stream block, settings file
            {"f8f4926cce5e3831fdbeede77318b8b09655b936", "58b8ba5abcdc2daeb0f14d4a0e0969715f6b4616",
             "ce5081fc2e6b043f988c14e0c0d9f4b19a9051e2", "0ecb9e373533b3df10eafc660550dc2026e3965c"}, // set 0
            {"3ac59011a1036e31284ffc8a98bab42f3a26a1b9", "d2ab98866179382c1f8d0096b230287d747506ae",
             "0f864e608b714f62f6364d07fb92c7f32e5b8ade", "ff93aaff20479ecd3723f3926ecbd0228cc22ac7"}, // set 1
            {"32961ca8e8fd42d04ee9163cb0b3610eadb70d43", "77894b912bfd94e27f9c52aeeb91838fcae11b4e",
             "d35664e452b6ff26c64f9acd61b6120f9a196828", "26706f26aa7e58f1151faaa46aaf84b18a424ff0"}, // set 2
            {"146514b4377189b0ff323bad2391f79473b25ddc", "c969d0260ca85a5c738743262f56822546adc622",
             "24748a7beb8e501dbea11d7292552b002b196999", "94c08792be90c0243304ca523a984c593a5f2685"}, // set 3
            {"457537a0ff99f76ead7a71c4052719b55511ac39", "2d5b85f78002b385b3424fc9f63598f77862f7a3",
             "b528ac166f9cc9dc9aa60b579ff1fcd2c7438b46", "476066fb2e0dd77fa312cdfbb53463a12e6a71f0"}, // set 4
            {"90b2755a43db414aeefb5f64ce0261e743083c1f", "ecd14e2528db691eef88a45b8f0b6713ea85d5e2",
             "39d0f0dc6d72e79ca629c7a9596c605a6707280c", "e1c392cf3687c900051a1138a6ebd04e64d86741"}, // set 5
            {"d12c6d3c365b679d0b2412851a445ad5be48ecf2", "894cc24c92e92776d834e9044eff5a5ada7a8e4e",
             "19ab8453981897f22bfa3a8c815294c8358627dc", "6ed126e1d5bf534e738fc69873f0a047c9de8915"}, // set 6
            {"21cdd4f1d875f8998e725dabb964856b3edd0667", "08388a7e34933e1420c4baf6854d745c4a88133a",
             "91dfde47d2f629c7a2bcdd5f936febac8672d18a", "1e4e614e7901401e5e5144938978207b127676d5"}, // varied
        };
        for (int set = 0; set <= 7; ++set) {
            const KwEOptions o = set < 7 ? KwEOptions(set) : varied(2);
            const QString name = set < 7 ? QStringLiteral("set %1").arg(set) : QStringLiteral("varied");
            const QByteArray forms[] = {recordText(o, KwRecord::WriteVerbose), recordText(o, KwRecord::WriteCompact),
                                        streamBlock(o), settingsFile(o)};
            const char *const formNames[] = {"verbose record", "compact record", "stream block", "settings"};
            for (int f = 0; f < 4; ++f) {
                const bool known = set < int(sizeof digests / sizeof digests[0]);
                QTest::newRow(qPrintable(name + QStringLiteral(", ") + QLatin1String(formNames[f])))
                    << forms[f] << QByteArray(known ? digests[set][f] : "");
            }
        }
    }

    void formsAsBefore()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, digest);
        const QByteArray taken = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
        if (qEnvironmentVariableIsSet("KW_PRINT_DIGESTS"))
            qInfo("%s %s", QTest::currentDataTag(), taken.constData());
        QVERIFY(!bytes.isEmpty());
        QCOMPARE(taken, digest);
    }
};

KW_TEST_MAIN(TstEOptionRows)
#include "tst_eoptionrows.moc"
