/*
 * Checks that figure lists, control points, parameters, dependencies, font descriptions, line
 * styles and edge styles survive being stored and loaded. The input is either written by the
 * objects themselves through KwTest::streamBytes or assembled field by field with RawBytes, and
 * readBack() then feeds it to a reader under a chosen file generation. Generations 7 and 5 take
 * the current list layout, while 4 and 3 take older ones. Keyed-text tests go through
 * toRecordText() and fromRecordText() instead. Figures come from one shared factory, which relies
 * on the registrations made in initTestCase().
 */
#include "kwtest.h"
#include "kwtestfigure.h"
#include "tst_figurestreams_bytes.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwcontrolpointarray.h"
#include "figures/framework/kwedgestyle.h"
#include "figures/framework/kweditdata.h"
#include "figures/framework/kwfigurevector.h"
#include "figures/gad/gaddependency.h"
#include "figurestext/kwtextfigures.h"

#include "foundation/record/kwfileversion.h"

#include <QtCore/QBuffer>
#include <QtCore/QLoggingCategory>
#include <QtTest/QtTest>

#include <limits>

#include "kwteststreams.h"

namespace {

// Reads the bytes at a reader generation; returns the reader's answer and how many
// bytes it took.
bool readBack(const QByteArray &bytes, int generation,
              const std::function<bool(QDataStream &, const KwFileVersion &)> &read, qint64 *consumed = nullptr)
{
    // The generation is the caller's claim about the bytes, not something found in them. Passing
    // current bytes with generation 3 is how the tests provoke a refusal.
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(generation);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    // Qt types such as QPen, QBrush and QColor are encoded differently from one stream version to
    // another. The bytes must have been written with a matching format, or the fields after the
    // first such value would be read from the wrong place.
    stream.setVersion(12);
    const bool ok = read(stream, fileVersion);
    // The position is reported after a failed read as well, which lets a test check that a
    // refusing reader took nothing. QDataStream does not read ahead, so the buffer position is
    // exactly what the reader used.
    if (consumed)
        *consumed = buffer.pos();
    return ok;
}

// The cast is unchecked: the figure must really be a KwTestFigure, which holds for the families
// registered in initTestCase().
KwTestFigure *testFigure(KwFigure *figure)
{
    return static_cast<KwTestFigure *>(figure);
}

// A style record that keeps a font of its own, as the text families' records do.
class FontRecord : public KwEditData
{
public:
    // Font changes made by the base class, such as applyFontDescription() and scaleFont(), reach
    // m_font through this override, where fontDescription() inspects the result.
    void setFont(const QFont &f) override { m_font = f; }
    QFont font() const override { return m_font; }
    // The two limit rows of fontDescription() expect 10 points, the same as this starting size, so
    // changing one means checking the other.
    QFont m_font = QFont(QStringLiteral("Sans"), 10);
};

} // namespace

// Qt Test runs the private slots in the order they are declared, and calls a slot ending in _data
// first to fill the table for the slot of the same name. A test with a table runs once per row,
// with fresh local objects each time but the same m_factory.
class TestFigureStreams : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void currentListRoundTrip();
    void emptyList();
    void currentReaderRefusesOlderGenerations();
    void foreignTagLoadsNothing();
    void listReadFailures_data();
    void listReadFailures();
    void version4List();
    void version3ListWithCountTrick();
    void keyedList();
    void keyedListWithDisagreeingCounts();

    void controlPointStreams();
    void controlPointKeyedForm();
    void attachedPoints_data();
    void attachedPoints();
    void markerColours_data();
    void markerColours();
    void parameterGenerations();
    void dependencyCommaForm_data();
    void dependencyCommaForm();

    void styleRecordKeyedForm();
    void styleRecordStream();
    void styleRecordOlderForms_data();
    void styleRecordOlderForms();
    void styleRecordOfUnsupportedVersionFails();
    void styleRecordWithoutMarker();
    void legacyStyleCodes_data();
    void legacyStyleCodes();
    void newRecordBeforeCurrentStyle();
    void fontDescription_data();
    void fontDescription();
    void edgeStyles();

private:
    // A list needs a factory to create the figures it reads. Lists that are just written, or whose
    // read is refused at the start, are used here without one.
    GADFactory m_factory;
};

// Qt Test calls this once before the other slots. Without the filter rule the debug lines could
// stay silent, and a test that announces a line with ignoreMessage() fails when that line never
// arrives.
void TestFigureStreams::initTestCase()
{
    // Some readers are checked by the debug lines they write.
    QLoggingCategory::setFilterRules(QStringLiteral("kw.figures.debug=true"));
    // The text box's kinds (the text layer's), made by the stand-in as the others.
    registerTextFigures();
    // The lists' figures must be built as KwTestFigure, because testFigure() casts to it in order
    // to read geometryUpdates.
    KwTestFigure::registerFamily({QStringLiteral("KwFigLine"), QStringLiteral("KwFigRectangle"),
                                  QStringLiteral("KwFigCircleCR"), QStringLiteral("KwFigText")});
}

