// The graph scene's life and small operations: construction, copying, configuration,
// queries, the 3-D auto-rotation and home orientations, the segment lists and the axis
// ranges shared by plane and space.
#include "graph/scene/kwgraphscene.h"

#include "graph/controller/kwg5uiinterface.h"

#include "graph/constants/kwconstantset.h"
#include "graph/plane/kwaxis5.h"
#include "graph/space/kwoptionspace3d.h"
#include "graph/surfaces/kwsurfacepatch.h"
#include "graph/kwgraphlog.h"

#include <QtCore/QDebug>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QScreen>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// One step of the auto-rotation, about each axis whose flag is set: 5 degrees.
constexpr double graphRotationStep = -0.08726646;
// Milliseconds between steps: ten steps a second, so at 5 degrees each a full turn takes 72 steps,
// about 7.2 seconds.
constexpr int graphRotationInterval = 100;

// The variable numbers of the constant controller: 1 x, 2 y, 3 z, 4 r, 5 t, 6 theta.
enum Variable { VariableX = 1, VariableY, VariableZ, VariableR, VariableT, VariableTheta };

// Whether a function of the kind runs over the variable, in the plane or in space.
bool kindUsesVariable(int kind, bool in3D, int variable)
{
    // In space a YOfX or XOfY function counts as using both x and y, while in the plane below each
    // has just its own variable. Kinds without a case, such as Points, use none.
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

// The scene makes and owns its model here; with the overload below it uses the caller's model,
// which has to outlive the scene.
KwGraphScene::KwGraphScene(KwConstantSet *set, bool withAnnotations, QObject *parent)
    : KwGraphScene(std::make_unique<KwGraph>(), nullptr, set, withAnnotations, parent)
{
}

KwGraphScene::KwGraphScene(KwGraph &model, KwConstantSet *set, bool withAnnotations, QObject *parent)
    : KwGraphScene(nullptr, &model, set, withAnnotations, parent)
{
}

// Both public constructors end here, with either own or model set; both null would be dereferenced
// at once. The references bind to the model's own members, so scene and model share one state.
// They are bound through m_model, which reads m_ownModel, so the class has to declare those two
// first, in that order.
KwGraphScene::KwGraphScene(std::unique_ptr<KwGraph> own, KwGraph *model, KwConstantSet *set,
                           bool withAnnotations, QObject *parent)
    : QObject(parent), m_ownModel(std::move(own)), m_model(m_ownModel ? m_ownModel.get() : model),
      m_functions(m_model->m_functions), m_options(m_model->m_options), m_plane(m_model->m_plane),
      m_space(m_model->m_space), m_showAllDerivatives(m_model->m_showAllDerivatives),
      m_derivatives(m_model->m_derivatives), m_integrals(m_model->m_integrals), m_rulers(m_model->m_rulers),
      m_arcLengths(m_model->m_arcLengths), m_markedPoints(m_model->m_markedPoints), m_tables(m_model->m_tables),
      m_graphicRect(m_model->m_graphicRect), m_appRect(m_model->m_appRect), m_constants(set)
{
    // Without a set from the caller the scene makes one and deletes it itself, in the destructor
    // or when setConstantSet replaces it.
    if (!m_constants) {
        m_constants = new KwConstantSet;
        m_ownsConstants = true;
    }
    m_model->setConstantSet(m_constants);
    // The lambda captures this scene, which is why the destructor takes it back from a model that
    // lives on.
    m_model->setUndoStackSource([this] { return undoStack(); });
    connect(m_model, &KwGraph::functionChanged, this, [this](int index) { m_changedFunction = index; });
    connect(m_model, &KwGraph::changed, this, &KwGraphScene::modelChanged);
    connect(m_model, &KwGraph::replaced, this, [this] {
        // Other tables (or the same ones read again) are laid out fresh.
        m_view.m_tableLayouts.clear();
        SetAllChange();
    });

    if (withAnnotations) {
        if (KwGraphAnnotationFactory *factory = KwGraphAnnotationFactory::installed()) {
            m_annotations = factory->makeList().release();
            m_ownsAnnotations = m_annotations != nullptr;
        }
    }
    // The controller holds the addresses of two members of the scene, so the destructor deletes it
    // before anything else.
    m_controller = new KwG5UiInterface(&m_mode, &m_currentAnnotation);
    connect(m_controller, &KwG5UiInterface::movingFocus, this, &KwGraphScene::movingFocus);
    connect(m_controller, &KwG5UiInterface::editedFunctions, this, &KwGraphScene::handleEditedFunction);
    connect(m_controller, &KwG5UiInterface::forceUpdate, this, &KwGraphScene::modifyUpdate);
    m_controller->setViewScale(1.0);

    connect(&m_animationTimer, &QTimer::timeout, this, &KwGraphScene::performAnimation);
    if (m_constants)
        connect(m_constants, &KwConstantSet::animateTick, this, &KwGraphScene::constantsStepped);
}

KwGraphScene::~KwGraphScene()
{
    delete m_controller;
    m_controller = nullptr;
    if (m_ownsAnnotations)
        delete m_annotations;
    m_annotations = nullptr;
    m_animationTimer.stop();
    // A model of the owner's outlives the scene: it keeps no way back to it, nor the
    // constants the scene made.
    if (!m_ownModel) {
        m_model->setUndoStackSource(nullptr);
        // This deletes the set and clears m_ownsConstants, so the delete below does not run a
        // second time.
        if (m_ownsConstants)
            setConstantSet(nullptr);
    }
    if (m_ownsConstants)
        delete m_constants;
}

KwUndoStack *KwGraphScene::undoStack() const
{
    return m_host ? m_host->sceneUndoStack() : nullptr;
}

QRect KwGraphScene::hostPage() const
{
    return m_host ? m_host->scenePage() : QRect();
}

int KwGraphScene::hostDpi() const
{
    if (m_host)
        return m_host->sceneDpi();
    // A scene no window shows measures as a widget of no window would: at the primary
    // screen's resolution.
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchX()) : 72;
}

