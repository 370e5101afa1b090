// Runs the style-record readers of the bearing and the dimension marker (current
// stream, the old raw layouts, keyed record text) over every cut and seeded mutations of
// well-formed records, and over seeded random bytes. A reader may refuse or read
// nonsense values; it must not crash, hang or read past its stream, and what it took
// from record text must write and read back unchanged. The mark, angle and Venn records
// refuse a font whose family count runs past the data.
#include "kwtest.h"
#include "kwteststreams.h"

#include "figures/angles/kweditdataangle.h"
#include "figures/diagrams/kweditdatavenn.h"
#include "figures/marks/kweditdatabearing.h"
#include "figures/marks/kweditdatadimension.h"

#include "foundation/record/kwfileversion.h"

#include <QtCore/QBuffer>
#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace {

using Maker = std::function<std::unique_ptr<KwEditData>()>;

std::unique_ptr<KwEditData> fullBearing()
{
    auto record = std::make_unique<KwEditDataBearing>();
    record->setArrowSize(17);
    record->setShowCross(false);
    record->setBearingStyle(2);
    return record;
}

std::unique_ptr<KwEditData> fullDimension()
{
    auto record = std::make_unique<KwEditDataDimension>();
    record->setInfo(QStringLiteral("x^2 label"));
    record->setEquationMode(1);
    record->setArrowSize(12);
    return record;
}

const Maker makers[] = {
    [] { return std::unique_ptr<KwEditData>(std::make_unique<KwEditDataBearing>()); },
    [] { return std::unique_ptr<KwEditData>(std::make_unique<KwEditDataDimension>()); },
};

void readAt(int kind, const QByteArray &bytes, int generation)
{
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(generation);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(12);
    std::unique_ptr<KwEditData> record = makers[kind]();
    record->read(stream, fileVersion);
    QVERIFY(buffer.pos() <= bytes.size());
}

} // namespace

class TestMarksFuzz : public QObject
{
    Q_OBJECT

private slots:
    void streams();
    void recordTexts();
    void damagedFontFamilyCount_data();
    void damagedFontFamilyCount();
};

void TestMarksFuzz::streams()
{
    QRandomGenerator random(20261215);
    const std::unique_ptr<KwEditData> fixtures[] = {fullBearing(), fullDimension()};
    for (int kind = 0; kind < 2; ++kind) {
        const QByteArray bytes =
            KwTest::streamBytes([&](QDataStream &s) { fixtures[kind]->write(s); });
        for (int cut = 0; cut <= bytes.size(); ++cut) {
            for (int generation : {7, 4, 3})
                readAt(kind, bytes.left(cut), generation);
        }
        for (int round = 0; round < 1500; ++round) {
            const int generation = round % 3 == 0 ? 7 : (round % 3 == 1 ? 4 : 3);
            readAt(kind, KwTest::mutateBytes(bytes, random), generation);
        }
        for (int round = 0; round < 300; ++round) {
            QByteArray noise(int(random.bounded(200)), '\0');
            for (char &c : noise)
                c = char(random.bounded(256));
            readAt(kind, noise, 7 - int(random.bounded(2)) * 3);
        }
    }
}

void TestMarksFuzz::recordTexts()
{
    QRandomGenerator random(1215);
    const std::unique_ptr<KwEditData> fixtures[] = {fullBearing(), fullDimension()};
    for (int kind = 0; kind < 2; ++kind) {
        const QString whole = fixtures[kind]->toRecordText(0);
        // The whole text gives every value of the fixture back.
        std::unique_ptr<KwEditData> clean = makers[kind]();
        clean->fromRecordText(whole);
        QCOMPARE(clean->toRecordText(0), whole);
        const QByteArray text = whole.toUtf8();
        for (int round = 0; round < 800; ++round) {
            std::unique_ptr<KwEditData> record = makers[kind]();
            record->fromRecordText(QString::fromUtf8(KwTest::mutateBytes(text, random)));
            // Whatever was taken from damaged text is a record whose own text reads back
            // to the same values.
            const QString read = record->toRecordText(0);
            std::unique_ptr<KwEditData> again = makers[kind]();
            again->fromRecordText(read);
            QCOMPARE(again->toRecordText(0), read);
        }
    }
}

void TestMarksFuzz::damagedFontFamilyCount_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("bearing") << 0;
    QTest::newRow("angle mark") << 1;
    QTest::newRow("three-set Venn diagram") << 2;
}

// Qt's own reader reserves room for the family list by its count before reading it: a
// count of 2^30 would ask for gigabytes. The checked reader refuses the record instead.
void TestMarksFuzz::damagedFontFamilyCount()
{
    QFETCH(int, kind);
    const auto make = [kind]() -> std::unique_ptr<KwEditData> {
        if (kind == 0)
            return std::make_unique<KwEditDataBearing>();
        if (kind == 1)
            return std::make_unique<KwEditDataAngle>();
        return std::make_unique<KwEditDataVenn3>();
    };
    const QFont font(QStringLiteral("DejaVu Sans"), 17);
    std::unique_ptr<KwEditData> source = make();
    source->setFont(font);
    const int version = QDataStream::Qt_5_15;
    QByteArray bytes = KwTest::streamBytes([&](QDataStream &s) { source->write(s); }, version);
    const QByteArray fontBytes = KwTest::streamBytes([&](QDataStream &s) { s << font; }, version);
    const int at = bytes.indexOf(fontBytes);
    QVERIFY(at > 0);
    const auto readBack = [&](const QByteArray &data, KwEditData &record) {
        QDataStream in(data);
        in.setVersion(version);
        return record.read(in, KwFileVersion());
    };
    std::unique_ptr<KwEditData> intact = make();
    QVERIFY(readBack(bytes, *intact));
    QCOMPARE(intact->font().pointSize(), 17);

    // The family list's count closes the font's bytes (big-endian).
    const int count = at + fontBytes.size() - 4;
    bytes[count] = char(0x40);
    std::unique_ptr<KwEditData> damaged = make();
    const QFont before = damaged->font();
    QVERIFY(!readBack(bytes, *damaged));
    QCOMPARE(damaged->font(), before);
}

KW_TEST_MAIN(TestMarksFuzz)
#include "tst_marksfuzz.moc"