// Writes three figures, checks the outer frame of the block, reads it back under two generations
// and finally compares a second writing with the first.
void TestFigureStreams::currentListRoundTrip()
{
    KwFigureVector list;
    list.setFactory(&m_factory);
    // The third type is chosen because it does not come back as itself: a figure created as 25 is
    // expected to read back as 23, while 13 and 8 stay as they are.
    const int types[] = {13, 8, 25};
    for (int i = 0; i < 3; ++i) {
        KwFigure *figure = m_factory.createFigure(types[i], false, 0);
        // The values depend on i so that swapped or shifted records show up. For i = 2 the points
        // are (200, 200) and (300, 402), the pen is (20, 20, 30), the thickness is "3pt" and the
        // lock is off.
        figure->setControlPointPosition(0, KwVector(100 * i, 200));
        figure->setControlPointPosition(1, KwVector(300, 400 + i));
        figure->editStyle()->setPenColor(QColor(10 * i, 20, 30));
        figure->editStyle()->setLineThickness(QStringLiteral("%1pt").arg(i + 1));
        figure->editStyle()->setLocked(i == 1);
        list.append(figure);
    }
    const QByteArray bytes = KwTest::streamBytes([&](QDataStream &s) { QVERIFY(list.write(s)); });

    // The block's frame, byte for byte: tag, version 1, count, the first type.
    const QByteArray head = KwTest::streamBytes([](QDataStream &s) {
        // The field widths matter as much as the values: the version takes one byte, the count and
        // the type four each. The older layout in version4List() uses two bytes for the version.
        s << QStringLiteral("KwFigureVector") << qint8(1) << qint32(3) << qint32(13);
    });
    QVERIFY(bytes.startsWith(head));
    QVERIFY(bytes.endsWith(KwTest::streamBytes([](QDataStream &s) { s << QStringLiteral("/KwFigureVector/"); })));

    KwFigureVector back;
    back.setFactory(&m_factory);
    qint64 consumed = 0;
    QVERIFY(readBack(bytes, 7, [&](QDataStream &s, const KwFileVersion &fileVersion) { return back.read(s, fileVersion); }, &consumed));
    // Reading has to go through the closing tag too. Stopping after the last figure would leave
    // whatever follows the list misaligned.
    QCOMPARE(consumed, qint64(bytes.size()));
    QCOMPARE(back.size(), 3);
    for (int i = 0; i < 3; ++i) {
        KwFigure *figure = back.at(i);
        // Reading must create new figures. Getting the same pointer back would mean two lists
        // sharing one object.
        QVERIFY(figure != list.at(i));
        QCOMPARE(figure->type(), i == 2 ? 23 : types[i]);
        // A loaded figure has to be marked for an update, so that what is derived from its points
        // gets worked out again.
        QVERIFY(figure->needsUpdate());
        QCOMPARE(figure->controlPointCount(), 2u);
        QCOMPARE(figure->controlPoints().position(1).y, 400.0 + i);
        QCOMPARE(figure->editData()->pen().color(), QColor(10 * i, 20, 30));
        QCOMPARE(figure->editData()->lineThickness(), QStringLiteral("%1pt").arg(i + 1));
        QCOMPARE(figure->editData()->isLocked(), i == 1);
        QCOMPARE(figure->uniqueId(), list.at(i)->uniqueId());
    }
    // A gallery (generation 5) reads the same layout, and writing again gives the bytes.
    KwFigureVector gallery;
    // Comparing the rewritten bytes also covers stored fields that are not compared one by one
    // above.
    gallery.setFactory(&m_factory);
    QVERIFY(readBack(bytes, 5, [&](QDataStream &s, const KwFileVersion &fileVersion) { return gallery.read(s, fileVersion); }));
    QCOMPARE(KwTest::streamBytes([&](QDataStream &s) { gallery.write(s); }), bytes);
}

// With no figures the block is still complete: tag, version, a count of 0 and the closing tag.
// Writing it needs no factory.
void TestFigureStreams::emptyList()
{
    KwFigureVector list;
    const QByteArray bytes = KwTest::streamBytes([&](QDataStream &s) { list.write(s); });
    QCOMPARE(bytes, KwTest::streamBytes([](QDataStream &s) {
                 s << QStringLiteral("KwFigureVector") << qint8(1) << qint32(0)
                   << QStringLiteral("/KwFigureVector/");
             }));
    KwFigureVector back;
    back.setFactory(&m_factory);
    QVERIFY(readBack(bytes, 7, [&](QDataStream &s, const KwFileVersion &fileVersion) { return back.read(s, fileVersion); }));
    QCOMPARE(back.size(), 0);
}

// The generation decides here, not the content: the bytes are a valid current list, yet they are
// refused when the file claims to be of generation 4 or 3.
void TestFigureStreams::currentReaderRefusesOlderGenerations()
{
    KwFigureVector list;
    const QByteArray bytes = KwTest::streamBytes([&](QDataStream &s) { list.write(s); });
    for (int generation : {4, 3}) {
        // Starting at -1 tells "the reader took nothing" apart from "the position was never
        // reported". The reader has to refuse before touching the stream, since the next reader
        // starts from the same position.
        qint64 consumed = -1;
        QVERIFY(!readBack(bytes, generation, [&](QDataStream &s, const KwFileVersion &fileVersion) { return list.read(s, fileVersion); }, &consumed));
        QCOMPARE(consumed, 0);
    }
    // And the older readers refuse a current file.
    QVERIFY(!readBack(bytes, 7, [&](QDataStream &s, const KwFileVersion &fileVersion) { return list.readVersion4(s, fileVersion) || list.readVersion3(s, fileVersion); }));
}

// A block with another tag, or with list version 0, counts as a successful read of nothing: the
// answer is true and the list stays as it was. Damage after a valid tag and version is a failure
// instead, as listReadFailures() shows.
void TestFigureStreams::foreignTagLoadsNothing()
{
    KwFigureVector list;
    list.setFactory(&m_factory);
    KwFigure *kept = m_factory.createFigure(1, false, 0);
    list.append(kept);
    for (const QByteArray &bytes :
         {KwTest::streamBytes([](QDataStream &s) { s << QStringLiteral("KwSomethingElse") << qint8(1); }),
          KwTest::streamBytes([](QDataStream &s) { s << QStringLiteral("KwFigureVector") << qint8(0); })}) {
        QVERIFY(readBack(bytes, 7, [&](QDataStream &s, const KwFileVersion &fileVersion) { return list.read(s, fileVersion); }));
        QCOMPARE(list.size(), 1);
        // Comparing the pointer, not just the size, rules out that the figure was replaced by an
        // equal new one.
        QCOMPARE(list.at(0), kept);
    }
}

