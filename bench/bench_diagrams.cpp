/*
 * Times building and painting a whole tree diagram, and repainting the tree designer's dialog. The
 * first makes its factory, figure and design afresh in each round, so their creation counts along
 * with the painting; the second sets its dialog up once and times the repaints alone. Both rely on
 * the QApplication that main creates before the benchmarks run.
 */
#include "figures/diagrams/kwfigtreediagram.h"
#include "figures/dialogs/kwtreepostadd.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwdrawingstyle.h"

#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace {

// The tree "3,3,3,3,3" (726 lines) built in a 800 x 600 frame and painted.
void treeBuildAndPaint(benchmark::State &state)
{
    currentDrawingStyle().lineColor = Qt::black;
    currentDrawingStyle().lineStyle = Qt::SolidLine;
    QImage image(820, 620, QImage::Format_ARGB32);
    for (auto _ : state) {
        GADFactory factory;
        auto *tree = static_cast<KwFigTreeDiagram *>(factory.createFigure(62, false, 0));
        const KwVector corners[4] = {KwVector(10, 10), KwVector(810, 10), KwVector(810, 610),
                                     KwVector(10, 610)};
        for (int i = 0; i < 4; ++i) {
            tree->setControlPointPosition(i, corners[i]);
        }
        tree->setScale(1.0);
        tree->UpdateGeometryInfo();
        KwFigTreeDiagram::Design design;
        design.description = QStringLiteral("3,3,3,3,3");
        tree->build(design);
        image.fill(Qt::white);
        QPainter painter(&image);
        tree->paintScaled(&painter, false, nullptr);
        painter.end();
        // Levels of 3, 9, 27, 81 and 243 branches add up to 363, and 726 is twice that; any other
        // count means the time belongs to a different tree.
        if (tree->members().size() != 726)
            state.SkipWithError("tree of the wrong size");
    }
}
BENCHMARK(treeBuildAndPaint)->Unit(benchmark::kMillisecond);

// One paint of the designer's preview for "50,50,50".
void designerPreview(benchmark::State &state)
{
    KwTreePostAdd dialog;
    dialog.resize(741, 466);
    dialog.description()->setText(QStringLiteral("50,50,50"));
    dialog.show();
    // Handles the events pending after show() here, so that they don't fall into the first timed
    // repaint.
    QApplication::processEvents();
    for (auto _ : state)
        dialog.repaint();
}
BENCHMARK(designerPreview)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before the QApplication, which picks its platform plugin as it is constructed; a
    // value set by the caller is replaced.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("FONTCONFIG_FILE", KW_SOURCE_DIR "/resources/fonts/fonts.conf");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
