// The grid of a graph figure on the page stands on the ticks of its axes: a grid line, or a
// dot, at every minor and every major tick, also where the major step is no whole number
// of minor steps (0.5 and 0.2) and where the steps are tiny; and a minor tick at every
// minor step that is no major one.
#include "kwtest.h"
#include "kwdrawtestgraph.h"
#include "kwdrawtestpage.h"

#include "figures/gad/gadsettings.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"
#include "graph/widget/kwgraphwidget.h"
#include "graph/scene/kwgraphscene.h"
#include "kwtestgraph.h"

#include <QtTest/QtTest>

#include <cmath>

using namespace KwDrawTest;

namespace {

const QColor minorColour(255, 0, 0);
const QColor majorColour(0, 0, 255);

// Whether a pixel is tinted towards red (channel 0) or blue (channel 2), whatever it is
// drawn over.
bool tintedAt(const QImage &picture, const QPoint &at, int channel)
{
    if (!picture.rect().contains(at))
        return false;
    const QRgb c = picture.pixel(at);
    const int v[3] = {qRed(c), qGreen(c), qBlue(c)};
    return v[channel] - std::max(v[1], v[2 - channel]) > 40;
}

// Whether a pixel of the tint stands within a pixel of the point, across the line.
bool tintNear(const QImage &picture, const QPoint &at, int channel, bool horizontally)
{
    for (int d = -1; d <= 1; ++d) {
        const QPoint p = horizontally ? at + QPoint(d, 0) : at + QPoint(0, d);
        if (tintedAt(picture, p, channel))
            return true;
    }
    return false;
}

// A graph figure over x 0 .. top and y 0 .. top (ten minor steps) with the steps
// given on both axes, its grid of lines or dots in red (minor) and blue (major), and a
// function that runs above the range, so that nothing but grid and axes is drawn in it.
struct GridScene
{
    GridScene(const QString &major, const QString &minor, const QString &top, bool dots)
        : scene(QPoint(560, 460), {}, [&](KwGraphScene &g) {
            KwTestGraphEdit(g).functions()[0].options().setEntered(QStringLiteral("y=x+100"));
            KwOptionGraph4 options = g.options();
            for (KwOptionAxis5 *axis : {&options.plane().xOpt(), &options.plane().yOpt()}) {
                axis->setAutoMinor(false);
                axis->setAutoMajor(axis->autoMinor());
                axis->setAutoMax(axis->autoMajor());
                axis->setAutoMin(axis->autoMax());
                axis->setMin(QStringLiteral("0"));
                axis->setMax(top);
                axis->setMajor(major);
                axis->setMinor(minor);
            }
            KwOptionPlaneGrid1 &grid = options.plane().grid();
            grid.setShowGrid(true);
            grid.setShowGridDots(dots);
            grid.setUsePolarGrid(false);
            for (int i = 0; i < 4; ++i) {
                // Pens 0 and 2 are the major ones, 1 and 3 the minor ones.
                KwPen pen = grid.pen(i);
                pen.setColor(i % 2 ? minorColour : majorColour);
                grid.setPen(i, pen);
            }
            grid.setMinorDotColor(minorColour);
            grid.setMajorDotColor(majorColour);
            grid.setMajorDotSize(3);
            grid.setMinorDotSize(grid.majorDotSize());
            g.applyOptions(&options);
        })
    {
        scene.page->setSelection({});
        scene.figure->markGraphChanged();
        picture = scene.widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    GraphOnPage scene;
    QImage picture;
};

} // namespace

class TestDrawGraphGrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        QSettings().clear();
        GADSettings::setAttractionMode(0);
        KwKeyboard::setOverride(Qt::NoModifier);
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void gridStandsOnTheTicks_data();
    void gridStandsOnTheTicks();

private:
    SilentDialogs m_dialogs;
};

void TestDrawGraphGrid::gridStandsOnTheTicks_data()
{
    QTest::addColumn<QString>("major");
    QTest::addColumn<QString>("minor");
    QTest::addColumn<QString>("top");
    QTest::addColumn<bool>("dots");
    for (const bool dots : {false, true}) {
        const char *form = dots ? "dots" : "lines";
        QTest::newRow(qPrintable(QStringLiteral("%1, 2 and 0.5").arg(form))) << "2" << "0.5" << "5" << dots;
        QTest::newRow(qPrintable(QStringLiteral("%1, 0.5 and 0.2").arg(form))) << "0.5" << "0.2" << "2" << dots;
        QTest::newRow(qPrintable(QStringLiteral("%1, 1 and 0.4").arg(form))) << "1" << "0.4" << "4" << dots;
        QTest::newRow(qPrintable(QStringLiteral("%1, 0.0000000005 and 0.0000000001").arg(form)))
                << "0.0000000005" << "0.0000000001" << "0.000000001" << dots;
    }
}

void TestDrawGraphGrid::gridStandsOnTheTicks()
{
    QFETCH(QString, major);
    QFETCH(QString, minor);
    QFETCH(QString, top);
    QFETCH(bool, dots);
    GridScene grid(major, minor, top, dots);
    GraphOnPage &scene = grid.scene;
    const QImage &picture = grid.picture;
    KwTest::saveImage(picture, QStringLiteral("draw_graph_grid_%1")
                                       .arg(QString::fromLatin1(QTest::currentDataTag())
                                                    .replace(QLatin1Char(' '), QLatin1Char('_'))
                                                    .remove(QLatin1Char(','))));

    const double s = minor.toDouble();
    const double M = major.toDouble();
    auto isMajor = [M](double v) {
        const double k = std::round(v / M);
        return std::fabs(v - k * M) < 1e-6 * M;
    };
    const int channel[2] = {0, 2}; // minor red, major blue
    for (int i = 1; i <= 10; ++i) {
        const double v = i * s;
        const int kind = isMajor(v) ? 1 : 0;
        if (!dots) {
            // The vertical line of v, crossed half way up between two minor steps, and the
            // horizontal line of v likewise.
            const QPoint across = scene.at(v, 4.5 * s);
            QVERIFY2(tintNear(picture, across, channel[kind], true),
                     qPrintable(QStringLiteral("no %1 grid line at x = %2 (page %3, %4)")
                                        .arg(kind ? "major" : "minor").arg(v).arg(across.x()).arg(across.y())));
            const QPoint up = scene.at(4.5 * s, v);
            QVERIFY2(tintNear(picture, up, channel[kind], false),
                     qPrintable(QStringLiteral("no %1 grid line at y = %2").arg(kind ? "major" : "minor").arg(v)));
        } else {
            // The dot at (v, v) and at (v, first minor step that is no major one).
            for (const double w : {v, s}) {
                const int both = kind == 1 && isMajor(w) ? 1 : 0;
                const QPoint at = scene.at(v, w);
                QVERIFY2(tintNear(picture, at, channel[both], true),
                         qPrintable(QStringLiteral("no %1 dot at (%2, %3)").arg(both ? "major" : "minor").arg(v).arg(w)));
            }
        }
        // Below the x axis no grid is drawn: a minor tick stands there at every minor step
        // that is no major one, and a major tick at the others.
        const QPoint tick = scene.at(v, 0) + QPoint(0, 2);
        bool inked = false;
        for (int d = -1; d <= 1; ++d)
            inked = inked || qGray(picture.pixel(tick + QPoint(d, 0))) < 200;
        QVERIFY2(inked, qPrintable(QStringLiteral("no tick at x = %1").arg(v)));
    }
}

QTEST_MAIN(TestDrawGraphGrid)
#include "tst_drawgraphgrid.moc"