// Each row starts with a valid tag and version, so the refusal must come from the count or from
// what follows it.
void TestFigureStreams::listReadFailures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Builds the frame up to the count. The count is free to disagree with the data behind it,
    // which is what several rows need.
    const auto head = [](qint32 count) {
        return KwTest::streamBytes([count](QDataStream &s) {
            s << QStringLiteral("KwFigureVector") << qint8(1) << qint32(count);
        });
    };
    KwTestFigure line;
    line.setType(1);
    // The figure's own record does not include its type number. The list writes that in front, so
    // rows that want a readable type add it themselves.
    const QByteArray lineRecord = KwTest::streamBytes([&](QDataStream &s) { line.write(s); });
    QTest::newRow("type the factory rejects")
        << head(2) + KwTest::streamBytes([](QDataStream &s) { s << qint32(64) << quint8(0); }) + lineRecord;
    QTest::newRow("type of no family")
        << head(1) + KwTest::streamBytes([](QDataStream &s) { s << qint32(40) << quint8(0); });
    // A reader that reserved room for the claimed billion figures before looking at the data could
    // exhaust memory, so the count must be held against what is there.
    QTest::newRow("count beyond the bytes") << head(1000000000) + lineRecord;
    QTest::newRow("negative count") << head(-5);
    // The type is valid and the record starts properly, then ends after 20 bytes, so the failure
    // arises inside a figure that has already been created.
    QTest::newRow("record cut short")
        << head(1) + KwTest::streamBytes([](QDataStream &s) { s << qint32(1); }) + lineRecord.left(20);
}

// The list holds one figure beforehand, so a reader that clears the list first, or appends figures
// before the whole block has been read, is caught.
void TestFigureStreams::listReadFailures()
{
    QFETCH(QByteArray, bytes);
    KwFigureVector list;
    list.setFactory(&m_factory);
    KwFigure *kept = m_factory.createFigure(1, false, 0);
    list.append(kept);
    QVERIFY(!readBack(bytes, 7, [&](QDataStream &s, const KwFileVersion &fileVersion) { return list.read(s, fileVersion); }));
    // Nothing already in the list is lost.
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0), kept);
}

void TestFigureStreams::version4List()
{
    RawBytes raw;
    // In this layout the list version takes two bytes. A count of 2 follows, and each figure then
    // brings its stored type code, a record version and, if that is not 0, its data.
    raw.text(QStringLiteral("KwFigureVector")).i16(1).i32(2);
    // A line: two points, one attached (coordinates outside the page are kept).
    raw.i32(32702).i16(1).i32(2).i32(2).point(-5, 40000).point(300, 400, 8).f64(0.0);
    // The 999 stands where version 3 keeps the type code. Here the type comes from the code in
    // front of the record, so the figure must still turn out as type 1. The 0 after it is the
    // group count and 17 is the unique id.
    raw.i32(0).i32(999).u8(0).i32(17).style(false);
    // A rectangle whose record version is 0: nothing more is stored for it.
    raw.i32(32705).i16(0);
    // The text of the closing tag is not compared, but it must be consumed: the size check below
    // fails if it is left in the stream.
    raw.text(QStringLiteral("/whatever/"));

    KwFigureVector list;
    list.setFactory(&m_factory);
    qint64 consumed = 0;
    // These debug lines are required, not merely tolerated: the test fails if either of the two
    // does not appear.
    QTest::ignoreMessage(QtDebugMsg, "KwDTOOL_Line");
    QTest::ignoreMessage(QtDebugMsg, "KwDTOOL_Rectangle");
    QVERIFY(readBack(raw.bytes(), 4, [&](QDataStream &s, const KwFileVersion &fileVersion) { return list.readVersion4(s, fileVersion); }, &consumed));
    QCOMPARE(consumed, qint64(raw.bytes().size()));
    QCOMPARE(list.size(), 2);
    KwFigure *line = list.at(0);
    // Stored codes are translated, not shifted by a fixed amount: 32702 becomes 1, 32705 becomes
    // 13 and, in the version 3 test, 32733 becomes 8.
    QCOMPARE(line->type(), 1);
    QCOMPARE(line->controlPointCount(), 2u);
    QCOMPARE(line->uniqueId(), 17u);
    QCOMPARE(line->controlPoints().position(0).x, -5.0);
    QCOMPARE(line->controlPoints().position(0).y, 40000.0);
    // The point written with level 8 carries further dependency fields that RawBytes fills in
    // itself. The numbers expected here must follow that helper if it changes.
    const GADDependency &d = line->controlPoints().at(1).dependency();
    QCOMPARE(d.level(), 8);
    QCOMPARE(d.parentID1(), 5);
    QCOMPARE(d.childID(), 9);
    QCOMPARE(d.parameter().d1(), 0.25);
    QCOMPARE(d.parameter().ref(), 2);
    QCOMPARE(d.parameter().parameterstring(), QStringLiteral("p"));
    QVERIFY(line->controlPoints().at(0).dependency().isFree());
    const KwEditData *style = line->editData();
    QCOMPARE(style->pen().color(), QColor(255, 0, 0));
    QCOMPARE(style->pen().style(), Qt::DashLine);
    // The alpha of 200 must survive in version 4. The version 3 test expects the same blue to be
    // opaque.
    QCOMPARE(style->brush().color(), QColor(0, 0, 255, 200));
    QCOMPARE(style->brush().style(), Qt::SolidPattern);
    QCOMPARE(style->lineThickness(), QStringLiteral("2pt"));
    QVERIFY(style->isLocked());
    QVERIFY(line->needsUpdate());
    // The older readers must also work out the geometry while loading. The counter exists in the
    // test figure, hence the cast.
    QVERIFY(testFigure(line)->geometryUpdates > 0);
    // Record version 0 leaves the figure without stored data, but it still takes its place in the
    // list with its type.
    QCOMPARE(list.at(1)->type(), 13);

    // A wrong tag or version refuses, so that the page can try the next reader.
    RawBytes wrongTag;
    wrongTag.text(QStringLiteral("KwOther")).i16(1).i32(0);
    QVERIFY(!readBack(wrongTag.bytes(), 4, [&](QDataStream &s, const KwFileVersion &fileVersion) { return list.readVersion4(s, fileVersion); }));
    RawBytes oldVersion;
    oldVersion.text(QStringLiteral("KwFigureVector")).i16(0).i32(0);
    QVERIFY(!readBack(oldVersion.bytes(), 4, [&](QDataStream &s, const KwFileVersion &fileVersion) { return list.readVersion4(s, fileVersion); }));
    // Neither refusal may disturb the two figures loaded earlier.
    QCOMPARE(list.size(), 2);
}

