// The graph widget's life and small operations: construction, copying, the graphic base's
// operations, configuration, queries, the 3-D auto-rotation and home orientations, the
// segment lists and the axis ranges shared by plane and space.
#include "graph/widget/kwgraphwidget.h"

#include "graph/controller/kwg5uiinterface.h"

#include "graph/constants/kwconstantset.h"
#include "graph/plane/kwaxis5.h"
#include "graph/space/kwoptionspace3d.h"
#include "graph/surfaces/kwsurfacepatch.h"
#include "graph/kwgraphlog.h"

#include <QtCore/QDebug>
#include <QtGui/QPainter>
#include <QtGui/QPalette>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// One step of the auto-rotation, about each axis whose flag is set: 5 degrees.
constexpr double graphRotationStep = -0.08726646;
constexpr int graphRotationInterval = 100;

// The variable numbers of the constant controller: 1 x, 2 y, 3 z, 4 r, 5 t, 6 theta.
enum Variable { VariableX = 1, VariableY, VariableZ, VariableR, VariableT, VariableTheta };

// Whether a function of the kind runs over the variable, in the plane or in space.
bool kindUsesVariable(int kind, bool in3D, int variable)
{
    if (in3D) {
        switch (kind) {
        case KwFunctionKind::YOfX: case KwFunctionKind::SurfaceZ: case KwFunctionKind::SurfaceX: case KwFunctionKind::SurfaceY:
            return variable == VariableX || variable == VariableY;
        case KwFunctionKind::XOfY:
            return variable == VariableY || variable == VariableX;
        case KwFunctionKind::SurfacePolar:
            return variable == VariableTheta || variable == VariableR;
        case KwFunctionKind::SpaceCurve:
            return variable == VariableT;
        default:
            return false;
        }
    }
    switch (kind) {
    case KwFunctionKind::YOfX: return variable == VariableX;
    case KwFunctionKind::XOfY: return variable == VariableY;
    case KwFunctionKind::RadiusOfAngle: return variable == VariableTheta;
    case KwFunctionKind::AngleOfRadius: return variable == VariableR;
    case KwFunctionKind::Parametric: return variable == VariableT;
    default: return false;
    }
}

} // namespace

KwGraphWidget::KwGraphWidget(KwConstantSet *set, bool undoable, bool withAnnotations, QWidget *parent)
    : KwGraphWidget(std::make_unique<KwGraph>(), nullptr, set, undoable, withAnnotations, parent)
{
}

KwGraphWidget::KwGraphWidget(KwGraph &model, KwConstantSet *set, bool undoable, bool withAnnotations,
                             QWidget *parent)
    : KwGraphWidget(nullptr, &model, set, undoable, withAnnotations, parent)
{
}

KwGraphWidget::KwGraphWidget(std::unique_ptr<KwGraph> own, KwGraph *model, KwConstantSet *set,
                             bool undoable, bool withAnnotations, QWidget *parent)
    : KwGraphicBase(parent), m_ownModel(std::move(own)), m_model(m_ownModel ? m_ownModel.get() : model),
      constants(set), functions(m_model->m_functions),
      jumpSegments(m_view.jumpSegments), options(m_model->m_options), hitRegions(m_view.hitRegions),
      plane(m_model->m_plane), space(m_model->m_space), showAllDerivatives(m_model->m_showAllDerivatives),
      intersections(m_view.intersections), boundaryRecords(m_view.boundaryRecords), regions(m_view.regions),
      regionDotHalfSize(m_view.regionDotHalfSize), pointsAtPosition(m_view.pointsAtPosition),
      selectedIntegral(m_view.selectedIntegral), selectedTangent(m_view.selectedTangent),
      selectedMarkedPoint(m_view.selectedMarkedPoint), selectedTable(m_view.selectedTable),
      selectedRuler(m_view.selectedRuler), selectedArcLength(m_view.selectedArcLength),
      tableGrab(m_view.tableGrab),
      derivatives(m_model->m_derivatives), integrals(m_model->m_integrals), rulers(m_model->m_rulers),
      arcLengths(m_model->m_arcLengths), markedPoints(m_model->m_markedPoints), tables(m_model->m_tables),
      graphicRect(m_model->m_graphicRect), appRect(m_model->m_appRect)
{
    if (!constants) {
        constants = new KwConstantSet;
        ownsConstants = true;
    }
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KwGraph5Widget"));
    resize(861, 879);
    setWindowTitle(tr("KwGraph5Widget"));
    if (undoable)
        createUndoStack();
    setContextMenuPolicy(Qt::PreventContextMenu);
    setRecordName(QStringLiteral("KwGraphWidget"));

    m_model->setConstantSet(constants);
    m_model->setUndoStackSource([this] { return undoStack(); });
    connect(m_model, &KwGraph::functionChanged, this, [this](int index) { m_changedFunction = index; });
    connect(m_model, &KwGraph::changed, this, &KwGraphWidget::modelChanged);
    connect(m_model, &KwGraph::replaced, this, [this] {
        // Other tables (or the same ones read again) are laid out fresh.
        m_view.tableLayouts.clear();
        SetAllChange();
    });

    setMouseTracking(true);
    QPalette p = palette();
    p.setBrush(QPalette::Window, QBrush(Qt::white));
    setPalette(p);
    setAutoFillBackground(true);

    if (withAnnotations) {
        if (KwGraphAnnotationFactory *factory = KwGraphAnnotationFactory::installed()) {
            annotations = factory->makeList().release();
            ownsAnnotations = annotations != nullptr;
        }
    }
    controller = new KwG5UiInterface(&mode, &currentAnnotation);
    connect(controller, &KwG5UiInterface::movingFocus, this, &KwGraphicBase::movingFocus);
    connect(controller, &KwG5UiInterface::editedFunctions, this, &KwGraphWidget::handleEditedFunction);
    connect(controller, &KwG5UiInterface::forceUpdate, this, &KwGraphWidget::modifyUpdate);
    controller->viewScale = 1.0;

    connect(&animationTimer, &QTimer::timeout, this, &KwGraphWidget::performAnimation);
    connect(this, &KwGraphicBase::stateChanged, this, qOverload<>(&KwGraphWidget::SetAllChange));
    if (constants)
        connect(constants, &KwConstantSet::animateTick, this, &KwGraphWidget::constantsStepped);
}

