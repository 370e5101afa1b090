// A statistics graph repainted over its kept picture after cells are edited is the
// graph a fresh widget draws from the same data: for every graph kind, over seeded
// random edits as the data table makes them (values typed, a value typed again in
// another form, cells cleared, words and class intervals typed, row labels, masked and
// highlighted cells, the table's current cell), pixel for pixel and region for region.
// It takes a few seconds: two drawings for each of about three hundred edits over the
// twenty-four kinds, the least that reaches each kind's ways of drawing over its picture.
#include "kwtest.h"
#include "kwtestsanitized.h"
#include "kwteststatkinds.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwstatwidget.h"

#include "graph/plane/kwhitregionset.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QTableWidget>

#include <functional>

namespace {

const QSize pictureSize(400, 300);
constexpr int labelColumn = 3;

QImage painted(KwStatWidget &widget)
{
    QImage image(pictureSize, QImage::Format_ARGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    widget.layOutGraph(&painter, QRect(QPoint(0, 0), pictureSize - QSize(40, 30)), false);
    widget.drawGraph(&painter, QRect(QPoint(0, 0), pictureSize - QSize(40, 30)), false);
    return image;
}

// Where two click-region lists first differ; empty when they are alike.
QString regionDifference(const std::vector<KwSRegionRec> &a, const std::vector<KwSRegionRec> &b)
{
    if (a.size() != b.size())
        return QStringLiteral("%1 regions, %2 drawn afresh").arg(a.size()).arg(b.size());
    for (size_t k = 0; k < a.size(); ++k) {
        if (a[k].rect != b[k].rect || a[k].group != b[k].group || a[k].item != b[k].item)
            return QStringLiteral("region %1 differs").arg(k);
    }
    return QString();
}

// One random edit of data as the table makes it; returns what it did.
QString randomEdit(KwStatData3 &data, QTableWidget &table, QRandomGenerator &random)
{
    const int column = random.bounded(3);
    const int row = random.bounded(14);
    const KwCellDataMem *cell = data.column(column).cellPointer(row);
    const auto typed = [&](int c, const QString &text) {
        data.setCellText(c, row, text);
        return QStringLiteral("%1%2 <- \"%3\"").arg(QChar('A' + c)).arg(row + 1).arg(text);
    };
    switch (random.bounded(10)) {
    case 0:
        return typed(column, QString::number(random.bounded(1, 60)));
    case 1:
        return typed(column, QString::number(random.bounded(10, 600) / 10.0));
    case 2:
    case 3:
        // The value it holds, in another form: its text and revision change, its value not.
        if (cell && cell->m_value != emptyValue)
            return typed(column, QString::number(cell->m_value, 'f', 1 + random.bounded(2)));
        return typed(column, QStringLiteral("17.0"));
    case 4:
        return typed(column, QString());
    case 5: {
        const QStringList words = {"red", "green", "blue", "late", "absent", "10-20", "20-30"};
        const int c = random.bounded(4) == 0 ? column : labelColumn;
        return typed(c, words.at(random.bounded(words.size())));
    }
    case 6:
    case 7: {
        // Masked or highlighted, or back to normal, as the table's commands set a state.
        const int states[] = {KwCellData::Normal, KwCellData::Highlighted, KwCellData::Masked};
        const int state = states[random.bounded(3)];
        KwStatColumn3 &c = data.editColumn(column);
        c.setCellState(row, state);
        c.markChanged();
        data.reapplyCellText(column, row);
        return QStringLiteral("%1%2 state %3").arg(QChar('A' + column)).arg(row + 1).arg(state);
    }
    default:
        // The shown table's current cell is drawn highlighted.
        table.setCurrentCell(row, column);
        return QStringLiteral("current cell %1%2").arg(QChar('A' + column)).arg(row + 1);
    }
}

} // namespace

class TstStatGraphEdits : public QObject
{
    Q_OBJECT

private slots:
    void keptPictureIsAFreshDrawing_data();
    void keptPictureIsAFreshDrawing();
};

void TstStatGraphEdits::keptPictureIsAFreshDrawing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint32>("seed");
    for (const KwTest::StatGraphKind &k : KwTest::statGraphKinds()) {
        // The residuals, computed from two columns when the set is prepared, get more.
        const QVector<quint32> seeds = k.code == 12 ? QVector<quint32>{108u, 7u, 23u} : QVector<quint32>{108u};
        for (quint32 seed : seeds)
            QTest::newRow(qPrintable(QStringLiteral("%1, seed %2").arg(QLatin1String(k.name)).arg(seed)))
                    << k.code << seed;
    }
}

void TstStatGraphEdits::keptPictureIsAFreshDrawing()
{
    QFETCH(int, kind);
    QFETCH(quint32, seed);
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    KwTest::fillForKind(data, kind);
    const QStringList labels = {"Ann", "Ben", "Cy", "Dee", "Eve", "Fay", "Gus", "Hal", "Ida", "Jo", "Kim", "Lu"};
    for (int r = 0; r < labels.size(); ++r)
        data.setCellText(labelColumn, r, labels.at(r));
    data.options().dataSet(0).setShowLine(true);
    QTableWidget table(KwStatColumn3::maxRows, KwStatData3::columnCount);
    table.show();
    data.setTable(&table);
    widget.refreshData();
    painted(widget);

    QRandomGenerator random(seed + quint32(kind) * 7919u);
    QStringList edits;
    // Each step paints twice (kept and afresh); on a slow machine the steps stop at the
    // budget, which the sanitizers' slowdown stretches.
    QElapsedTimer clock;
    clock.start();
    const qint64 budget = 400 * KwTest::slowdown;
    for (int step = 0; step < 14 && (step < 8 || clock.elapsed() < budget); ++step) {
        edits << randomEdit(data, table, random);
        widget.refreshData();
        const QImage kept = painted(widget);

        KwStatWidget fresh(false, true);
        fresh.statData()->copyFrom(data);
        fresh.statData()->setTable(&table);
        fresh.refreshData();
        const QImage whole = painted(fresh);
        if (kept != whole) {
            KwTest::saveImage(kept, QStringLiteral("statgraphedits-kept"));
            KwTest::saveImage(whole, QStringLiteral("statgraphedits-fresh"));
        }
        QVERIFY2(kept == whole, qPrintable(QStringLiteral("after: ") + edits.join(QStringLiteral("; "))));
        const QString regions = regionDifference(widget.hitRegions().regionRecs(), fresh.hitRegions().regionRecs());
        QVERIFY2(regions.isEmpty(), qPrintable(regions + QStringLiteral(" after: ") + edits.join(QStringLiteral("; "))));
        fresh.statData()->setTable(nullptr);
    }
    data.setTable(nullptr);
}

KW_TEST_MAIN(TstStatGraphEdits)
#include "tst_statgraphedits.moc"