// In this layout an element carries a class tag, and the class name is stored with the first
// element alone. The count takes 16 bits, so a 32-bit read also swallows the first element's tag
// and the reader has to separate the two again.
void TestFigureStreams::version3ListWithCountTrick()
{
    RawBytes raw;
    // Count 2 and the first element's 0xFFFF tag, read together as one int32.
    raw.u16(2).u16(0xFFFF).u16(1).u16(9).raw("CKwFigure");
    // The class name before this is preceded by its length, 9 for "CKwFigure". The figure's own
    // data starts here, with two points and no type code in front.
    raw.u16(1).u8(2).i32(2).point(10, 20).point(30, 40).f64(0.0);
    // The type code 32705 sits inside the record and gives type 13, followed by group count 1 and
    // id 3. Style codes 12 and 0 are those that legacyStyleCodes() maps to no pen and no brush.
    raw.i32(0).i32(32705).u8(1).i32(3).style(true, 12, 0);
    // The second element refers to the class introduced by the first.
    raw.u16(0x8001);
    raw.u16(1).u8(2).i32(2).point(50, 60).point(70, 80).f64(0.0);
    // Code 32733 gives type 8, with group count 0 and id 4. The default style codes are used, so
    // this is the figure whose fill colour can be checked.
    raw.i32(0).i32(32733).u8(0).i32(4).style(true);

    KwFigureVector list;
    list.setFactory(&m_factory);
    qint64 consumed = 0;
    QVERIFY(readBack(raw.bytes(), 3, [&](QDataStream &s, const KwFileVersion &fileVersion) { return list.readVersion3(s, fileVersion); }, &consumed));
    // An exact match shows that the swallowed tag was neither skipped nor counted twice.
    QCOMPARE(consumed, qint64(raw.bytes().size()));
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0)->type(), 13);
    QCOMPARE(list.at(1)->type(), 8);
    QCOMPARE(list.at(0)->groupCount(), quint8(1));
    QCOMPARE(list.at(0)->uniqueId(), 3u);
    QCOMPARE(list.at(1)->controlPoints().position(1).x, 70.0);
    QCOMPARE(list.at(0)->editData()->pen().style(), Qt::NoPen);
    QCOMPARE(list.at(0)->editData()->brush().style(), Qt::NoBrush);
    // Version 3 reads the fill colour as red, green, blue and an unused byte.
    QCOMPARE(list.at(1)->editData()->brush().color(), QColor(0, 0, 255));
    QVERIFY(testFigure(list.at(1))->geometryUpdates > 0);

    // First two bytes 3, then 0xFFFF: three elements are expected.
    RawBytes three;
    // The data ends after an empty class name, so the promised three elements cannot be read. The
    // call must fail and leave the list at two.
    three.u16(3).u16(0xFFFF).u16(1).u16(0);
    QVERIFY(!readBack(three.bytes(), 3, [&](QDataStream &s, const KwFileVersion &fileVersion) { return list.readVersion3(s, fileVersion); }));
    QCOMPARE(list.size(), 2);
}

// Runs the keyed text in both forms: mode 0 is checked by parsing it, mode 1 by searching the raw
// text. Both must load into an equal list.
void TestFigureStreams::keyedList()
{
    KwFigureVector list;
    list.setFactory(&m_factory);
    for (int type : {13, 8, 1}) {
        KwFigure *figure = m_factory.createFigure(type, false, 0);
        // The position follows from the type, for example (13, 26) for type 13, so an entry
        // assigned to the wrong figure is noticed.
        figure->setControlPointPosition(0, KwVector(type, 2 * type));
        list.append(figure);
    }
    for (int mode : {0, 1}) {
        const QString text = list.toRecordText(mode);
        if (mode == 0) {
            KwRecord record(QStringLiteral("KwFigureVector"));
            record.parse(text, true);
            QCOMPARE(record.value(QStringLiteral("listSize")), QStringLiteral("3"));
            // The types are stored together in one comma-separated value beside the entries, in
            // list order.
            QCOMPARE(record.value(QStringLiteral("types")), QStringLiteral("13,8,1"));
            for (const char *key : {"~0", "~1", "~2"})
                QVERIFY2(record.contains(QLatin1String(key)), key);
        } else {
            // The list entries keep their long keys in the compact form.
            for (const char *key : {"<|~0=", "<|~1=", "<|~2="})
                QVERIFY2(text.contains(QLatin1String(key)), key);
        }

        KwFigureVector back;
        back.setFactory(&m_factory);
        // The reader is not told which mode produced the text and must accept both.
        back.fromRecordText(text);
        QCOMPARE(back.size(), 3);
        QCOMPARE(back.types(), (QVector<int>{13, 8, 1}));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(back.at(i)->type(), list.at(i)->type());
            QCOMPARE(back.at(i)->controlPoints().position(0).x,
                     list.at(i)->controlPoints().position(0).x);
            QVERIFY(back.at(i)->needsUpdate());
        }
    }
}

// Three figures are announced but two types are named. The record is then ignored as a whole,
// instead of loading the two that are known.
void TestFigureStreams::keyedListWithDisagreeingCounts()
{
    KwFigureVector list;
    list.setFactory(&m_factory);
    KwFigure *kept = m_factory.createFigure(1, false, 0);
    list.append(kept);
    list.fromRecordText(QStringLiteral("<|KwFigureVector=<|listSize=3|><|types=1,8|>|>"));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0), kept);
}

