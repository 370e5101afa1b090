#include "figures/diagrams/kwfigtreediagram.h"

#include "figures/diagrams/kwdiagramundo.h"
#include "figures/diagrams/kwtreelayout.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/framework/kwdrawingstyle.h"
#include "figures/lines/kweditdataline.h"

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"
#include "equation/richtext/kwdetectedtext.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwdialogs.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>

#include <cmath>

namespace {

constexpr int lineType = 1;

QString probability(qint64 outcomes, bool fraction)
{
    if (fraction)
        return QStringLiteral("1/") + numberToText(double(outcomes), -1);
    const double p = 1.0 / double(outcomes);
    // Two places, unless they would show a possible outcome as 0: then its first two
    // digits (1/216 reads 0.0046).
    if (p >= 0.005)
        return numberToText(p, 2);
    return numberToText(p, 1 - int(std::floor(std::log10(p))));
}

// Width over height of a label as a line lays it out (its text detected as mathematics,
// so 1/3 stands as a fraction); 0 for no label.
double labelAspect(const QString &label, const QFont &font)
{
    if (label.isEmpty())
        return 0.0;
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&device);
    KwEOptions options;
    options.setFontAndColor(font, Qt::black);
    KwEquationEngine engine;
    engine.setText(KwDetectedText().quotedText(label), options);
    const KwEExtent size = engine.measure(&painter, options);
    return size.height > 0 ? double(size.width) / size.height : 0.0;
}

// A tenth of the label's height stays clear between the label and its line (its
// laid-out height already holds some room above and below the ink).
constexpr double labelClearance = 0.1;

} // namespace

KwFigTreeDiagram::KwFigTreeDiagram()
{
    setType(62);
    setClassName(QStringLiteral("KwFigTreeDiagram"));
}

KwUndoRec *KwFigTreeDiagram::makeUndoCopy()
{
    return new KwDiagramUndo(KwFamilyFigure::makeUndoCopy(), m_Members);
}

double KwFigTreeDiagram::framePixelHeight() const
{
    const KwVector side = mappedCorner(3) - mappedCorner(0);
    const double scale = controlPoints().usableScale();
    return std::hypot(side.x, side.y) / scale;
}

void KwFigTreeDiagram::addLine(const Design &design, const KwVector &from, const KwVector &to,
                               bool branchLine, const QString &label, double labelAspectRatio,
                               KwEditDataLine &defaults, bool &defaultsTaken)
{
    // The first line reads the line defaults from the settings; the others copy them.
    const bool first = !defaultsTaken;
    KwFigure *member = first ? registry()->createFigure(lineType, false, 0)
                             : registry()->createFigure(lineType, defaults);
    if (!member || !member->editData())
        return;
    auto edit = member->editStyle();
    auto *record = dynamic_cast<KwEditDataLine *>(&*edit);
    if (!record)
        return;
    if (first) {
        defaults.assign(*record);
        defaultsTaken = true;
    }
    member->resizeControlPoints(2);
    member->setControlPointPosition(0, from);
    member->setControlPointPosition(1, to);
    const KwDrawingStyle &style = currentDrawingStyle();
    if (style.lineStyle != 0)
        record->setPenStyle(Qt::PenStyle(style.lineStyle));
    if (!style.thickness.isEmpty()) {
        record->setLineThickness(style.thickness);
        KwPen pen = record->pen();
        pen.setWidthText(style.thickness);
        record->setPen(pen);
    }
    record->setFont(design.font);
    record->setTextVertical(0.0);
    record->setClearBackground(true);
    record->setEquationMode(2);
    record->setInfo(label);
    if (branchLine) {
        if (style.lineColor.isValid())
            record->setPenColor(style.lineColor);
        record->setStart(design.startArrow);
        record->setStartSize(quint8(design.startSize));
        record->setMid(design.midArrow);
        record->setMidSize(quint8(design.midSize));
        record->setStop(design.endArrow);
        record->setStopSize(quint8(design.endSize));
        record->setFontColor(design.color);
        record->setTextHorizontal(0.75);
        placeLabelBeside(*record, to - from, labelAspectRatio);
    } else {
        record->setPenColor(Qt::transparent);
        record->setStart(0);
        record->setMid(0);
        record->setStop(0);
    }
    member->setGroupCount(1);
    member->setScale(controlPoints().scale());
    member->setChanged(true);
    m_Members.append(member);
}

