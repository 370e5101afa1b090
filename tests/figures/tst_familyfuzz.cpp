// Runs the style-record readers of the line and rectangle families (current stream, the
// two old raw layouts, keyed record text) over every cut and seeded mutations of
// well-formed records, and over seeded random bytes. A reader may refuse or read
// nonsense values; it must not crash, hang or read past its stream.
#include "kwtest.h"
#include "kwteststreams.h"

#include "figures/lines/kweditdataline.h"
#include "figures/lines/kweditdatarect.h"
#include "figures/lines/kwfigline.h"

#include "foundation/record/kwfileversion.h"

#include <QtCore/QBuffer>
#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace {

using Maker = std::function<std::unique_ptr<KwEditData>()>;

// Sets fields to values of its own, so that cuts and mutations start from a record with content,
// text included.
std::unique_ptr<KwEditData> fullLine()
{
    auto record = std::make_unique<KwEditDataLine>();
    record->setStart(3);
    record->setStop(2);
    record->setMid(7);
    record->setInfo(QStringLiteral("label x^2"));
    record->setShowMeasurement(true);
    return record;
}

std::unique_ptr<KwEditData> fullRect()
{
    auto record = std::make_unique<KwEditDataRect>();
    record->setEdgeStyle(1, KwEdgeStyle{4, 6, true});
    record->setShowGrid(true);
    return record;
}

std::unique_ptr<KwEditData> fullRound()
{
    auto record = std::make_unique<KwEditDataRoundRect>();
    record->setRadius(321);
    return record;
}

// Indexed by kind in the same order as the fixtures arrays of both tests: line, rectangle, round
// rectangle. A new kind needs its place in all three and a higher loop bound.
const Maker makers[] = {
    [] { return std::unique_ptr<KwEditData>(std::make_unique<KwEditDataLine>()); },
    [] { return std::unique_ptr<KwEditData>(std::make_unique<KwEditDataRect>()); },
    [] { return std::unique_ptr<KwEditData>(std::make_unique<KwEditDataRoundRect>()); },
};

// Each call reads into a fresh record, so nothing left by one damaged input reaches the next.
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

class TestFamilyFuzz : public QObject
{
    Q_OBJECT

private slots:
    void streams();
    void recordTexts();
};

void TestFamilyFuzz::streams()
{
    // One generator runs through all three kinds, so changing the number of draws for one kind
    // changes the inputs of those after it.
    QRandomGenerator random(20261215);
    const std::unique_ptr<KwEditData> fixtures[] = {fullLine(), fullRect(), fullRound()};
    for (int kind = 0; kind < 3; ++kind) {
        const QByteArray bytes =
            KwTest::streamBytes([&](QDataStream &s) { fixtures[kind]->write(s); });
        // Goes byte by byte from the empty record to the whole one, and reads each cut as all
        // three generations.
        for (int cut = 0; cut <= bytes.size(); ++cut) {
            for (int generation : {7, 4, 3})
                readAt(kind, bytes.left(cut), generation);
        }
        for (int round = 0; round < 1500; ++round) {
            // Rounds 0, 1, 2 read as generations 7, 4, 3 and then repeat, which gives each 500 of
            // the 1500 rounds.
            const int generation = round % 3 == 0 ? 7 : (round % 3 == 1 ? 4 : 3);
            readAt(kind, KwTest::mutateBytes(bytes, random), generation);
        }
        for (int round = 0; round < 300; ++round) {
            // The upper bound is exclusive: lengths run from 0 to 199, so empty input can occur.
            QByteArray noise(int(random.bounded(200)), '\0');
            for (char &c : noise)
                c = char(random.bounded(256));
            // The draw is 0 or 1, giving generation 7 or 4; noise is not read as generation 3.
            readAt(kind, noise, 7 - int(random.bounded(2)) * 3);
        }
    }
}

void TestFamilyFuzz::recordTexts()
{
    QRandomGenerator random(1215);
    const std::unique_ptr<KwEditData> fixtures[] = {fullLine(), fullRect(), fullRound()};
    for (int kind = 0; kind < 3; ++kind) {
        const QByteArray text = fixtures[kind]->toRecordText(0).toUtf8();
        for (int round = 0; round < 800; ++round) {
            std::unique_ptr<KwEditData> record = makers[kind]();
            // Mutation can break the UTF-8; fromUtf8 replaces invalid sequences, so the parser
            // still gets a proper string. The result is not checked: returning is enough.
            record->fromRecordText(QString::fromUtf8(KwTest::mutateBytes(text, random)));
        }
    }
    // Numbers far out of range in the keyed texts of a line are taken as they come.
    KwFigLine line;
    line.editStyle()->fromRecordText(
        QStringLiteral("<|arrows=1e300,-5,nan,999999999999,,x,|><|info=\t\t\t\t\t\t\t|>"));
    // Tests for null, not empty, so an empty text would also pass.
    QVERIFY(!line.variableValue(QStringLiteral("$length")).isNull());
}

KW_TEST_MAIN(TestFamilyFuzz)
#include "tst_familyfuzz.moc"