void TestFigureStreams::controlPointStreams()
{
    KwControlPointArray points;
    // Asking for a point beyond the end makes the array grow, so these calls build the four points
    // without setting a size first.
    points.pointAt(0) = KwVector(-5, 40000);
    points.pointAt(1) = KwVector(120, 240);
    GADDependency attached;
    attached.setLevel(KwLL_LOCKEDTOPOINT);
    attached.setParentID1(4);
    attached.editParameter().setD1(0.5);
    points.setDependency(1, attached);
    // A free point placed directly after an attached one shows whether the reader carries the
    // earlier dependency over.
    points.pointAt(2) = KwVector(1, 2);
    // One coordinate is not a number and the other is far too large. Both are expected to come
    // back as 0, without the read failing.
    points.pointAt(3) = KwVector(std::numeric_limits<double>::quiet_NaN(), 1e300);
    const QByteArray bytes = KwTest::streamBytes([&](QDataStream &s) { points.write(s); });

    KwControlPointArray back;
    // This entry point chooses the layout from the file version. Generation 7 selects the current
    // one.
    QVERIFY(readBack(bytes, 7, [&](QDataStream &s, const KwFileVersion &fileVersion) { return back.readAnyGeneration(s, fileVersion); }));
    QCOMPARE(back.size(), 4);
    // Coordinates off the page are kept (a group's members lie in thousandths of its frame
    // and may reach beyond it); one that is no number or beyond any figure is damage.
    QCOMPARE(back.position(0).x, -5.0);
    QCOMPARE(back.position(0).y, 40000.0);
    QCOMPARE(back.position(3).x, 0.0);
    QCOMPARE(back.position(3).y, 0.0);
    QCOMPARE(back.at(1).dependency().parentID1(), 4);
    // The child point was never set by hand. It has to equal the index at which the dependency was
    // put.
    QCOMPARE(back.at(1).dependency().childCP(), 1);
    QCOMPARE(back.at(1).dependency().parameter().d1(), 0.5);
    // A free point after an attached one reads back free.
    QVERIFY(back.at(2).dependency().isFree());
    QCOMPARE(back.at(2).dependency().parentID1(), -1);

    // A free point is its position, draw select and the free flag: 18 bytes.
    KwControlPoint free;
    // A parent is set although the point is free. It must not reach the stream: two coordinates of
    // 8 bytes and two single bytes make 18.
    free.dependency().setParentID1(12);
    QCOMPARE(KwTest::streamBytes([&](QDataStream &s) { free.write(s); }).size(), 18);

    // An empty array is its count and the group rectangle.
    KwControlPointArray empty;
    QCOMPARE(KwTest::streamBytes([&](QDataStream &s) { empty.write(s); }),
             KwTest::streamBytes([&](QDataStream &s) { s << qint32(0); empty.groupRectangle().writeStream(s); }));
}

// Checks the key names in the long form, then loads the compact form, so both ways of writing are
// covered.
void TestFigureStreams::controlPointKeyedForm()
{
    KwControlPointArray points;
    for (int i = 0; i < 3; ++i)
        points.pointAt(i) = KwVector(10 * i, 5);
    const QString text = points.toRecordText(0);
    KwRecord record(QStringLiteral("KwControlPointArray"));
    record.parse(text, true);
    QCOMPARE(record.value(QStringLiteral("listSize")), QStringLiteral("3"));
    QVERIFY(record.contains(QStringLiteral("~0")) && record.contains(QStringLiteral("~2")));
    QVERIFY(record.contains(QStringLiteral("m_GroupRectangle")));
    KwControlPointArray back;
    back.fromRecordText(points.toRecordText(1));
    QCOMPARE(back.size(), 3);
    // The third point was placed at 10 * 2 = 20.
    QCOMPARE(back.position(2).x, 20.0);

    // A point record without its key keeps what the previous point read.
    KwControlPointArray gap;
    // The text announces two points but describes only the first, at (7, 8). The second point is
    // expected at the same place.
    gap.fromRecordText(QStringLiteral(
        "<|KwControlPointArray=<|listSize=2|><|~0=<|~0=<|m_ControlPoint=7,8|>|>|>|>"));
    QCOMPARE(gap.size(), 2);
    QCOMPARE(gap.position(1).x, 7.0);
    QCOMPARE(gap.position(1).y, 8.0);

    // A count larger than the record holds is cut to what the record could hold.
    KwControlPointArray absurd;
    absurd.fromRecordText(QStringLiteral("<|KwControlPointArray=<|listSize=2000000000|>|>"));
    QVERIFY(absurd.size() <= 2);
}

// Levels 5 and 2 hold a point to a guide and do not count as attached to a figure. Levels 1 and 8
// do, and one such point is enough.
void TestFigureStreams::attachedPoints_data()
{
    QTest::addColumn<QList<int>>("levels");
    QTest::addColumn<bool>("attached");
    QTest::newRow("empty") << QList<int>{} << false;
    QTest::newRow("all free") << QList<int>{0, 0} << false;
    QTest::newRow("guides only") << QList<int>{5, 2, 0} << false;
    QTest::newRow("on figure") << QList<int>{0, 1} << true;
    QTest::newRow("locked to point") << QList<int>{8} << true;
}

void TestFigureStreams::attachedPoints()
{
    QFETCH(QList<int>, levels);
    QFETCH(bool, attached);
    KwControlPointArray points;
    // Taking point i makes the array grow, so the row with no levels tests an array that is really
    // empty.
    for (int i = 0; i < levels.size(); ++i)
        points.point(i).dependency().setLevel(levels.at(i));
    QCOMPARE(points.hasAttachedPoint(), attached);
}

// Levels 0 to 16 are the valid range. The rows at 17 and -1 sit just outside it and must fall back
// to blue instead of reading past a table.
void TestFigureStreams::markerColours_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("free") << 0 << QColor(0, 255, 0);
    QTest::newRow("locked") << 8 << QColor(255, 0, 0);
    QTest::newRow("common tangent") << 11 << QColor(255, 0, 0);
    QTest::newRow("on figure") << 1 << QColor(255, 200, 0);
    QTest::newRow("floating") << 16 << QColor(255, 200, 0);
    QTest::newRow("out of range") << 17 << QColor(0, 0, 255);
    QTest::newRow("negative") << -1 << QColor(0, 0, 255);
}