void KwFigTreeDiagram::build(const Design &design)
{
    const KwTreeLayout tree(KwTreeLayout::parse(design.description), framePixelHeight());
    const int h = tree.columns();
    KwEditDataLine defaults;
    bool defaultsTaken = false;
    if (h > 0) {
        const int w = 1000 / h;
        auto bound = [&](int k) { return k >= h ? 1000.0 : double(k * w); };
        for (int k = h - 1; k >= 0; --k) {
            const qint64 n = tree.nodes(k);
            const int c = tree.count(k);
            const double s = 1000.0 / double(n);
            const double x0 = bound(k), x1 = bound(k + 1);
            const double xe = x0 + (1.0 - design.space) * (x1 - x0);
            const qint64 outcomes = n * c;
            const QString branchLabel =
                design.branchProbabilities ? probability(c, design.fractions) : QString();
            const QString nodeLabel =
                design.nodeProbabilities ? probability(outcomes, design.fractions) : QString();
            const double branchAspect = labelAspect(branchLabel, design.font);
            for (qint64 t = 0; t < n; ++t) {
                const double y0 = t * s, y1 = (t + 1) * s;
                const double d = (y1 - y0) / c;
                for (int i = 0; i < c; ++i) {
                    const double y = y0 + i * d + d / 2.0;
                    addLine(design, KwVector(x0, y0 + (y1 - y0) / 2.0), KwVector(xe, y), true,
                            branchLabel, branchAspect, defaults, defaultsTaken);
                    addLine(design, KwVector(xe, y), KwVector(x1, y), false, nodeLabel, 0.0,
                            defaults, defaultsTaken);
                }
            }
        }
    }
    setDrawMode(0);
    UpdateGeometryInfo();
}

void KwFigTreeDiagram::placeLabelBeside(KwEditDataLine &record, const KwVector &branch,
                                        double aspect) const
{
    // The branch as the page shows it: the members' per-mille square stretched to the
    // frame.
    const double sx = (mappedCorner(1) - mappedCorner(0)).length() / 1000.0;
    const double sy = (mappedCorner(3) - mappedCorner(0)).length() / 1000.0;
    KwVector shown(branch.x * sx, branch.y * sy);
    if (shown.length() <= 0.0)
        return;
    shown.normalize();
    // The label goes on the outer side of its fan: above a branch that rises or runs
    // level, below one that falls.
    record.setTextSide(shown.y > 1e-9 ? -1 : 1);
    // Its centre stands off the line by half its extent across the line plus the
    // clearance, in label heights: across the line lie |y| of its width and |x| of its
    // height.
    record.setTextVertical(0.5 * aspect * std::fabs(shown.y) + 0.5 * std::fabs(shown.x)
                           + labelClearance);
}

bool KwFigTreeDiagram::finishCreationStep(QWidget *parent, int)
{
    Design design;
    if (askDesign(parent, &design)) {
        build(design);
    } else {
        setDrawMode(0);
        UpdateGeometryInfo();
    }
    return true;
}

void registerTreeDiagramFigures()
{
    static const KwFigureKind kinds[] = {
        {KwFigureType::TreeDiagram, "KwFigTreeDiagram", makeKind<KwFigTreeDiagram>, KwFigureKind::Plain, 0,
         &showPropertiesOf<KwFigTreeDiagram>,
         {"toolTreeDiagram", KW_TOOL_TEXT("Tree Diagram"), nullptr, KwToolGroup::Graph}},
    };
    GADFactory::registerKinds(kinds);
}