KwGraphScene &KwGraphScene::assign(const KwGraphScene &other)
{
    if (this == &other)
        return *this;
    // The model goes first: its signals may raise change flags here, and assignViewState then
    // overwrites them with the other's.
    m_model->assign(*other.m_model);
    assignViewState(other);
    // A graph without a list of its own gives this one nothing to copy: its list stays.
    if (m_annotations && other.m_annotations)
        m_annotations->assignFrom(*other.m_annotations);
    return *this;
}

void KwGraphScene::assignViewState(const KwGraphScene &other)
{
    if (this == &other)
        return;
    m_view.m_jumpSegments = other.m_view.m_jumpSegments;
    m_view.m_hitRegions = other.m_view.m_hitRegions;
    std::copy(other.m_changeFlags, other.m_changeFlags + ChangeFlagCount, m_changeFlags);
    m_functionsPrepared = false;
    m_pairCrossingsKept = false;
    m_view.m_spaceFrameStale = true;
    m_view.m_intersections = other.m_view.m_intersections;
    m_view.m_regions = other.m_view.m_regions;
    m_view.m_regionDotHalfSize = other.m_view.m_regionDotHalfSize;
    m_view.m_selectedIntegral = other.m_view.m_selectedIntegral;
    m_view.m_selectedTangent = other.m_view.m_selectedTangent;
    m_view.m_selectedMarkedPoint = other.m_view.m_selectedMarkedPoint;
    m_view.m_selectedTable = other.m_view.m_selectedTable;
    m_view.m_tableGrab = other.m_view.m_tableGrab;
    // A box belongs to the device it was measured on: the copy lays its tables out fresh.
    m_view.m_tableLayouts.clear();
    m_view.m_pointsAtPosition = other.m_view.m_pointsAtPosition;
}