void TestFigureStreams::markerColours()
{
    QFETCH(int, level);
    QFETCH(QColor, colour);
    KwControlPoint point;
    point.dependency().setLevel(level);
    QCOMPARE(point.markerColor(), colour);
}

// Follows one parameter through three layouts. The current one and version 4 end with a text,
// while version 3 stops after the reference number.
void TestFigureStreams::parameterGenerations()
{
    KwParameter p(0.75);
    p.setD2(-2);
    p.setRef(3);
    p.setParameterstring(QStringLiteral("edge"));
    const QByteArray current = KwTest::streamBytes([&](QDataStream &s) { p.write(s); });
    KwParameter back;
    QVERIFY(readBack(current, 7, [&](QDataStream &s, const KwFileVersion &fileVersion) { return back.readAnyGeneration(s, fileVersion); }));
    QCOMPARE(back.d1(), 0.75);
    QCOMPARE(back.d2(), -2.0);
    QCOMPARE(back.ref(), 3);
    QCOMPARE(back.parameterstring(), QStringLiteral("edge"));

    RawBytes v4;
    v4.f64(0.5).f64(1.5).i32(7).text(QStringLiteral("t"));
    KwParameter four;
    // The version 4 reader has to write this debug line, or the test fails.
    QTest::ignoreMessage(QtDebugMsg, "ParameterString \"t\"");
    QVERIFY(readBack(v4.bytes(), 4, [&](QDataStream &s, const KwFileVersion &fileVersion) { return four.readAnyGeneration(s, fileVersion); }));
    QCOMPARE(four.d2(), 1.5);
    QCOMPARE(four.parameterstring(), QStringLiteral("t"));

    RawBytes v3;
    v3.f64(0.5).f64(1.5).i32(7);
    KwParameter three;
    qint64 consumed = 0;
    QVERIFY(readBack(v3.bytes(), 3, [&](QDataStream &s, const KwFileVersion &fileVersion) { return three.readAnyGeneration(s, fileVersion); }, &consumed));
    // Two doubles and one 32-bit number: 8 + 8 + 4 = 20 bytes. Trying to read a text as well would
    // show up here.
    QCOMPARE(consumed, 20);
    QCOMPARE(three.ref(), 7);
    QVERIFY(three.parameterstring().isEmpty());
    // Each reader refuses another generation.
    QVERIFY(!readBack(v3.bytes(), 7, [&](QDataStream &s, const KwFileVersion &fileVersion) { return three.readVersion3(s, fileVersion); }));
    QVERIFY(!readBack(current, 3, [&](QDataStream &s, const KwFileVersion &fileVersion) { return three.read(s, fileVersion); }));
}

// The complete form has 16 parts: the level first, the first parent second, d1 thirteenth and the
// parameter text last.
void TestFigureStreams::dependencyCommaForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("parent1");
    QTest::addColumn<double>("d1");
    QTest::addColumn<QString>("parameterText");
    QTest::newRow("free") << "0" << 0 << -1 << 0.0 << QString();
    QTest::newRow("full") << "8,4,-1,-1,0,0,0,9,1,2,0,1,0.25,0,3,p" << 8 << 4 << 0.25 << "p";
    // With three parts, the level 9 is taken but the 4 that follows is not, so the parent stays at
    // -1.
    QTest::newRow("too few parts set the level only") << "9,4,5" << 9 << -1 << 0.0 << QString();
    // The extra comma makes 17 parts. The sixteenth, "a", becomes the text and "b" is dropped.
    QTest::newRow("comma in the parameter text is cut")
        << "1,4,-1,-1,0,0,0,9,1,2,0,1,0.5,0,3,a,b" << 1 << 4 << 0.5 << "a";
}

void TestFigureStreams::dependencyCommaForm()
{
    QFETCH(QString, text);
    QFETCH(int, level);
    QFETCH(int, parent1);
    QFETCH(double, d1);
    QFETCH(QString, parameterText);
    GADDependency d;
    d.fromText(text);
    QCOMPARE(d.level(), level);
    QCOMPARE(d.parentID1(), parent1);
    QCOMPARE(d.parameter().d1(), d1);
    QCOMPARE(d.parameter().parameterstring(), parameterText);
    // Writing the text again can match only if nothing was lost in reading. The row with the cut
    // text and the row with exactly two commas are left out for that reason.
    if (!text.contains(QLatin1String("a,b")) && text.count(QLatin1Char(',')) != 2)
        QCOMPARE(d.toText(), text);
}

// The render flag is set on purpose and must come back false in both modes, since it belongs to
// the running program and not to the stored style.
void TestFigureStreams::styleRecordKeyedForm()
{
    KwEditData style;
    style.setPenColor(QColor(1, 2, 3, 4));
    style.setPenStyle(Qt::DashLine);
    style.setBrush(QBrush(QColor(5, 6, 7, 8), Qt::CrossPattern));
    style.setLineThickness(QStringLiteral("3pt"));
    style.setLocked(true);
    style.setRenderFlag(true);
    for (int mode : {0, 1}) {
        KwEditData back;
        back.fromRecordText(style.toRecordText(mode));
        QCOMPARE(back.pen().color(), QColor(1, 2, 3, 4));
        QCOMPARE(back.pen().style(), Qt::DashLine);
        QCOMPARE(back.brush().style(), Qt::CrossPattern);
        QCOMPARE(back.brush().color(), QColor(5, 6, 7, 8));
        QCOMPARE(back.lineThickness(), QStringLiteral("3pt"));
        QVERIFY(back.isLocked());
        QVERIFY(!back.renderFlag());
    }
    KwRecord record(QStringLiteral("KwEditData"));
    record.parse(style.toRecordText(0), true);
    // Flags are written as the letter T when set, not as a number.
    QCOMPARE(record.value(QStringLiteral("m_LockCP")), QStringLiteral("T"));
    QCOMPARE(record.value(QStringLiteral("m_LineThickness")), QStringLiteral("3pt"));
}

