/*
 * Damages valid blocks at random and feeds them to the readers, to show that a refused block
 * leaves the options untouched. Each data row pairs a valid block with its reader; the test makes
 * 1500 damaged copies of the block and gives each one to the reader with a new copy of the default
 * plane. The random generator starts from a fixed seed in each row, so a failing round can be
 * repeated exactly.
 */
#include "kwtest.h"

#include "graph/plane/kwoptionplane5.h"
#include "tst_optionrecords_fixture.h"
#include "kwtestrawblocks.h"

#include <QtCore/QDataStream>
#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <functional>

namespace {

// The readers of one kind of block; each returns whether it accepted the block.
using Reader = std::function<bool(QDataStream &, KwOptionPlane5 &)>;

// The caller supplies the write call, so the plane, axis and grid writers can share one buffer
// setup.
QByteArray written(const std::function<void(QDataStream &)> &write)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    write(out);
    return bytes;
}

// A few bytes overwritten, a run cut out or inserted, or the end cut off.
QByteArray mutated(const QByteArray &seed, QRandomGenerator &random)
{
    QByteArray bytes = seed;
    // One to six edits, since bounded(6) gives 0 to 5. The loop ends early if a removal has
    // emptied the block, because the position below needs at least one byte.
    const int edits = 1 + int(random.bounded(6));
    for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
        const int at = int(random.bounded(bytes.size()));
        switch (random.bounded(4)) {
        case 0:
            // The new byte can equal the old one, so a copy may come out unchanged and be rightly
            // accepted.
            bytes[at] = char(random.bounded(256));
            break;
        case 1:
            bytes[at] = char(0xff);
            break;
        case 2:
            // Up to eight bytes go; QByteArray stops at the end of the data if fewer are left.
            bytes.remove(at, 1 + int(random.bounded(8)));
            break;
        default:
            bytes.insert(at, QByteArray(1 + int(random.bounded(4)), char(random.bounded(256))));
            break;
        }
    }
    // About one copy in four is also cut. The + 1 lets the length run from 0 to the full size and
    // keeps the bound above zero for an empty block.
    if (random.bounded(4) == 0)
        bytes.truncate(int(random.bounded(bytes.size() + 1)));
    return bytes;
}

}

Q_DECLARE_METATYPE(Reader)

// Damaged blocks of every stream and old raw form, made from valid ones by a seeded
// generator: no reader may crash, run away or change the options when it refuses.
class TstOptionStreamFuzz : public QObject
{
    Q_OBJECT

private slots:
    void damagedBlocks_data();
    void damagedBlocks();
};

void TstOptionStreamFuzz::damagedBlocks_data()
{
    QTest::addColumn<QByteArray>("seed");
    QTest::addColumn<Reader>("reader");

    // The seeds come from a changed plane while the reader's target is a default one, so values
    // that leak out of a refused block become visible.
    KwOptionPlane5 plane = defaultPlane();
    changeEverything(plane);
    QTest::newRow("plane block") << written([&](QDataStream &s) { writeOptionPlane5(s, plane); })
                                 << Reader([](QDataStream &s, KwOptionPlane5 &p) {
                                        return readOptionPlane5(s, p);
                                    });
    QTest::newRow("axis block") << written([&](QDataStream &s) { writeOptionAxis5(s, plane.yOpt()); })
                                << Reader([](QDataStream &s, KwOptionPlane5 &p) {
                                       // The reader gets only one axis of the plane, but the test
                                       // compares the text of the whole plane afterwards.
                                       return readOptionAxis5(s, p.yOpt());
                                   });
    QTest::newRow("grid block") << written([&](QDataStream &s) { writeOptionPlaneGrid1(s, plane.grid()); })
                                << Reader([](QDataStream &s, KwOptionPlane5 &p) {
                                       return readOptionPlaneGrid1(s, p.grid());
                                   });
    QTest::newRow("old plane block") << plane4Block(QStringLiteral("/KwOptionPlane4/")).bytes
                                     << Reader([](QDataStream &s, KwOptionPlane5 &p) {
                                            return p.readOptionPlane4(s);
                                        });
    QTest::newRow("old axes block") << axes2Block(2, false, QStringLiteral("/KwOptionAxes2/")).bytes
                                    << Reader([](QDataStream &s, KwOptionPlane5 &p) {
                                           return p.readOptionAxes2(s);
                                       });
    QTest::newRow("old statistics axes block")
            << axes2Block(3, true, QStringLiteral("/KwOptionAxes2/")).bytes
            << Reader([](QDataStream &s, KwOptionPlane5 &p) { return p.readOptionAxes2Stat(s); });
}

void TstOptionStreamFuzz::damagedBlocks()
{
    QFETCH(QByteArray, seed);
    QFETCH(Reader, reader);
    constexpr int rounds = 1500;
    // The same start for each row keeps the rows independent of each other, so running one alone
    // gives the same rounds.
    QRandomGenerator random(20261215);
    KwOptionPlane5 original = defaultPlane();
    const QString before = original.toRecordText(0);
    int accepted = 0;
    for (int round = 0; round < rounds; ++round) {
        const QByteArray bytes = mutated(seed, random);
        KwOptionPlane5 plane = original;
        QDataStream in(bytes);
        if (reader(in, plane)) {
            // An accepted block may change the plane, as damage inside a number can still give a
            // readable value. Such rounds are counted and not compared.
            ++accepted;
            continue;
        }
        if (plane.toRecordText(0) != before)
            QFAIL(qPrintable(QStringLiteral("a refused block changed the options in round %1").arg(round)));
    }
    // The unchanged block is still read, so the rounds did reach the readers' far parts.
    KwOptionPlane5 plane = original;
    QDataStream in(seed);
    QVERIFY(reader(in, plane));
    // The count is printed for information only; no particular share of accepted blocks is
    // required.
    qInfo("%d of %d damaged blocks were accepted", accepted, rounds);
}

KW_TEST_MAIN(TstOptionStreamFuzz)
#include "tst_optionstreamfuzz.moc"