void KwGraphScene::setViewScale(double scale)
{
    if (m_controller)
        m_controller->setViewScale(scale);
}

void KwGraphScene::setShowAllDerivatives(bool on)
{
    m_showAllDerivatives = on;
}

// Like setConstantSet, but the scene then owns the set and deletes it. The flag is raised last
// because setConstantSet clears it when it drops an owned set. Passing the current set just hands
// over its ownership.
void KwGraphScene::adoptConstantSet(KwConstantSet *set)
{
    if (!set)
        return;
    setConstantSet(set);
    m_ownsConstants = true;
}

// A separate list for a reader to fill before takeAnnotations moves the entries in; null when the
// scene has no list or no factory is installed.
std::unique_ptr<KwGraphAnnotationList> KwGraphScene::scratchAnnotations() const
{
    KwGraphAnnotationFactory *factory = KwGraphAnnotationFactory::installed();
    return m_annotations && factory ? factory->makeList() : nullptr;
}

void KwGraphScene::takeAnnotations(KwGraphAnnotationList &read)
{
    if (!m_annotations)
        return;
    m_annotations->takeEntries(read);
    // The index referred to the list just replaced.
    m_currentAnnotation = -1;
}

void KwGraphScene::updateAll()
{
    emit changed();
}

void KwGraphScene::update()
{
    emit repaintNeeded();
}

// Passes the value on as a signal; nothing is stored here.
void KwGraphScene::setModified(bool modified)
{
    emit modifiedChanged(modified);
}

void KwGraphScene::setFont(const QFont &font)
{
    m_options.setFont(font);
}

void KwGraphScene::setFontAndColor(const QFont &font, const QColor &colour)
{
    m_options.setFontAndColor(font, colour);
}

QFont KwGraphScene::font() const
{
    return m_options.font();
}

void KwGraphScene::applyOptions(const KwOptionGraph4 *source)
{
    if (source)
        m_options.assign(*source);
    else
        m_options.setDefaults();
    // Plane and space are given pointers to their parts of the options again after the options
    // change.
    m_plane.setOptions(&m_options.plane());
    m_space.setOptions(&m_options.space());
    m_showAllDerivatives = false;
    m_functionsPrepared = false;
}

// Ownership stays with the caller; adoptConstantSet is the way to hand it over. Returns whether
// the scene has a set afterwards, so null gives false. Passing the current set again changes
// nothing.
bool KwGraphScene::setConstantSet(KwConstantSet *set)
{
    if (set == m_constants)
        return set != nullptr;
    // A set that lives on with its owner must no longer step this scene.
    if (m_constants)
        disconnect(m_constants, nullptr, this, nullptr);
    if (m_ownsConstants) {
        delete m_constants;
        m_ownsConstants = false;
    }
    m_constants = set;
    m_model->setConstantSet(m_constants);
    // Each function's options are given the set too, so all of them have to follow; otherwise they
    // would keep pointing at a set deleted above.
    for (KwFunction5 &f : m_functions)
        f.options().setConstantSet(m_constants);
    if (!m_constants)
        return false;
    connect(m_constants, &KwConstantSet::animateTick, this, &KwGraphScene::constantsStepped);
    return true;
}

void KwGraphScene::constantsStepped()
{
    // A constant's new value can change any curve, so all flags go up and the functions are due
    // for preparing again.
    SetAllChange();
    updateAll();
}

bool KwGraphScene::is3D() const
{
    return m_options.force3DAxes() || m_is3DView;
}

bool KwGraphScene::functionsUseConstant(int code) const
{
    // Preparing is how the widget learns what its texts use; it changes no content.
    const_cast<KwGraphScene *>(this)->prepareFunctions();
    for (const KwFunction5 &f : m_functions) {
        if (f.options().showFunction() && f.usesConstant(code))
            return true;
    }
    return false;
}