void TestFigureStreams::styleRecordStream()
{
    KwEditData style;
    style.setPenColor(QColor(200, 10, 10));
    style.setPenStyle(Qt::DotLine);
    style.setBrush(QBrush(QColor(0, 0, 200), Qt::SolidPattern));
    style.setLineThickness(QStringLiteral("2.5pt"));
    style.setLocked(true);
    style.setRenderFlag(true);
    const QByteArray bytes = KwTest::streamBytes([&](QDataStream &s) { style.write(s); });
    // The record opens with the 16-bit marker 1234, which is 04d2 in hexadecimal, and then version
    // 1, both with the high byte first.
    QCOMPARE(bytes.left(4), QByteArray::fromHex("04d20001"));
    KwEditData back;
    qint64 consumed = 0;
    QVERIFY(readBack(bytes, 7, [&](QDataStream &s, const KwFileVersion &fileVersion) { return back.read(s, fileVersion); }, &consumed));
    QCOMPARE(consumed, qint64(bytes.size()));
    QCOMPARE(back.pen().color(), QColor(200, 10, 10));
    QCOMPARE(back.pen().style(), Qt::DotLine);
    QCOMPARE(back.brush().color(), QColor(0, 0, 200));
    QCOMPARE(back.lineThickness(), QStringLiteral("2.5pt"));
    QVERIFY(back.isLocked());
    QVERIFY(!back.renderFlag());
    // The original has its render flag set and the loaded record does not, yet the bytes agree,
    // which shows that the flag is not written.
    QCOMPARE(KwTest::streamBytes([&](QDataStream &s) { back.write(s); }), bytes);
}

void TestFigureStreams::styleRecordOlderForms_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<QColor>("fill");
    // The same stored fill gives two results: version 4 takes the fourth byte as alpha 200,
    // version 3 ignores it and the colour is opaque.
    QTest::newRow("version 4") << 4 << QColor(0, 0, 255, 200);
    QTest::newRow("version 3") << 3 << QColor(0, 0, 255);
}

void TestFigureStreams::styleRecordOlderForms()
{
    QFETCH(int, generation);
    QFETCH(QColor, fill);
    RawBytes raw;
    // Pen code 3 stands for a dash-dot line and brush code 4 for horizontal hatching, as in the
    // table of legacyStyleCodes().
    raw.style(generation == 3, 3, 4);
    KwEditData style;
    qint64 consumed = 0;
    // The one read() call serves the older layouts too and picks between them by the file version.
    QVERIFY(readBack(raw.bytes(), generation, [&](QDataStream &s, const KwFileVersion &fileVersion) { return style.read(s, fileVersion); }, &consumed));
    QCOMPARE(consumed, qint64(raw.bytes().size()));
    QCOMPARE(style.pen().color(), QColor(255, 0, 0));
    QCOMPARE(style.pen().style(), Qt::DashDotLine);
    QCOMPARE(style.brush().color(), fill);
    QCOMPARE(style.brush().style(), Qt::HorPattern);
    QCOMPARE(style.lineThickness(), QStringLiteral("2pt"));
    QVERIFY(style.isLocked());
}

void TestFigureStreams::styleRecordOfUnsupportedVersionFails()
{
    // A marked record of version 2 has no length: the figure record cannot go on.
    const QByteArray bytes = KwTest::streamBytes([](QDataStream &s) { s << qint16(1234) << qint16(2) << qint32(0); });
    KwEditData style;
    // A value set beforehand shows that a refused record leaves the style untouched.
    style.setLineThickness(QStringLiteral("kept"));
    QTest::ignoreMessage(QtWarningMsg, "KwEditData::readCurrent: style record version 2 cannot be read");
    QVERIFY(!readBack(bytes, 7, [&](QDataStream &s, const KwFileVersion &fileVersion) { return style.read(s, fileVersion); }));
    QCOMPARE(style.lineThickness(), QStringLiteral("kept"));

    // Inside a figure list the whole read fails and the list keeps what it had.
    KwTestFigure figure;
    figure.setType(1);
    // The list is written out by hand because the figure's own writer would produce a supported
    // style version. It stays valid up to the last number, the 7 after the style marker, so the
    // failure has to travel from the style through the figure to the list.
    QByteArray list = KwTest::streamBytes([&](QDataStream &s) {
        s << QStringLiteral("KwFigureVector") << qint8(1) << qint32(1) << qint32(1);
        s << quint8(1) << quint32(0);
        KwControlPointArray().write(s);
        s << qint32(0) << qint32(1) << quint8(0) << quint32(0) << qint16(1234) << qint16(7);
    });
    KwFigureVector vector;
    vector.setFactory(&m_factory);
    QTest::ignoreMessage(QtWarningMsg, "KwEditData::readCurrent: style record version 7 cannot be read");
    QVERIFY(!readBack(list, 7, [&](QDataStream &s, const KwFileVersion &fileVersion) { return vector.read(s, fileVersion); }));
    // The figure was already under construction when its style failed, and it must not end up in
    // the list.
    QCOMPARE(vector.size(), 0);
}

void TestFigureStreams::styleRecordWithoutMarker()
{
    // An earlier current record: a plain QPen first, no marker.
    QPen pen(QColor(9, 8, 7));
    pen.setStyle(Qt::DashDotLine);
    const QByteArray bytes = KwTest::streamBytes([&](QDataStream &s) {
        s << pen << QBrush(Qt::green) << QStringLiteral("1pt") << false;
    });
    // The reader looks for the marker, does not find it, and still has to take the pen from its
    // first byte. The colour and the consumed size both go wrong if the bytes it looked at are
    // lost.
    KwEditData style;
    qint64 consumed = 0;
    QVERIFY(readBack(bytes, 7, [&](QDataStream &s, const KwFileVersion &fileVersion) { return style.read(s, fileVersion); }, &consumed));
    QCOMPARE(consumed, qint64(bytes.size()));
    QCOMPARE(style.pen().color(), QColor(9, 8, 7));
    QCOMPARE(style.pen().style(), Qt::DashDotLine);
    QCOMPARE(style.brush().color(), QColor(Qt::green));
    QVERIFY(!style.isLocked());
}