KwGraphWidget::~KwGraphWidget()
{
    delete controller;
    controller = nullptr;
    if (ownsAnnotations)
        delete annotations;
    annotations = nullptr;
    animationTimer.stop();
    // A model of the owner's outlives the widget: it keeps no way back to it, nor the
    // constants the widget made.
    if (!m_ownModel) {
        m_model->setUndoStackSource(nullptr);
        if (ownsConstants)
            setConstantSet(nullptr);
    }
    if (ownsConstants)
        delete constants;
}

KwGraphWidget &KwGraphWidget::assign(const KwGraphWidget &other)
{
    if (this == &other)
        return *this;
    m_model->assign(*other.m_model);
    assignViewState(other);
    // A graph without a list of its own gives this one nothing to copy: its list stays.
    if (annotations && other.annotations)
        annotations->assignFrom(*other.annotations);
    return *this;
}

void KwGraphWidget::assignViewState(const KwGraphWidget &other)
{
    if (this == &other)
        return;
    jumpSegments = other.jumpSegments;
    hitRegions = other.hitRegions;
    std::copy(other.m_changeFlags, other.m_changeFlags + ChangeFlagCount, m_changeFlags);
    m_functionsPrepared = false;
    m_pairCrossingsKept = false;
    m_view.spaceFrameStale = true;
    intersections = other.intersections;
    regions = other.regions;
    regionDotHalfSize = other.regionDotHalfSize;
    selectedIntegral = other.selectedIntegral;
    selectedTangent = other.selectedTangent;
    selectedMarkedPoint = other.selectedMarkedPoint;
    selectedTable = other.selectedTable;
    tableGrab = other.tableGrab;
    // A box belongs to the device it was measured on: the copy lays its tables out fresh.
    m_view.tableLayouts.clear();
    pointsAtPosition = other.pointsAtPosition;
}

QString KwGraphWidget::caption() const
{
    if (functions.isEmpty())
        return QStringLiteral("Empty");
    return functions.first().options.Entered;
}

void KwGraphWidget::setViewScale(double scale)
{
    KwGraphicBase::setViewScale(scale);
    if (controller)
        controller->viewScale = scale;
}

void KwGraphWidget::drawThumb(QPainter *painter, const QColor &background, int x, int y, int width,
                              int height)
{
    if (!painter)
        return;
    const QRect kept = graphicRect;
    const double sx = kept.width() > 0 ? double(width) / kept.width() : 0.0;
    const double sy = kept.height() > 0 ? double(height) / kept.height() : 0.0;
    const double s = std::min(sx, sy);
    painter->resetTransform();
    painter->setBrush(QBrush(background, Qt::SolidPattern));
    painter->setPen(background);
    painter->drawRect(x, y, width, height);
    if (!(s > 0.0))
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->translate(x + std::trunc((width - kept.width() * s) * 0.5),
                       y + std::trunc((height - kept.height() * s) * 0.5));
    painter->scale(s, s);
    layoutForPainter(painter, 1, relayoutTables, false, kept);
    prepareForPainter(painter);
    if (kept.width() > 0 && kept.height() > 0)
        paintGraph(painter, 1, 1);
    graphicRect = kept;
    if (annotations) {
        annotations->layOut(painter, 1.0);
        annotations->draw(painter);
    }
}

