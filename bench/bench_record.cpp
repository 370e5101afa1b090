// Parsing keyed record text of 1 MB and 10 MB, beside QJsonDocument parsing the same
// values as JSON. Parsing must grow linearly: compare the bytes per second of the two
// sizes (and the fitted complexity) of each family.
#include "foundation/record/kwfilebase.h"
#include "foundation/record/kwrecord.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtGui/QColor>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A figure-like record: what a drawing holds many of.
struct Shape : KwFileBase
{
    Shape() { setClassName(QStringLiteral("Shape")); }
    int type = 0;
    double size = 0;
    double angle = 0;
    bool visible = false;
    QString label;
    QColor color;
    QRect bounds;
    QPoint anchor;

    // The fields go by address, so this one list of keys serves both writing and reading, as mode
    // directs. A field added here belongs in toJson too, or the two formats no longer carry the
    // same values.
    void exchangeValues(KwRecord &r, int mode) override
    {
        r.exchangeInt(QStringLiteral("m_Type"), &type, mode);
        r.exchangeDouble(QStringLiteral("m_Size"), &size, mode);
        r.exchangeDouble(QStringLiteral("m_Angle"), &angle, mode);
        r.exchangeBool(QStringLiteral("m_Visible"), &visible, mode);
        r.exchangeString(QStringLiteral("m_Label"), &label, mode);
        r.exchangeColor(QStringLiteral("m_Color"), &color, mode);
        r.exchangeRect(QStringLiteral("m_Bounds"), &bounds, mode);
        r.exchangePoint(QStringLiteral("m_Anchor"), &anchor, mode);
    }

    // Written by hand: QJsonObject::insert into one large object is quadratic, and only
    // the parse is measured.
    QString toJson() const
    {
        // Each literal is filled before the two are joined, so the second one numbers its places
        // from %1 again. The label goes in unescaped and must hold no quote, backslash or percent
        // sign; those of makeShape hold none. Seventeen significant digits let a double be read
        // back exactly.
        return QStringLiteral("{\"m_Type\":%1,\"m_Size\":%2,\"m_Angle\":%3,\"m_Visible\":%4,"
                              "\"m_Label\":\"%5\",\"m_Color\":[%6,%7,%8,%9],")
                   .arg(type)
                   .arg(size, 0, 'g', 17)
                   .arg(angle, 0, 'g', 17)
                   .arg(visible ? QStringLiteral("true") : QStringLiteral("false"))
                   .arg(label)
                   .arg(color.red())
                   .arg(color.green())
                   .arg(color.blue())
                   .arg(color.alpha())
            + QStringLiteral("\"m_Bounds\":[%1,%2,%3,%4],\"m_Anchor\":[%5,%6]}")
                  .arg(bounds.x())
                  .arg(bounds.y())
                  .arg(bounds.width())
                  .arg(bounds.height())
                  .arg(anchor.x())
                  .arg(anchor.y());
    }
};

// Owns its shapes through unique_ptr, so a Drawing can be moved but not copied, and destroying it
// frees them all.
struct Drawing : KwFileBase
{
    Drawing() { setClassName(QStringLiteral("Drawing")); }
    double zoom = 1;
    std::vector<std::unique_ptr<Shape>> shapes;

    void exchangeValues(KwRecord &r, int mode) override
    {
        r.exchangeDouble(QStringLiteral("m_Zoom"), &zoom, mode);
        exchangeList(r, QStringLiteral("shapes.size"), shapes,
                     [] { return std::make_unique<Shape>(); }, mode);
    }

    // Mirrors the record's layout: the shapes are keyed members of one flat object beside their
    // count, not a JSON array. The comma leads each item, so a drawing without shapes still gives
    // valid JSON.
    QByteArray toJson() const
    {
        QString json = QStringLiteral("{\"m_Zoom\":%1,\"shapes.size\":%2")
                           .arg(zoom, 0, 'g', 17)
                           .arg(shapes.size());
        for (size_t i = 0; i < shapes.size(); ++i) {
            json += QStringLiteral(",\"") + KwFileBase::itemKey(int(i)) + QStringLiteral("\":");
            json += shapes[i]->toJson();
        }
        json += QLatin1Char('}');
        return json.toUtf8();
    }
};