// The first argument plays no part, and hidden functions count here, unlike in
// functionsUseConstant.
bool KwGraphScene::hasFunctionOfKind(int, int formClass) const
{
    const_cast<KwGraphScene *>(this)->prepareFunctions();
    for (const KwFunction5 &f : m_functions) {
        if (f.functionKind() == formClass)
            return true;
    }
    return false;
}

bool KwGraphScene::functionsUseVariable(bool in3D, int number) const
{
    const_cast<KwGraphScene *>(this)->prepareFunctions();
    for (const KwFunction5 &f : m_functions) {
        if (!f.isPrepared() || !f.options().showFunction())
            continue;
        const int kind = f.functionKind();
        // A negative number asks whether any of the six variables is used. With a single plane
        // XOfY function, -1 and 2 (y) give true and 1 (x) gives false.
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

// True for a graph without functions; one function of another kind, or with several programs, is
// enough for false.
bool KwGraphScene::allFunctionsOfBasicKinds() const
{
    for (const KwFunction5 &f : m_functions) {
        const int kind = f.functionKind();
        if ((kind != KwFunctionKind::YOfX && kind != KwFunctionKind::XOfY && kind != KwFunctionKind::Points) || f.severalPrograms())
            return false;
    }
    return true;
}

// Flag 3 is left out here and counted in anyChangeFlag.
bool KwGraphScene::hasPendingChanges() const
{
    return m_changeFlags[0] || m_changeFlags[1] || m_changeFlags[2];
}

bool KwGraphScene::anyChangeFlag() const
{
    return hasPendingChanges() || m_changeFlags[3];
}

void KwGraphScene::setChangeFlag(int index, bool on)
{
    if (index < 0 || index >= ChangeFlagCount)
        return;
    m_changeFlags[index] = on;
    // Raising a flag also makes the functions due for preparing; lowering one leaves that mark as
    // it is.
    if (on)
        m_functionsPrepared = false;
}

void KwGraphScene::editGraph(int)
{
    qCDebug(kwGraphLog) << "Edit graphic ID =" << m_model->id();
    // Without a host there is no undo stack, and the call does nothing beyond the log line.
    if (undoStack() && m_controller)
        m_controller->editGraph(this, undoStack());
}

void KwGraphScene::setControllerInFigure()
{
    if (m_controller)
        m_controller->setInFigure(true);
}

// Null gives -1, with nothing stored or flagged. Otherwise flag 1 goes up before the append, as in
// the other overlay adders except the one for tables.
int KwGraphScene::addArcLength(KwArcLength *overlay)
{
    if (!overlay)
        return -1;
    setChangeFlag(1, true);
    return m_arcLengths.append(overlay);
}

int KwGraphScene::addTangentLine(KwTangentLine *overlay)
{
    // A tangent needs an existing function, so with 3 functions f1 must be 0 to 2; an overlay
    // turned away with -1 is not appended.
    if (!overlay || overlay->f1() < 0 || overlay->f1() >= m_functions.size())
        return -1;
    setChangeFlag(1, true);
    return m_derivatives.append(overlay);
}

int KwGraphScene::addIntegral(KwIntegralFunction *overlay)
{
    if (!overlay || overlay->f1() < 0 || overlay->f1() >= m_functions.size())
        return -1;
    // A second function, f2 of 0 or more, makes it an integral between two; with -1 the overlay
    // keeps its setting.
    if (overlay->f2() > -1)
        overlay->setBetweenTwo(true);
    setChangeFlag(1, true);
    return m_integrals.append(overlay);
}

int KwGraphScene::addMarkedPoint(KwMarkedPoint *overlay)
{
    if (!overlay)
        return -1;
    setChangeFlag(1, true);
    return m_markedPoints.append(overlay);
}

int KwGraphScene::addRuler(KwGraphRuler *overlay)
{
    if (!overlay)
        return -1;
    setChangeFlag(1, true);
    return m_rulers.append(overlay);
}

int KwGraphScene::addTableOfValues(KwTableOfValues *overlay)
{
    if (!overlay)
        return -1;
    // The table has to be in the list first, since placeBandedTable looks it up by index. No
    // change flag is raised here.
    const int index = m_tables.append(overlay);
    placeBandedTable(index);
    return index;
}

// Moves a table laid out in two or more bands to an edge of the frame. It needs a plane view that
// has been laid out before: without a resolution or a valid graphic rectangle the anchor stays
// where it was.
void KwGraphScene::placeBandedTable(int index)
{
    KwTableOfValues *table = m_tables.table(index);
    if (!table || is3D() || m_view.m_layoutDpi <= 0 || !m_graphicRect.isValid())
        return;
    // Laid out as the view lays it out, at the last layout's resolution and scale.
    QImage device = layoutDevice();
    // Declared after the image so that it is destroyed first; a painter must not outlive its
    // device.
    QPainter painter(&device);
    const double scale = m_view.m_layoutScale > 0 ? m_view.m_layoutScale : 1.0;
    const QRect r = m_graphicRect;
    // A QRect made from two points includes both, so the corners are scaled rather than width and
    // height. At scale 1.5, left 10 and right 209 become 15 and 313.
    const QRect frame(QPoint(int(r.left() * scale), int(r.top() * scale)), QPoint(int(r.right() * scale), int(r.bottom() * scale)));
    KwTableLayout box;
    box.layOut(*table, &painter, scale, frame);
    if (box.bands().size() < 2 || !frame.contains(box.drawnAnchor()))
        return;
    // A table in bands would cover the middle of the plot where it was clicked: it goes to
    // the frame's edge on the side of the click (below or above, right or left), where
    // the plot leaves it room.
    const bool vertical = table->isVertical();
    // Vertical tables move along x, the others along y. The anchor's side of the centre picks the
    // edge: beyond it right or bottom, otherwise left or top.
    const bool far = vertical ? box.drawnAnchor().x() > frame.center().x() : box.drawnAnchor().y() > frame.center().y();
    // The layout keeps a box inside the frame, so a pass or two settles the anchor.
    for (int pass = 0; pass < 3; ++pass) {
        const QRect laid = box.rect();
        // The shift is in scaled pixels while the saved anchor is unscaled, hence the division
        // below. For a far vertical table with frame.right() 600, laid.right() 480 and scale 1.5,
        // shift is 120 and the anchor moves by 80.
        const int shift = vertical ? (far ? frame.right() - laid.right() : frame.left() - laid.left())
                                   : (far ? frame.bottom() - laid.bottom() : frame.top() - laid.top());
        if (shift == 0)
            break;
        const QPoint step = vertical ? QPoint(int(shift / scale), 0) : QPoint(0, int(shift / scale));
        // A shift of less than one unscaled unit truncates to 0, as 1 pixel does at scale 1.5.
        // More passes would not move the box, so the loop ends.
        if (step.isNull())
            break;
        table->setSavedAnchorScreen(table->savedAnchorScreen() + step);
        box.layOut(*table, &painter, scale, frame);
    }
}

// The axis is 0, 1 or 2 for x, y and z and is not checked. One timer serves all three and runs
// while at least one flag is set.
void KwGraphScene::toggleAutoRotate(int axis)
{
    m_options.autoRotate[axis] = !m_options.autoRotate[axis];
    if (m_options.autoRotate[0] || m_options.autoRotate[1] || m_options.autoRotate[2])
        m_animationTimer.start(graphRotationInterval);
    else
        m_animationTimer.stop();
}

void KwGraphScene::toggleAutoRotateX()
{
    toggleAutoRotate(0);
}

void KwGraphScene::toggleAutoRotateY()
{
    toggleAutoRotate(1);
}

void KwGraphScene::toggleAutoRotateZ()
{
    toggleAutoRotate(2);
}

// One timer tick. The turns are applied one after the other, x, y, then z, and an axis that is off
// turns by 0.
void KwGraphScene::performAnimation()
{
    KwOptionSpace3D &s = m_options.space();
    // Depth order and shading follow the turned view through viewNormal().
    s.rotateAboutX(m_options.autoRotate[0] ? graphRotationStep : 0.0);
    s.rotateAboutY(m_options.autoRotate[1] ? graphRotationStep : 0.0);
    s.rotateAboutZ(m_options.autoRotate[2] ? graphRotationStep : 0.0);
    SetAllChange();
    // A graph already laid out is laid out again for the turned view now, so the frame's
    // paint only draws it.
    if (!m_view.m_layoutKey.isEmpty())
        layOutAgain();
    emit needUpdate();
    update();
}

// The three home orientations differ just in the options call. Each also asks the space to fit
// itself again, marks everything changed and emits changed.
void KwGraphScene::setSpaceHomeOrientationzUp()
{
    m_options.setHomeOrientationZUp();
    m_space.setRefitRequested(true);
    SetAllChange();
    setModified(false);
    updateAll();
}

void KwGraphScene::setSpaceHomeOrientationzLeft()
{
    m_options.setHomeOrientationZLeft();
    m_space.setRefitRequested(true);
    SetAllChange();
    setModified(false);
    updateAll();
}

void KwGraphScene::setSpaceHomeOrientationzRight()
{
    m_options.setHomeOrientationZRight();
    m_space.setRefitRequested(true);
    SetAllChange();
    setModified(false);
    updateAll();
}


void KwGraphScene::SetAllChange(bool on)
{
    // Lowering the flags leaves m_functionsPrepared alone, so functions that are due for preparing
    // stay due.
    std::fill(m_changeFlags, m_changeFlags + ChangeFlagCount, on);
    if (on)
        m_functionsPrepared = false;
}

void KwGraphScene::SetAllChange()
{
    SetAllChange(true);
}

void KwGraphScene::handleEditedFunction()
{
    emit editedFunction();
}

// Answers the controller's forceUpdate with a repaint and a toolbar refresh, raising no change
// flag.
void KwGraphScene::modifyUpdate()
{
    setModified(false);
    update();
    emit updateControllerToolbar();
}

void KwGraphScene::drawSegmentLists(QPainter *painter, double scale) const
{
    m_view.drawSegmentLists(painter, *m_model, {}, scale);
}

// The view in use is the source and the other one follows, for x and y; the z axis of the space is
// left alone. While the plane shows x from -10 to 10, space x gets the same range, major and minor
// steps.
void KwGraphScene::syncAxisRanges()
{
    auto copyRange = [](const KwOptionAxis5 &from, KwOptionAxis5 &to) {
        to.setMin(from.min());
        to.setMax(from.max());
        to.setMajor(from.major());
        to.setMinor(from.minor());
    };
    if (is3D()) {
        copyRange(m_options.space().xOpt(), m_options.plane().xOpt());
        copyRange(m_options.space().yOpt(), m_options.plane().yOpt());
    } else {
        copyRange(m_options.plane().xOpt(), m_options.space().xOpt());
        copyRange(m_options.plane().yOpt(), m_options.space().yOpt());
    }
}

// Needed for a record copied in from another graph, which may still point at that graph's plane,
// space and constants.
void KwGraphScene::attachFunction(KwFunction5 &f)
{
    // A copied record keeps its programs; only what it points at becomes this graph's.
    f.setPlanePointer(&m_plane);
    f.setSpace(&m_space);
    f.options().setConstantSet(m_constants);
}

// Counts what is prepared at the moment, hidden functions included, without preparing any itself.
int KwGraphScene::countValidFunctions() const
{
    int n = 0;
    for (const KwFunction5 &f : m_functions)
        n += f.isPrepared() ? 1 : 0;
    return n;
}

// An index outside the list gives a step of 0 instead of an error.
double KwGraphScene::parameterStep(int index) const
{
    if (index < 0 || index >= m_functions.size())
        return 0.0;
    return m_functions.at(index).keyboardStep();
}