void KwGraphWidget::preparePaint(QPainter *painter, const QRect &page)
{
    pageGhost = std::exchange(ghostDrawing, false);
    layOutForPaint(painter, page, false, pageGhost);
}

void KwGraphWidget::paintPage(QPainter *painter, const QRect &page) const
{
    Q_UNUSED(page);
    paintPrepared(painter, pageGhost);
}

void KwGraphWidget::selectAll()
{
    if (controller)
        controller->selectAll(this);
}

void KwGraphWidget::prepareRender(int)
{
}

void KwGraphWidget::setFont(const QFont &font)
{
    options.setFont(font);
}

void KwGraphWidget::setFontAndColor(const QFont &font, const QColor &colour)
{
    options.setFontAndColor(font, colour);
}

QFont KwGraphWidget::font() const
{
    return options.font();
}

void KwGraphWidget::applyOptions(const KwOptionGraph4 *source)
{
    if (source)
        options.assign(*source);
    else
        options.setDefaults();
    plane.setOptions(&options.plane);
    space.setOptions(&options.space);
    showAllDerivatives = false;
    m_functionsPrepared = false;
}

bool KwGraphWidget::setConstantSet(KwConstantSet *set)
{
    if (set == constants)
        return set != nullptr;
    if (constants)
        disconnect(constants, nullptr, this, nullptr);
    if (ownsConstants) {
        delete constants;
        ownsConstants = false;
    }
    constants = set;
    m_model->setConstantSet(constants);
    for (KwFunction5 &f : functions)
        f.options.constantSet = constants;
    if (!constants)
        return false;
    connect(constants, &KwConstantSet::animateTick, this, &KwGraphWidget::constantsStepped);
    return true;
}

void KwGraphWidget::constantsStepped()
{
    SetAllChange();
    updateAll();
}

bool KwGraphWidget::is3D() const
{
    return options.force3DAxes || is3DView;
}

bool KwGraphWidget::functionsUseConstant(int code) const
{
    // Preparing is how the widget learns what its texts use; it changes no content.
    const_cast<KwGraphWidget *>(this)->prepareFunctions();
    for (const KwFunction5 &f : functions) {
        if (f.options.ShowFunction && f.usesConstant(code))
            return true;
    }
    return false;
}

bool KwGraphWidget::hasFunctionOfKind(int, int formClass) const
{
    const_cast<KwGraphWidget *>(this)->prepareFunctions();
    for (const KwFunction5 &f : functions) {
        if (f.functionKind() == formClass)
            return true;
    }
    return false;
}

bool KwGraphWidget::functionsUseVariable(bool in3D, int number) const
{
    const_cast<KwGraphWidget *>(this)->prepareFunctions();
    for (const KwFunction5 &f : functions) {
        if (!f.prepared || !f.options.ShowFunction)
            continue;
        const int kind = f.functionKind();
        if (number < 0) {
            for (int v = VariableX; v <= VariableTheta; ++v) {
                if (kindUsesVariable(kind, in3D, v))
                    return true;
            }
        } else if (kindUsesVariable(kind, in3D, number)) {
            return true;
        }
    }
    return false;
}

bool KwGraphWidget::allFunctionsOfBasicKinds() const
{
    for (const KwFunction5 &f : functions) {
        const int kind = f.functionKind();
        if ((kind != KwFunctionKind::YOfX && kind != KwFunctionKind::XOfY && kind != KwFunctionKind::Points) || f.severalPrograms())
            return false;
    }
    return true;
}

bool KwGraphWidget::hasPendingChanges() const
{
    return m_changeFlags[0] || m_changeFlags[1] || m_changeFlags[2];
}

bool KwGraphWidget::anyChangeFlag() const
{
    return hasPendingChanges() || m_changeFlags[3];
}

void KwGraphWidget::setChangeFlag(int index, bool on)
{
    if (index < 0 || index >= ChangeFlagCount)
        return;
    m_changeFlags[index] = on;
    if (on)
        m_functionsPrepared = false;
}

void KwGraphWidget::editGraph(int)
{
    qCDebug(kwGraphLog) << "Edit graphic ID =" << id();
    if (undoStack() && controller)
        controller->editGraph(this, undoStack());
}

void KwGraphWidget::setControllerInFigure()
{
    if (controller)
        controller->inFigure = true;
}

int KwGraphWidget::addArcLength(KwArcLength *overlay)
{
    if (!overlay)
        return -1;
    setChangeFlag(1, true);
    return arcLengths.append(overlay);
}

int KwGraphWidget::addTangentLine(KwTangentLine *overlay)
{
    if (!overlay || overlay->m_f1 < 0 || overlay->m_f1 >= functions.size())
        return -1;
    setChangeFlag(1, true);
    return derivatives.append(overlay);
}