// The stored codes are not Qt's enum values, so a plain cast would be wrong: code 1 is a dotted
// line, whereas Qt's value 1 is a solid one. Codes without an entry, such as 8 and -1, give a
// solid line and a solid fill; 12 means no pen but still a solid fill.
void TestFigureStreams::legacyStyleCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("pen");
    QTest::addColumn<int>("brush");
    QTest::newRow("0") << 0 << int(Qt::SolidLine) << int(Qt::NoBrush);
    QTest::newRow("1") << 1 << int(Qt::DotLine) << int(Qt::SolidPattern);
    QTest::newRow("2") << 2 << int(Qt::DashLine) << int(Qt::FDiagPattern);
    QTest::newRow("3") << 3 << int(Qt::DashDotLine) << int(Qt::BDiagPattern);
    QTest::newRow("4") << 4 << int(Qt::DashDotDotLine) << int(Qt::HorPattern);
    QTest::newRow("5") << 5 << int(Qt::SolidLine) << int(Qt::VerPattern);
    QTest::newRow("6") << 6 << int(Qt::SolidLine) << int(Qt::CrossPattern);
    QTest::newRow("7") << 7 << int(Qt::SolidLine) << int(Qt::DiagCrossPattern);
    QTest::newRow("8") << 8 << int(Qt::SolidLine) << int(Qt::SolidPattern);
    QTest::newRow("12") << 12 << int(Qt::NoPen) << int(Qt::SolidPattern);
    QTest::newRow("-1") << -1 << int(Qt::SolidLine) << int(Qt::SolidPattern);
}

void TestFigureStreams::legacyStyleCodes()
{
    QFETCH(int, code);
    QFETCH(int, pen);
    QFETCH(int, brush);
    QCOMPARE(int(legacyPenStyle(code)), pen);
    QCOMPARE(int(legacyBrushStyle(code)), brush);
}

// A record that has not yet been given a style must be recognisable as unset: no pen, no brush, an
// invalid pen colour and an empty thickness.
void TestFigureStreams::newRecordBeforeCurrentStyle()
{
    KwEditData fresh;
    QVERIFY(!fresh.pen().color().isValid());
    // A default QBrush reports a valid colour although it paints nothing, so either sign of an
    // unset brush is accepted.
    QVERIFY(!fresh.brush().color().isValid() || fresh.brush().style() == Qt::NoBrush);
    QCOMPARE(fresh.pen().style(), Qt::NoPen);
    QCOMPARE(fresh.brush().style(), Qt::NoBrush);
    QVERIFY(fresh.lineThickness().isEmpty());
    // The base record has no font: scaling changes nothing.
    const QFont before = fresh.font();
    fresh.scaleFont(2);
    QCOMPARE(fresh.font(), before);
}

// The limits themselves are excluded: 0.25 and 100 are both turned down and the size is 10. A
// number without a unit is in points, and 0.5cm is 0.5 / 2.54 * 72 = 14.17 points.
void TestFigureStreams::fontDescription_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<double>("points");
    QTest::newRow("lower limit") << "0.25" << 10.0;
    QTest::newRow("upper limit") << "100" << 10.0;
    QTest::newRow("12 points") << "12" << 12.0;
    QTest::newRow("half a centimetre") << "0.5cm" << 14.17;
}

void TestFigureStreams::fontDescription()
{
    QFETCH(QString, size);
    QFETCH(double, points);
    FontRecord record;
    KwFontDescription d;
    d.family = QStringLiteral("Serif");
    d.sizeText = size;
    d.useSize = true;
    record.applyFontDescription(d);
    QCOMPARE(record.m_font.family(), QStringLiteral("Serif"));
    QVERIFY2(qAbs(record.m_font.pointSizeF() - points) < 0.01,
             qPrintable(QString::number(record.m_font.pointSizeF())));
    // Scaling multiplies the size already reached, so the tolerance doubles along with the
    // rounding in the expected value.
    record.scaleFont(2);
    QVERIFY(qAbs(record.m_font.pointSizeF() - 2 * points) < 0.02);
}

void TestFigureStreams::edgeStyles()
{
    for (int generation : {3, 4}) {
        // The older layouts store twice the arrow size. An odd number of either sign fixes the
        // rounding: 21 gives 10 and -21 gives -10, where a shift to the right would give -11.
        for (int stored : {21, -21}) {
            RawBytes raw;
            raw.i32(4).i32(stored).u8(1);
            KwEdgeStyle edge;
            QVERIFY(readBack(raw.bytes(), generation, [&](QDataStream &s, const KwFileVersion &fileVersion) {
                // The readers are tried from newest to oldest on one stream. This works because a
                // reader that refuses the generation leaves the position where it was.
                return edge.read(s, fileVersion) || edge.readVersion4(s, fileVersion) || edge.readVersion3(s, fileVersion);
            }));
            QCOMPARE(edge.arrowSize, stored / 2);
            QCOMPARE(edge.arrowStyle, 4);
            QVERIFY(edge.reverse);
        }
    }
    KwEdgeStyle edge;
    edge.arrowStyle = 3;
    edge.arrowSize = 12;
    edge.reverse = true;
    QCOMPARE(edge.toText(), QStringLiteral("3,12,T"));
    KwEdgeStyle back;
    QVERIFY(readBack(KwTest::streamBytes([&](QDataStream &s) { edge.write(s); }), 7,
                     [&](QDataStream &s, const KwFileVersion &fileVersion) { return back.read(s, fileVersion); }));
    QCOMPARE(back.toText(), QStringLiteral("3,12,T"));
    // With a single part the style changes while the size and direction keep their earlier values.
    back.fromText(QStringLiteral("5"));
    QCOMPARE(back.toText(), QStringLiteral("5,12,T"));
    // The flag is case-sensitive: a small t is read as false.
    back.fromText(QStringLiteral("5,7,t"));
    QCOMPARE(back.toText(), QStringLiteral("5,7,F"));
}

// The generated moc code is included after the class because Q_OBJECT is used in a source file
// here, and that code needs the complete class definition.
KW_TEST_MAIN(TestFigureStreams)
#include "tst_figurestreams.moc"