// Values depend on i alone and cycle at different lengths, so neighbouring shapes differ. For i =
// 1000, size is 0.5 + 14 * 0.125 = 2.25, and the anchor is (0, -200), since the remainder keeps
// the sign of -i.
Shape makeShape(int i)
{
    Shape s;
    s.type = i % 40;
    s.size = 0.5 + i % 17 * 0.125;
    s.angle = i * 0.0137;
    s.visible = i % 3 != 0;
    s.label = QStringLiteral("Point P%1 on the circle").arg(i);
    s.color = QColor(i % 256, 0, 255 - i % 256, 255);
    s.bounds = QRect(i % 700, i % 500, 40 + i % 90, 30 + i % 60);
    s.anchor = QPoint(i % 1000, -i % 800);
    return s;
}

// One drawing in three forms, so the benchmark families parse the same values.
struct Texts
{
    QString verbose;
    QString compact;
    QByteArray json;
};

// Drawings whose verbose text is about the given number of megabytes, made once.
const Texts &textsOfSize(int megabytes)
{
    // Kept for the whole process, so the families share the texts and callers may hold the
    // returned reference. The map is not locked, so the benchmarks must stay on one thread.
    static QMap<int, Texts> made;
    auto it = made.find(megabytes);
    if (it != made.end())
        return *it;
    const int target = megabytes * 1000 * 1000;
    Drawing d;
    Shape probe = makeShape(12345);
    // The size is estimated from one shape with a five-digit index. Shapes with shorter numbers
    // take less, so the text only comes near the target. Were perShape 250, 1 MB would give 4,000
    // shapes.
    const int perShape = probe.toRecordText(KwRecord::WriteVerbose).size() + 12;
    for (int i = 0; i < target / perShape; ++i) {
        d.shapes.push_back(std::make_unique<Shape>(makeShape(i)));
    }
    Texts t;
    t.verbose = d.toRecordText(KwRecord::WriteVerbose);
    t.compact = d.toRecordText(KwRecord::WriteCompact);
    t.json = d.toJson();
    return *made.insert(megabytes, t);
}

// The text is fetched before the timed loop. Each pass fills a new Drawing and also destroys it,
// so freeing the shapes is part of the measured time.
void parseRecord(benchmark::State &state, bool compact)
{
    const Texts &texts = textsOfSize(int(state.range(0)));
    const QString &text = compact ? texts.compact : texts.verbose;
    size_t shapes = 0;
    for (auto _ : state) {
        Drawing d;
        d.fromRecordText(text);
        shapes = d.shapes.size();
        benchmark::DoNotOptimize(shapes);
    }
    // Counts one byte for each character, although QString stores two, which keeps the rate
    // comparable with the UTF-8 bytes of the JSON.
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
    // The fit uses the real text length as N, not the megabyte argument, because the text only
    // approximates that size.
    state.SetComplexityN(text.size());
    state.counters["shapes"] = double(shapes);
    state.counters["chars"] = double(text.size());
}

void BM_RecordVerbose(benchmark::State &state)
{
    parseRecord(state, false);
}

void BM_RecordCompact(benchmark::State &state)
{
    parseRecord(state, true);
}

// The same values as JSON, read into a document and walked so every value is touched.
void BM_Json(benchmark::State &state)
{
    const QByteArray &json = textsOfSize(int(state.range(0))).json;
    // The JSON is put together by hand, so it is tried once outside the timing; otherwise a
    // malformed text would be timed as a quick failure.
    if (QJsonDocument::fromJson(json).isNull()) {
        state.SkipWithError("the JSON text does not parse");
        return;
    }
    for (auto _ : state) {
        const QJsonDocument doc = QJsonDocument::fromJson(json);
        const QJsonObject o = doc.object();
        double sum = 0;
        // The zoom and the count are not objects and are passed over. Of each shape only m_Size is
        // looked up, and the sum gives the walk a result that the compiler must keep.
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (it.value().isObject())
                sum += it.value().toObject().value(QStringLiteral("m_Size")).toDouble();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * json.size());
    state.SetComplexityN(json.size());
    state.counters["bytes"] = double(json.size());
}

} // namespace

// The arguments are megabytes for textsOfSize. Both sizes are needed, as the linear fit compares
// them, and the minimum time steadies the slow 10 MB runs.
BENCHMARK(BM_RecordVerbose)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Complexity(benchmark::oN);
BENCHMARK(BM_RecordCompact)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Complexity(benchmark::oN);
BENCHMARK(BM_Json)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Complexity(benchmark::oN);

// No Qt application object is created; the JSON, colour and geometry value classes used here work
// without one.
BENCHMARK_MAIN();
