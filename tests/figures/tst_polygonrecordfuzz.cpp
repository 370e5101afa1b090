/*
 * Feeds damaged style records to the polygon and curve readers and checks the limits they must
 * keep. Each record type is first written whole to give a seed. The loop then spoils a copy of a
 * seed or makes up random bytes, picks a reader and a file generation at random, and tests the
 * record's counts afterwards.
 */
#include "figures/curves/kweditdatasmoothline.h"
#include "figures/polygons/kweditdataregpoly.h"
#include "figures/polygons/kwfigquadrilateral.h"

#include "foundation/record/kwfileversion.h"

#include "kwtest.h"

#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

// Seeded fuzz of the polygon and curve style-record readers: random and mutated stream
// bytes of every file generation must be refused or read within bounds, never crash or
// drive a loop by an absurd count.
class TstPolygonRecordFuzz : public QObject
{
    Q_OBJECT

private slots:
    void readersSurviveDamagedBytes();
};

namespace {

QByteArray validRecord(KwEditData &record)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    record.write(out);
    return bytes;
}

} // namespace

void TstPolygonRecordFuzz::readersSurviveDamagedBytes()
{
    using Maker = std::function<std::unique_ptr<KwEditData>()>;
    const QVector<Maker> makers = {
        [] { return std::make_unique<KwEditDataPolygon>(); },
        [] { return std::make_unique<KwEditDataRegPoly>(); },
        [] { return std::make_unique<KwEditDataFixedEdges>(4); },
        [] { return std::make_unique<KwEditDataFixedEdges>(3); },
        [] { return std::make_unique<KwEditDataSmoothLine>(); },
        [] {
            auto curve = std::make_unique<KwEditDataSmoothLine>();
            curve->setOldLayout(1);
            return curve;
        },
    };
    QVector<QByteArray> seeds;
    for (const Maker &make : makers) {
        auto record = make();
        if (auto *polygon = dynamic_cast<KwEditDataPolygon *>(record.get()))
            polygon->resizeEdges(6);
        seeds.append(validRecord(*record));
    }

    // A fixed seed gives the same bytes on each run, so a failing round can be repeated.
    QRandomGenerator random(20261215);
    int reads = 0;
    for (int round = 0; round < 4000; ++round) {
        QByteArray bytes = seeds.at(round % seeds.size());
        const int kind = round % 3;
        if (kind == 0) {
            // One to seven bytes are overwritten, since the upper bound is excluded. An empty
            // array has no index to write to, hence the second condition.
            for (int flips = random.bounded(1, 8); flips > 0 && !bytes.isEmpty(); --flips)
                bytes[random.bounded(bytes.size())] = char(random.bounded(256));
        } else if (kind == 1) {
            // The new length runs from 0 to the full size, so a whole record can also come
            // through.
            bytes.truncate(random.bounded(bytes.size() + 1));
        } else {
            bytes = QByteArray(random.bounded(0, 200), Qt::Uninitialized);
            for (char &c : bytes)
                c = char(random.bounded(256));
        }
        const int generations[] = {7, 4, 3};
        KwFileVersion fileVersion = KwFileVersion::ofGeneration(generations[random.bounded(3)]);
        // The reader is drawn apart from the seed, so a record may also meet bytes written by
        // another type.
        auto record = makers.at(random.bounded(makers.size()))();
        QDataStream in(bytes);
        if (fileVersion.generation < 5)
            in.setByteOrder(QDataStream::LittleEndian);
        if (record->read(in, fileVersion))
            ++reads;
        // The limits are checked after a refused read too, as the record may be half filled by
        // then.
        if (auto *polygon = dynamic_cast<KwEditDataPolygon *>(record.get()))
            QVERIFY(polygon->edges().size() <= KwEditDataPolygon::maximumEdges);
        if (auto *regular = dynamic_cast<KwEditDataRegPoly *>(record.get()))
            QVERIFY(regular->sides() >= 3 && regular->sides() <= 1000);
    }
    // If the readers refused everything, the checks above would prove little.
    QVERIFY(reads > 0);
}

KW_TEST_MAIN(TstPolygonRecordFuzz)
#include "tst_polygonrecordfuzz.moc"