int KwGraphWidget::addIntegral(KwIntegralFunction *overlay)
{
    if (!overlay || overlay->m_f1 < 0 || overlay->m_f1 >= functions.size())
        return -1;
    if (overlay->m_f2 > -1)
        overlay->m_BetweenTwo = true;
    setChangeFlag(1, true);
    return integrals.append(overlay);
}

int KwGraphWidget::addMarkedPoint(KwMarkedPoint *overlay)
{
    if (!overlay)
        return -1;
    setChangeFlag(1, true);
    return markedPoints.append(overlay);
}

int KwGraphWidget::addRuler(KwGraphRuler *overlay)
{
    if (!overlay)
        return -1;
    setChangeFlag(1, true);
    return rulers.append(overlay);
}

int KwGraphWidget::addTableOfValues(KwTableOfValues *overlay)
{
    if (!overlay)
        return -1;
    return tables.append(overlay);
}

void KwGraphWidget::toggleAutoRotate(int axis)
{
    options.autoRotate[axis] = !options.autoRotate[axis];
    if (options.autoRotate[0] || options.autoRotate[1] || options.autoRotate[2])
        animationTimer.start(graphRotationInterval);
    else
        animationTimer.stop();
}

void KwGraphWidget::toggleAutoRotateX()
{
    toggleAutoRotate(0);
}

void KwGraphWidget::toggleAutoRotateY()
{
    toggleAutoRotate(1);
}

void KwGraphWidget::toggleAutoRotateZ()
{
    toggleAutoRotate(2);
}

void KwGraphWidget::performAnimation()
{
    KwOptionSpace3D &s = options.space;
    // Depth order and shading follow the turned view through viewNormal().
    s.rotateAboutX(options.autoRotate[0] ? graphRotationStep : 0.0);
    s.rotateAboutY(options.autoRotate[1] ? graphRotationStep : 0.0);
    s.rotateAboutZ(options.autoRotate[2] ? graphRotationStep : 0.0);
    SetAllChange();
    // A graph already laid out is laid out again for the turned view now, so the frame's
    // paint only draws it.
    if (!m_view.layoutKey.isEmpty())
        layOutAgain();
    emit needUpdate();
    update();
}

void KwGraphWidget::setSpaceHomeOrientationzUp()
{
    options.setHomeOrientationZUp();
    space.refitRequested = true;
    SetAllChange();
    setModified(false);
    updateAll();
}

void KwGraphWidget::setSpaceHomeOrientationzLeft()
{
    options.setHomeOrientationZLeft();
    space.refitRequested = true;
    SetAllChange();
    setModified(false);
    updateAll();
}

void KwGraphWidget::setSpaceHomeOrientationzRight()
{
    options.setHomeOrientationZRight();
    space.refitRequested = true;
    SetAllChange();
    setModified(false);
    updateAll();
}


void KwGraphWidget::SetAllChange(bool on)
{
    std::fill(m_changeFlags, m_changeFlags + ChangeFlagCount, on);
    if (on)
        m_functionsPrepared = false;
}

void KwGraphWidget::SetAllChange()
{
    SetAllChange(true);
}

void KwGraphWidget::handleEditedFunction()
{
    emit editedFunction();
}

void KwGraphWidget::modifyUpdate()
{
    setModified(false);
    update();
    emit updateControllerToolbar();
}

void KwGraphWidget::drawSegmentLists(QPainter *painter, double scale) const
{
    m_view.drawSegmentLists(painter, *m_model, {}, scale);
}

void KwGraphWidget::syncAxisRanges()
{
    auto copyRange = [](const KwOptionAxis5 &from, KwOptionAxis5 &to) {
        to.Min = from.Min;
        to.Max = from.Max;
        to.Major = from.Major;
        to.Minor = from.Minor;
    };
    if (is3D()) {
        copyRange(options.space.xOpt, options.plane.xOpt);
        copyRange(options.space.yOpt, options.plane.yOpt);
    } else {
        copyRange(options.plane.xOpt, options.space.xOpt);
        copyRange(options.plane.yOpt, options.space.yOpt);
    }
}

void KwGraphWidget::attachFunction(KwFunction5 &f)
{
    // A copied record keeps its programs; only what it points at becomes this graph's.
    f.plane = &plane;
    f.space = &space;
    f.options.constantSet = constants;
}

int KwGraphWidget::countValidFunctions() const
{
    int n = 0;
    for (const KwFunction5 &f : functions)
        n += f.prepared ? 1 : 0;
    return n;
}

double KwGraphWidget::parameterStep(int index) const
{
    if (index < 0 || index >= functions.size())
        return 0.0;
    return functions.at(index).keyboardStep();
}
