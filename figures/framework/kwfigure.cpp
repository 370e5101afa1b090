/*
 * Gives figures their shared behaviour: control points, style, snapping offers, painting, drag
 * rotation and file reading in three generations. The control points in m_CP are the source; after
 * they change, UpdateGeometryInfo is called, which is empty here and left to derived classes, and
 * distances and snapping offers are answered from m_Geometry. Style and font calls go on to
 * m_EditData and do nothing without one. Painting runs from paintScaled through the draw mode to
 * drawFill and drawLine. A drag rotation runs through beginRotation, setRotation for each new
 * angle, finishRotation and then finishEdit, which clears the angle.
 */
#include "figures/framework/kwfigure.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigureannotation.h"
#include "figures/framework/kwfigureimage.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/framework/kwfigureundoedit.h"
#include "figures/framework/kwfigurevector.h"
#include "figures/framework/kwidtable.h"
#include "figures/framework/kwfigurepage.h"
#include "figures/framework/kwpropertiesdialog.h"
#include "figures/framework/kwunitvariable.h"
#include "figures/gad/gadbase.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"

#include "foundation/geometry/kwpixel.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwfileversion.h"

#include <QtCore/QDataStream>
#include <QtCore/QDebug>
#include <QtCore/QRectF>
#include <QtCore/QStringList>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Types that figures of old "KwD3" drawings kept as tool codes (the rectangle and graph
// tools among them); a link to such a figure is dropped when read.
constexpr int oldToolCodeTypes[] = {32705, 32810, 32925};

bool isOldToolCodeType(int type)
{
    return std::find(std::begin(oldToolCodeTypes), std::end(oldToolCodeTypes), type)
           != std::end(oldToolCodeTypes);
}

} // namespace

// The reserve only saves early regrowth; neither list is limited to ten points.
KwFigure::KwFigure() : m_Name(QStringLiteral("Figure")), m_Kind(QStringLiteral("Generic"))
{
    m_SpecialPoints.reserve(10);
    m_PairPoints.reserve(10);
    setClassName(QStringLiteral("KwFigure"));
}

KwFigure::~KwFigure() = default;

void KwFigure::setFont(const QFont &font)
{
    if (m_EditData)
        m_EditData->setFont(font);
}

void KwFigure::setFontAndColor(const QFont &font, const QColor &color)
{
    if (m_EditData)
        m_EditData->setFontAndColor(font, color);
}

void KwFigure::applyFontDescription(KwFontDescription description)
{
    if (m_EditData)
        m_EditData->applyFontDescription(description);
}

QFont KwFigure::font() const
{
    return m_EditData ? m_EditData->font() : QFont();
}

void KwFigure::scaleFont(double factor)
{
    if (m_EditData)
        m_EditData->scaleFont(factor);
}

// The icons stand 25 screen pixels above the extent, whose top may lie at the very end
// of the int range (a figure far off the page).
QPoint KwFigure::propertiesIconAnchor(double zoom) const
{
    const QRect r = extent(0);
    // Dividing by the zoom keeps the distance the same on the screen: at zoom 2 the anchor stands
    // 12.5 units above the top.
    return QPoint(r.left(), roundedPixel(r.top() - 25.0 / zoom));
}

QPoint KwFigure::deleteIconAnchor(double zoom) const
{
    const QRect r = extent(0);
    // QRect::right() is left + width - 1, so the anchor stands over the last column inside the
    // extent.
    return QPoint(r.right(), roundedPixel(r.top() - 25.0 / zoom));
}

void KwFigure::controlPointMoved(int)
{
}

void KwFigure::parentMoved(KwParameter, KwFigure *)
{
}

// An index outside the array gets plain green instead of reaching past its end.
QColor KwFigure::controlPointColor(int index) const
{
    if (index < 0 || index >= m_CP.size())
        return QColor(0, 255, 0);
    return m_CP.at(index).markerColor();
}

void KwFigure::setChanged(bool changed)
{
    m_Changed = changed;
}

void KwFigure::drawFill(QPainter *, const KwPen &, const QBrush &) const
{
}

void KwFigure::drawLine(QPainter *, const KwPen &, const QBrush &, const KwFigurePage *) const
{
}

void KwFigure::setTargetImage(QImage *image)
{
    m_TargetImage = image;
}

bool KwFigure::isClickRegion() const
{
    return m_Type == KwFigureType::FloodFill;
}

// The turned image is not made here but at the first setRotation, so a press that never becomes a
// drag costs no copy.
void KwFigure::beginRotation(KwVector pivot)
{
    m_Rotating = true;
    m_RotationPivot = pivot;
    m_RotationAngle = 0.0;
}

// During a drag only the image's points turn. The figure's own points stay as they were until
// finishRotation turns them once by the last angle.
void KwFigure::setRotation(double angle, uchar step)
{
    m_RotationAngle = angle;
    m_RotationStep = step;
    m_NeedUpdate = true;
    if (!m_Rotating)
        return;
    turnRotationImage();
    // The figure under its turned image is an outline too until the drag ends.
    m_DrawMode = 1;
}

void KwFigure::turnRotationImage()
{
    if (!m_RotationImage)
        m_RotationImage = KwFigureImage::of(*this);
    if (!m_RotationImage)
        return;
    KwFigure &image = m_RotationImage->figure();
    // The image starts again from the unturned points at each move, so angles do not add up: a
    // move to 10 and then to 20 shows 20, not 30.
    image.m_CP = m_CP;
    // Step code 0 turns in steps of 1, code 1 in steps of 15. Any other code leaves the image
    // unturned, just as finishRotation then leaves the figure's own points.
    const double step = m_RotationStep == 0 ? 1.0 : (m_RotationStep == 1 ? 15.0 : 0.0);
    if (step > 0.0)
        image.rotateControlPoints(m_RotationAngle, m_RotationPivot, step, true);
    image.m_CP.updateMappedPoints();
    image.setDrawMode(1);
    image.UpdateGeometryInfo();
}

void KwFigure::applyStyle(KwStyleDescription description)
{
    setLineStyle(description.lineStyle);
    setLineColor(description.lineColor);
    setFillStyle(description.fillStyle);
    setFillColor(description.fillColor);
    setLineThickness(description.thickness);
}

// Without a style record the description is left untouched, so the caller's values stand.
void KwFigure::readStyle(KwStyleDescription *description) const
{
    if (!m_EditData || !description)
        return;
    description->lineStyle = int(m_EditData->pen().style());
    description->lineColor = m_EditData->pen().color();
    description->thickness = m_EditData->lineThickness();
    description->fillStyle = int(m_EditData->brush().style());
    description->fillColor = m_EditData->brush().color();
}

void KwFigure::addToRightClickMenu(QMenu *, QObject *)
{
}

// The factory is told after the pointer is set, so it can already ask this figure for its source.
void KwFigure::setCopySource(KwFigure *source)
{
    m_CopySource = source;
    if (m_Factory)
        m_Factory->noteCopySource(this);
}

// Copies points, counts, type, group values and style, but not the unique ID, factory, page or
// constants: registerCopy and makeImageCopy see to those. The style is copied only when both
// figures have a record, and other must not be null.
KwFigure *KwFigure::copyFrom(const KwFigure *other)
{
    m_ControlPoints = other->m_ControlPoints;
    m_NumSliders = other->m_NumSliders;
    m_CurrentCP = other->m_CurrentCP;
    m_Type = other->m_Type;
    m_GroupCount = other->m_GroupCount;
    m_GroupFlag = other->m_GroupFlag;
    setCopySource(const_cast<KwFigure *>(other));
    m_CP.assign(other->m_CP);
    copyStyleRecord(m_EditData, other->m_EditData);
    return this;
}

KwFigure *KwFigure::makeImageCopy(GADFactory &registry) const
{
    KwFigure *copy = m_EditData ? registry.createFigure(m_Type, *m_EditData)
                                : registry.createFigure(m_Type, false, 0);
    if (!copy)
        return nullptr;
    // Done before m_Factory is pointed at the drawing's factory; otherwise setCopySource would
    // report this image copy to the drawing.
    copy->copyFrom(this);
    // Figures found by ID (an angle mark's lines) are looked up in the drawing.
    copy->m_Factory = m_Factory;
    copy->m_Page = m_Page;
    copy->setConstants(m_Constants);
    // Comes last because setScale calls UpdateGeometryInfo, which then finds the points, factory,
    // page and constants in place.
    copy->setScale(m_CP.scale());
    return copy;
}

// Made with new and not kept here, so the caller takes it over.
KwUndoRec *KwFigure::makeUndoCopy()
{
    return new KwUndoEdit<KwFigure>(this);
}

void KwFigure::copyStyleFrom(const KwFigure *other)
{
    if (m_EditData && other && other->m_EditData)
        m_EditData->copy(*other->m_EditData);
}

// The pair of old and new ID is what remapDependencies looks up. All figures of a copied set have
// to be in the table before that runs, as an ID it does not find counts as a link out of the set.
int KwFigure::registerCopy(GADFactory *factory, KwIdTable *table, int oldId)
{
    const int newId = factory->registerFigure(this);
    if (table)
        table->add(oldId, newId);
    return newId;
}

KwVector KwFigure::pointAtParameter(KwParameter parameter) const
{
    return m_Geometry ? m_Geometry->pointAtParameter(parameter) : GADBase::noPoint();
}

bool KwFigure::followParameter(KwParameter &) const
{
    return false;
}

// The figure is reported even when there is no geometry and the distance is emptyValue, so a
// caller has to test the distance and not the pointer.
double KwFigure::boundedDistance(const KwVector &p, KwFigure **figure)
{
    if (figure)
        *figure = this;
    return m_Geometry ? m_Geometry->boundedDistance(p) : emptyValue;
}

void KwFigure::shrinkText()
{
}

void KwFigure::stepAlongFigure(QVector<KwVector> &, int &, int, double, double, double, bool,
                               bool, int)
{
}

bool KwFigure::hasPlotArea() const
{
    return false;
}

bool KwFigure::allowsFreeTransform() const
{
    return true;
}

QString KwFigure::variableValue(const QString &name) const
{
    return unitVariableText(name);
}

int KwFigure::detailCount(int) const
{
    return 0;
}

void KwFigure::refreshAnnotation(KwFigureAnnotation *annotation)
{
    // The count is asked at every step: a family's variableValue may add replacements.
    for (int i = 0; i < annotation->replacementCount(); ++i) {
        const QString code = annotation->replacementCode(i);
        // An annotation's text is read as equation text, where a double quote opens a
        // piece of plain text: a value's own (the inch mark) is shown as the double prime.
        annotation->setReplacement(code, variableValue(code).replace(QLatin1Char('"'), QChar(0x2033)));
    }
}

// The codes are registered with empty texts first and refreshAnnotation then fills them all in, so
// a later refresh can update the values without registering the codes again.
void KwFigure::prepareAnnotation(KwFigureAnnotation *annotation)
{
    for (const QString &name : m_Variables.split(QLatin1Char(',')))
        annotation->addReplacement(name, QString());
    annotation->addReplacement(QStringLiteral("$u"), QString());
    annotation->addReplacement(QStringLiteral("$su"), QString());
    annotation->addReplacement(QStringLiteral("$cu"), QString());
    refreshAnnotation(annotation);
}

bool KwFigure::isRound() const
{
    return false;
}

// Moves the links of the points in use from the old figure IDs to the new ones. A point is
// renumbered only when all its links lie inside the table; a single link outside it frees the
// whole point, since half a dependency could not be worked out.
void KwFigure::remapDependencies(KwIdTable *table)
{
    if (!table)
        return;
    auto indexOfOld = [table](int id) { return table->indexOfOld(id); };
    const int count = qMin(int(m_ControlPoints), m_CP.size());
    for (int i = 0; i < count; ++i) {
        GADDependency &d = m_CP.point(i).dependency();
        // The cached figures belong to the old IDs, so they are dropped before the links change.
        d.clearCachedFigures();
        bool outside = false;
        for (int k = 0; k < GADDependency::linkIdCount; ++k) {
            // -1 stands for an unused link and does not count as one leading outside.
            if (d.linkId(k) != -1 && indexOfOld(d.linkId(k)) < 0)
                outside = true;
        }
        if (outside) {
            d.setParentID1(-1);
            d.setParentID2(-1);
            d.setParentID3(-1);
            d.setChildID(-1);
            d.setLevel(KwLL_FREE);
            continue;
        }
        // An old ID found at index 2 of the table becomes newIds[2]; unused links stay at -1.
        for (int k = 0; k < GADDependency::linkIdCount; ++k) {
            const int at = d.linkId(k) == -1 ? -1 : indexOfOld(d.linkId(k));
            if (at >= 0)
                d.setLinkId(k, table->newIds[std::size_t(at)]);
        }
        // Has to follow the renumbering, because the factory is asked with the new IDs. One parent
        // of an old tool type frees the point, and the loop stops there, as no links are left to
        // test.
        if (table->dropsOldToolLinks && m_Factory) {
            for (int parentId : {d.parentID1(), d.parentID2(), d.parentID3()}) {
                const KwFigure *parent = parentId < 0 ? nullptr : m_Factory->figureFromId(parentId);
                if (parent && isOldToolCodeType(parent->m_Type)) {
                    d.setParentID1(-1);
                    d.setParentID2(-1);
                    d.setParentID3(-1);
                    d.setChildID(-1);
                    d.setLevel(KwLL_FREE);
                    break;
                }
            }
        }
    }
}

void KwFigure::setDrawMode(int mode)
{
    m_DrawMode = mode;
}

bool KwFigure::isFigure(const KwFigure *figure) const
{
    return figure == this;
}

KwFigure *KwFigure::findById(int id)
{
    return uint(id) == m_UniqueID ? this : nullptr;
}

bool KwFigure::isAlive(int) const
{
    return true;
}

bool KwFigure::survivesDeletion(const QSet<int> &)
{
    return true;
}

// Each entry is dereferenced, so the vector must not hold a null pointer. Duplicate figures
// collapse into one ID.
QSet<int> KwFigure::idsOf(const KwFigureVector &figures)
{
    QSet<int> ids;
    ids.reserve(figures.size());
    for (const KwFigure *figure : figures)
        ids.insert(int(figure->uniqueId()));
    return ids;
}

void KwFigure::copyStyleRecord(KwEditData *to, const KwEditData *from)
{
    if (to && from)
        to->copy(*from);
}

// The new object is a plain KwEditData even when the figure holds a family's record, so only the
// shared values are carried over. The caller owns it.
KwEditData *KwFigure::cloneStyleRecord() const
{
    auto *record = new KwEditData;
    if (m_EditData)
        record->copy(*m_EditData);
    return record;
}

bool KwFigure::afterCreation()
{
    return true;
}

void KwFigure::relinkAfterCopy()
{
}

bool KwFigure::finishCreationStep(QWidget *, int)
{
    return true;
}

void KwFigure::drawHandles(QPainter *painter, double zoom) const
{
    if (!m_ShowHandles || !painter || zoom <= 0.0)
        return;
    // Divided by the zoom so that handles keep their size on the screen: a control point size of 4
    // at zoom 2 gives h = 2 and a square 4 units wide.
    const double h = GADSettings::controlPointSize() / zoom;
    KwPen pen(QColor(0, 0, 0, 150));
    pen.setPoints(0.75 / zoom);
    painter->save();
    painter->setPen(pen.pen());
    const bool locked = m_EditData && m_EditData->isLocked();
    const int count = qMin(int(m_ControlPoints), m_CP.size());
    // The sliders are the last m_NumSliders of the points in use. With 5 in use and 2 sliders,
    // points 0 to 2 are drawn as squares and 3 and 4 as circles. If there are more sliders than
    // points, all are drawn as circles.
    const int ordinary = qMax(0, count - m_NumSliders);
    for (int i = 0; i < ordinary; ++i) {
        if (!m_CP.at(i).drawSelect())
            continue;
        QColor colour = locked ? QColor(150, 150, 150) : controlPointColor(i);
        colour.setAlpha(150);
        painter->setBrush(QBrush(colour));
        // Mapped points carry the scale of the array; multiplying by its inverse takes it out
        // again before painting.
        const KwVector p = m_CP.mappedPoint(i) * (1.0 / m_CP.scale());
        painter->drawRect(QRectF(p.x - h, p.y - h, 2 * h, 2 * h));
    }
    const int radius = int(h);
    for (int i = ordinary; i < count; ++i) {
        const KwVector p = m_CP.mappedPoint(i) * (1.0 / m_CP.scale());
        const bool centreOk = p.x >= 0.0 && p.x <= 1000000.0 && p.y >= 0.0 && p.y <= 1000000.0;
        // A radius cut down to 0 draws nothing, as when size 4 meets zoom 5. A coordinate that is
        // not a number fails the range test as well.
        if (!centreOk || radius < 1 || radius > 1000000)
            continue;
        painter->setBrush(QBrush(QColor(200, 200, 200, 150)));
        painter->drawEllipse(p.toQPointF(), radius, radius);
    }
    painter->restore();
}

// The page, when there is one, both fills in the point and says whether it counts. A figure for
// which no opener is found beeps and returns 0.
int KwFigure::editProperties(QWidget *parent, KwFigurePage *page, KwUndoStack *undoStack, int,
                             bool)
{
    KwPropertiesRequest request;
    request.parent = parent;
    request.page = page;
    request.undoStack = undoStack;
    if (page)
        request.atPoint = page->propertiesPoint(*this, &request.point);
    if (KwPropertiesOpener open = propertiesOpener(*this))
        return open(*this, request);
    KwDialogs::instance()->beep();
    return 0;
}

// Here the caller's point always counts, and the request carries neither a page nor an undo stack.
int KwFigure::editPropertiesAt(const QPoint &point, QWidget *parent)
{
    KwPropertiesRequest request;
    request.parent = parent;
    request.point = point;
    request.atPoint = true;
    if (KwPropertiesOpener open = propertiesOpener(*this))
        return open(*this, request);
    KwDialogs::instance()->beep();
    return 0;
}

void KwFigure::collectPointsOnFigure(const KwVector &p, GADAttractedPointArray &points,
                                     int complexity)
{
    const KwAOptionArray &kinds = KwAOptionArray::instance();
    if (!m_Geometry || !kinds.isOffered(8, complexity))
        return;
    GADAttractedPoint point;
    point.setFigure1(this);
    point.setFigure2(nullptr);
    // nearestPoint writes the parameter straight into the point's dependency, so it has to run
    // before the group number and point ID are taken from that parameter's ref below.
    point.setSnapPosition(m_Geometry->nearestPoint(p, point.editDependency().editParameter(), 1));
    point.copyKindEntry(8);
    point.setKind(0);
    point.editDependency().setLevel(KwLL_ONFIGURE);
    point.editDependency().setParentID1(int(m_UniqueID));
    point.editDependency().setGrNum1(point.dependency().parameter().ref());
    point.editDependency().setPointID(point.dependency().parameter().ref());
    // A parameter still at emptyValue names no place on the figure, so such a point is not
    // offered.
    if (point.dependency().parameter().d1() != emptyValue)
        points.append(point);
}

// The list stays in m_SpecialPoints after the call, unlike the candidate scratch, and is emptied
// even when there is no geometry.
void KwFigure::collectSpecialPoints(GADAttractedPointArray &points, int complexity)
{
    m_SpecialPoints.clear();
    if (m_Geometry)
        m_Geometry->specialPoints(m_SpecialPoints, complexity);
    for (int i = 0; i < m_SpecialPoints.size(); ++i) {
        GADAttractedPoint &point = m_SpecialPoints[i];
        point.setFigure1(this);
        point.editDependency().setParentID1(int(m_UniqueID));
        // The place in the list becomes the point's ID, so a change in the order in which a
        // description lists its special points changes what a stored ID refers to.
        point.editDependency().setPointID(i);
        points.append(point);
    }
}

// Collects into the scratch list first, so that only the new candidates get this figure's pointers
// and ID before they join the caller's list.
void KwFigure::collectPairCandidates(KwFigure *other, GADCandidateList &candidates,
                                     int complexity)
{
    m_CandidateScratch.clear();
    if (!m_Geometry || !other || !other->m_Geometry)
        return;
    m_Geometry->pairCandidates(*other->m_Geometry, m_CandidateScratch, complexity);
    for (GADCandidate &scratch : m_CandidateScratch) {
        GADCandidate candidate = std::move(scratch);
        candidate.setFigure1(this);
        candidate.setFigure2(other);
        candidate.setId1(int(m_UniqueID));
        candidates.append(std::move(candidate));
    }
    // The entries have been moved from, so they must not stay for the next search.
    m_CandidateScratch.clear();
}

void KwFigure::collectRelativePoints(const KwVector &p, GADAttractedPointArray &points,
                                     KwFigure *edited, int complexity)
{
    // The figure being edited is left out, as it would otherwise be drawn to its own geometry.
    if (edited == this || !m_Geometry)
        return;
    const int placedType = edited && edited->m_Geometry ? edited->m_Geometry->type() : 0;
    // The descriptions only append: what they add is made this figure's in place, which
    // a search over a full page does for every figure at every move.
    const int from = points.size();
    m_Geometry->perpendicularPoints(p, points, placedType, complexity);
    // With 12 points already collected and 3 added, only entries 12 to 14 are changed; the earlier
    // ones keep the figures that offered them.
    for (int i = from; i < points.size(); ++i) {
        GADAttractedPoint &point = points[i];
        point.setFigure1(this);
        point.setFigure2(nullptr);
        point.editDependency().setParentID1(int(m_UniqueID));
    }
}

void KwFigure::collectPairPoints(KwFigure *, GADAttractedPointArray &, int)
{
    // No description offers points for a pair of figures: the group-like figures
    // override this for their members.
    m_PairPoints.clear();
}

void KwFigure::collectRelativeCandidates(const KwVector &p, GADCandidateList &candidates,
                                         KwFigure *edited, int complexity)
{
    if (edited == this)
        return;
    m_CandidateScratch.clear();
    if (!m_Geometry)
        return;
    // The edited figure's geometry is passed on as it is and may be null even when that figure is
    // not.
    m_Geometry->guideCandidates(p, m_CandidateScratch, edited ? edited->m_Geometry : nullptr,
                                complexity);
    for (GADCandidate &scratch : m_CandidateScratch) {
        GADCandidate candidate = std::move(scratch);
        candidate.setFigure1(this);
        candidate.setFigure2(nullptr);
        candidate.setId1(int(m_UniqueID));
        candidates.append(std::move(candidate));
    }
    m_CandidateScratch.clear();
}

GADBase *KwFigure::newGeometryCopy() const
{
    // A copy of the description's own class: a plain GADBase carrying a line's kind
    // number would be taken for a line by the intersection table.
    return m_Geometry ? m_Geometry->clone() : new GADBase;
}

void KwFigure::collectShapeCandidate(GADCandidateList &candidates, int)
{
    if (m_NoShapeCandidate)
        return;
    m_CandidateScratch.clear();
    GADCandidate candidate;
    // The candidate owns its copy through the unique_ptr, so it does not depend on this figure's
    // own geometry object staying alive.
    candidate.setShape(std::unique_ptr<GADBase>(newGeometryCopy()));
    candidate.setFigure1(this);
    candidate.setFigure2(nullptr);
    candidate.setId1(int(m_UniqueID));
    candidates.append(std::move(candidate));
}

// Turns the points and marks the figure, but leaves the geometry as it was. The caller has to
// bring it up to date, as turnRotationImage does at once and finishEdit does after a drag.
void KwFigure::rotateControlPoints(double angle, KwVector pivot, double step, bool snap)
{
    m_CP.rotate(angle, pivot, step, snap);
    m_NeedUpdate = true;
}

void KwFigure::TranslateAllCP(KwVector offset)
{
    // An attached point takes its place from another figure, so a figure that has one is not moved
    // as a whole.
    if (m_CP.hasAttachedPoint())
        return;
    if (m_EditData && m_EditData->isLocked())
        return;
    m_CP.translate(offset);
    m_NeedUpdate = true;
    // The order matters: the special points are worked out from the new geometry, and the
    // dependents from both.
    UpdateGeometryInfo();
    // Points locked to this figure's special points follow the new ones, not the cache
    // of before the move.
    refreshSpecialPoints();
    updateDependents(0);
}

void KwFigure::reflectControlPoints(GADLine line)
{
    line.update();
    for (int i = 0; i < m_CP.size(); ++i) {
        KwParameter unused;
        const KwVector position = m_CP.position(i);
        const KwVector foot = line.nearestPoint(position, unused, 0);
        // Going twice the way to the foot lands on the other side of the line. For the upright
        // line x = 5, the point (2, 3) has its foot at (5, 3) and ends at (8, 3).
        m_CP.pointAt(i) = position + (foot - position) * 2.0;
    }
    UpdateGeometryInfo();
    mirrorHangingAngles(line);
}

void KwFigure::paintScaled(QPainter *painter, bool atUnitScale, const KwFigurePage *page) const
{
    // A const figure cannot change its own scale, so an image copy is set to 1.0 and painted
    // instead. Passing false in the inner call keeps it from coming back here.
    if (atUnitScale && m_CP.scale() != 1.0) {
        const std::unique_ptr<KwFigureImage> unit = KwFigureImage::of(*this);
        if (!unit)
            return;
        unit->figure().setScale(1.0);
        unit->figure().paintScaled(painter, false, page);
        return;
    }
    QBrush brush = m_EditData ? m_EditData->brush() : QBrush();
    drawWithMode(painter, drawingPen(paintMode(page)), &brush, page);
    // Painted after the figure itself, so that the turned outline lies on top during a drag.
    paintRotationImage(painter, false, page);
}

void KwFigure::paintRotationImage(QPainter *painter, bool atUnitScale,
                                  const KwFigurePage *page) const
{
    if (m_Rotating && m_RotationImage)
        m_RotationImage->figure().paintScaled(painter, atUnitScale, page);
}

void KwFigure::setScale(double scale)
{
    m_CP.setScale(scale);
    m_CP.setChanged(true);
    // The mapped points have to carry the new scale before UpdateGeometryInfo runs, or the
    // geometry could be built from the old ones.
    m_CP.updateMappedPoints();
    m_NeedUpdate = true;
    UpdateGeometryInfo();
}

void KwFigure::pageDeviceChanged()
{
}

void KwFigure::prepareForPaint(QPainter *)
{
}

QRect KwFigure::extent(int) const
{
    return QRect(0, 0, 0, 0);
}

QRect KwFigure::controlPointBounds() const
{
    if (m_CP.size() == 0)
        return QRect(0, 0, 0, 0);
    // Points come from files: a coordinate far off the page (or not a number) is held to
    // a range in which the rectangle's integer corners and sizes cannot overflow.
    const auto held = [](double v) {
        constexpr double limit = 1.0e8;
        // Two points held at opposite limits give a width of 200000001, well inside an int. A
        // value that is not finite counts as 0.
        return std::isfinite(v) ? qBound(-limit, v, limit) : 0.0;
    };
    const KwVector first = m_CP.mappedPoint(0);
    // Each point counts as a 1 by 1 rectangle, because QRectF::united skips one of zero size.
    // Points at (10, 20) and (30, 50) give left 10, top 20, width 21 and height 31.
    QRectF r(held(first.x), held(first.y), 1.0, 1.0);
    const int count = qMin(int(m_ControlPoints), m_CP.size());
    for (int i = 1; i < count; ++i) {
        const KwVector p = m_CP.mappedPoint(i);
        r = r.normalized().united(QRectF(held(p.x), held(p.y), 1.0, 1.0));
    }
    return QRect(int(r.left()), int(r.top()), int(r.width()), int(r.height()));
}

bool KwFigure::Near(const KwVector &, double) const
{
    return false;
}

bool KwFigure::isOnFigure(const KwVector &p) const
{
    return Near(p, 1e-8);
}

int KwFigure::controlPointAt(KwVector *p) const
{
    if (!m_ShowHandles || !p)
        return -1;
    const int t = GADSettings::selectTolerance();
    // The square of half the tolerance, cut to a whole number: a tolerance of 10 gives 25, a reach
    // of 5, while 5 gives 6, a reach of about 2.4. Comparing squares saves the root.
    const double limit = double((t * t) / 4);
    // Runs from the last point down, so where handles overlap the one drawn on top is found first.
    // On a hit *p moves to the exact place of the point; on a miss it is left alone.
    for (int i = qMin(int(m_ControlPoints), m_CP.size()) - 1; i >= 0; --i) {
        if (!m_CP.at(i).drawSelect())
            continue;
        const KwVector d = *p - m_CP.position(i);
        if (d.x * d.x + d.y * d.y <= limit) {
            *p = m_CP.position(i);
            return i;
        }
    }
    return -1;
}

// Goes on past points within reach that are not locked to a point, so a locked one lying under
// another handle is still found. Unlike controlPointAt it does not change *p.
bool KwFigure::lockedControlPointAt(KwVector *p) const
{
    if (!m_ShowHandles || !p)
        return false;
    const int t = GADSettings::selectTolerance();
    const double limit = double((t * t) / 4);
    for (int i = qMin(int(m_ControlPoints), m_CP.size()) - 1; i >= 0; --i) {
        if (!m_CP.at(i).drawSelect())
            continue;
        const KwVector d = *p - m_CP.position(i);
        if (d.x * d.x + d.y * d.y <= limit
            && m_CP.at(i).dependency().level() == KwLL_LOCKEDTOPOINT)
            return true;
    }
    return false;
}

void KwFigure::ModifyCP(int, GADAttractedPoint, KwVector, bool, bool)
{
}

QString KwFigure::extraText() const
{
    return QString();
}

void KwFigure::setCreationPoint(GADAttractedPoint *point)
{
    if (!m_DependenciesEnabled || !point)
        return;
    // The child ID is written into the caller's point first, so the copy kept for the current
    // control point already names this figure.
    point->editDependency().setChildID(int(m_UniqueID));
    m_CP.setDependency(m_CurrentCP, point->dependency());
}

bool KwFigure::creationClick()
{
    return false;
}

void KwFigure::UpdateGeometryInfo()
{
}

void KwFigure::setLineColor(const QColor &color)
{
    if (m_EditData)
        m_EditData->setPenColor(color);
}

void KwFigure::setLineStyle(int style)
{
    if (m_EditData)
        m_EditData->setPenStyle(Qt::PenStyle(style));
}

void KwFigure::setLineThickness(const QString &thickness)
{
    if (m_EditData)
        m_EditData->setLineThickness(thickness);
}

void KwFigure::setFillColor(const QColor &color)
{
    if (m_EditData)
        m_EditData->setBrushColor(color);
}

// Changes the alpha alone, from 0 to 255 as QColor counts it, and keeps the rest of the fill
// colour.
void KwFigure::setFillAlpha(int alpha)
{
    if (!m_EditData)
        return;
    QColor colour = m_EditData->brush().color();
    colour.setAlpha(alpha);
    m_EditData->setBrushColor(colour);
}

void KwFigure::setFillStyle(int style)
{
    if (m_EditData)
        m_EditData->setBrushStyle(Qt::BrushStyle(style));
}

void KwFigure::setConstants(KwConstantSet *constants)
{
    m_Constants = constants;
}

void KwFigure::constantsChanged()
{
}

void KwFigure::invalidateInner(int)
{
}

KwVector KwFigure::oppositePoint(int i) const
{
    if (i < 0 || i >= m_CP.size())
        return GADBase::noPoint();
    return m_CP.mappedPoint(i);
}

// Swaps 0 and 1; an index from 2 up gives 0.
int KwFigure::oppositeIndex(int i) const
{
    return i <= 1 ? 1 - i : 0;
}

bool KwFigure::controlPointsUnlocked() const
{
    return !(m_EditData && m_EditData->isLocked());
}

int KwFigure::complexityCount() const
{
    return 1;
}

int KwFigure::complexityCount(bool) const
{
    return complexityCount();
}

void KwFigure::remapToRect(qint32, qint32, qint32, qint32)
{
    m_CP.refreshChangedPoints();
}

QString KwFigure::shortTemplate() const
{
    return QString();
}

QString KwFigure::infoTemplate() const
{
    return QString();
}

// The names are replaced in the order of m_Variables, each in the text the earlier ones left. A
// name that begins another one therefore has to stand after it, or the longer name would be broken
// up.
QString KwFigure::measurementText() const
{
    QString text = shortTemplate();
    for (const QString &name : m_Variables.split(QLatin1Char(','))) {
        // QString::replace with an empty pattern would insert between every character.
        if (!name.isEmpty())
            text.replace(name, variableValue(name));
    }
    // The unit codes go last, so one that came in with a variable's value is replaced too.
    for (const char *unit : {"$u", "$su", "$cu"}) {
        const QString name = QString::fromLatin1(unit);
        text.replace(name, unitVariableText(name));
    }
    return text;
}

// The text is set after the clear and before prepareAnnotation adds the codes and their values.
// With an empty template the annotation is still cleared and anchored, and false tells the caller
// there is nothing to show.
bool KwFigure::attachInfoAnnotation(KwFigureAnnotation *annotation, const QPoint &anchor)
{
    annotation->loadDefaultFont();
    const QString text = infoTemplate();
    annotation->clear(true);
    annotation->setPlainText(text, false);
    prepareAnnotation(annotation);
    annotation->setAnchor(KwVector(anchor.x(), anchor.y()), QPointF(anchor), m_AnchorType, true);
    return !text.isEmpty();
}

// Keeps the colours of the default font at half opacity (128 of 255) but puts a fixed font in
// place of the font itself. It sets no anchor, which attachInfoAnnotation does.
bool KwFigure::attachDefaultAnnotation(KwFigureAnnotation *annotation)
{
    annotation->loadDefaultFont();
    QColor colour = annotation->fontColor();
    colour.setAlpha(128);
    annotation->setFontColor(colour);
    colour = annotation->secondColor();
    colour.setAlpha(128);
    annotation->setSecondColor(colour);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.0);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    annotation->setFont(font);
    KwPen pen;
    pen.setPoints(0.0);
    annotation->setRectanglePen(pen);
    QColor white(Qt::white);
    white.setAlpha(128);
    annotation->setRectangleBrush(QBrush(white, Qt::SolidPattern));
    const QString text = infoTemplate();
    annotation->clear(true);
    annotation->setPlainText(text, false);
    prepareAnnotation(annotation);
    return !text.isEmpty();
}

KwVector KwFigure::directionAt(KwParameter k1, KwParameter k2) const
{
    const KwVector p1 = pointAtParameter(k1);
    KwParameter k = k2;
    // Samples the figure 0.02 from k1 towards k2, so the result points away from k2. With k1 at
    // 0.5 and k2 at 0.8 the second point is taken at 0.52, and the direction runs from there back
    // to 0.5.
    k.setD1(k1.d1() > k2.d1() ? k1.d1() - 0.02 : k1.d1() + 0.02);
    const KwVector p2 = pointAtParameter(k);
    KwVector d = p1 - p2;
    d.normalize();
    return d;
}

KwVector KwFigure::normalAt(KwParameter k1, KwParameter k2) const
{
    const KwVector d = directionAt(k1, k2);
    // A quarter turn of the direction: (1, 0) becomes (0, 1). The length stays 1.
    return KwVector(-d.y, d.x);
}

GADLine KwFigure::tangentLineAt(KwParameter k) const
{
    const KwVector p1 = pointAtParameter(k);
    // Near the end the second point is taken behind the first, so that the parameter stays within
    // 1: at 1.0 it is 0.999. The line then runs against the figure's direction.
    KwParameter next(k.d1() < 0.97 ? k.d1() + 0.001 : k.d1() - 0.001);
    next.setRef(k.ref());
    const KwVector p2 = pointAtParameter(next);
    GADLine line(p1, p2);
    line.update();
    return line;
}

KwVector KwFigure::offsetPointAhead(KwParameter k, bool forward, bool side) const
{
    const KwVector p1 = pointAtParameter(k);
    const double t2 = forward ? k.d1() + 0.001 : k.d1() - 0.001;
    // A step past either end of the figure has no point to take a direction from.
    if (t2 < 0.0 || t2 > 1.0)
        return GADBase::noPoint();
    KwParameter next = k;
    next.setD1(t2);
    KwVector d = pointAtParameter(next) - p1;
    d.normalize();
    KwVector n(-d.y, d.x);
    if (!side)
        n = n * -1.0;
    // 40 along the figure and 4 to the side. From (100, 100) with direction (1, 0) this gives
    // (140, 104), or (140, 96) when side is false.
    return p1 + d * 40.0 + n * 4.0;
}

KwVector KwFigure::offsetPointBehind(KwParameter k, bool backward, bool side) const
{
    const KwVector p1 = pointAtParameter(k);
    KwParameter previous = k;
    previous.setD1(backward ? k.d1() - 0.001 : k.d1() + 0.001);
    // With backward set, d points along the figure and the result lies 40 behind p1: from (100,
    // 100) with direction (1, 0) it is (60, 104). Without it d is reversed, and so are both
    // offsets.
    KwVector d = p1 - pointAtParameter(previous);
    d.normalize();
    KwVector n(-d.y, d.x);
    if (!side)
        n = n * -1.0;
    return p1 - d * 40.0 + n * 4.0;
}

KwPen KwFigure::defaultPen() const
{
    return KwPen();
}

QBrush KwFigure::defaultBrush() const
{
    return QBrush();
}

void KwFigure::loadStyleDefaults(bool)
{
}

void KwFigure::updateData(QString, QString, KwEquationMode, bool)
{
}

// readOwnFields and then the style record's read take the values back in this order. The style
// goes last and carries no sign of being absent, so the figure that reads must have a record
// exactly when the one that wrote did.
bool KwFigure::write(QDataStream &stream)
{
    stream << quint8(1) << quint32(m_ControlPoints);
    m_CP.write(stream);
    stream << qint32(m_NumSliders) << qint32(m_Type) << quint8(m_GroupCount)
           << quint32(m_UniqueID);
    if (m_EditData)
        m_EditData->write(stream);
    return stream.status() == QDataStream::Ok;
}

namespace {

// The stored number of points in use can never exceed the points read.
uint pointsInUse(qint64 stored, const KwControlPointArray &points)
{
    // A stored count of 7 with 4 points read gives 4, and a negative one gives 0. Loops over the
    // points in use rely on this bound.
    if (stored < 0 || stored > points.size()) {
        qWarning("KwFigure: %lld control points in use but %d stored", stored, points.size());
        return uint(qBound<qint64>(0, stored, points.size()));
    }
    return uint(stored);
}

} // namespace

// Version 0 stands for an empty figure: the call succeeds, sets *empty and leaves the fields as
// they were. Otherwise everything is read into locals, so a stream that breaks off changes
// nothing.
bool KwFigure::readOwnFields(QDataStream &stream, const KwFileVersion &fileVersion, bool *empty)
{
    if (!fileVersion.isCurrentGeneration())
        return false;
    quint8 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok)
        return false;
    *empty = version == 0;
    if (*empty)
        return true;
    quint32 inUse = 0;
    KwControlPointArray points = m_CP;
    stream >> inUse;
    if (stream.status() != QDataStream::Ok || !points.readAnyGeneration(stream, fileVersion))
        return false;
    qint32 sliders = 0;
    qint32 type = 0;
    quint8 groupCount = 0;
    quint32 id = 0;
    stream >> sliders >> type >> groupCount >> id;
    if (stream.status() != QDataStream::Ok)
        return false;
    m_CP = points;
    // Taken after m_CP is replaced, because the count is bounded by the size of the new array.
    m_ControlPoints = pointsInUse(inUse, m_CP);
    m_NumSliders = sliders;
    m_Type = type;
    m_GroupCount = groupCount;
    m_UniqueID = id;
    return true;
}

bool KwFigure::read(QDataStream &stream, const KwFileVersion &fileVersion)
{
    bool empty = false;
    if (!readOwnFields(stream, fileVersion, &empty))
        return false;
    // When the style record fails, the figure's own fields have already been replaced, so false
    // does not mean an unchanged figure.
    return empty || !m_EditData || m_EditData->read(stream, fileVersion);
}

bool KwFigure::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 4)
        return false;
    qint16 version = 0;
    if (!readRawInt16(stream, version))
        return false;
    if (version < 1)
        return true;
    qint32 inUse = 0;
    KwControlPointArray points = m_CP;
    if (!readRawInt32(stream, inUse) || !points.readAnyGeneration(stream, fileVersion))
        return false;
    qint32 sliders = 0;
    // Read only to get past it in the stream.
    qint32 storedType = 0;
    quint8 groupCount = 0;
    qint32 id = 0;
    if (!readRawInt32(stream, sliders) || !readRawInt32(stream, storedType)
        || !readByte(stream, groupCount) || !readRawInt32(stream, id))
        return false;
    // The type comes from the list's converted tool code, not from the record.
    m_CP = points;
    m_ControlPoints = pointsInUse(inUse, m_CP);
    m_NumSliders = sliders;
    m_GroupCount = groupCount;
    m_UniqueID = uint(id);
    return !m_EditData || m_EditData->read(stream, fileVersion);
}

// Differs from generation 4 in its unsigned version, in the count of points in use being a single
// byte, and in taking the type from the record.
bool KwFigure::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 3)
        return false;
    quint16 version = 0;
    if (!readRawUInt16(stream, version))
        return false;
    if (version < 1)
        return true;
    quint8 inUse = 0;
    KwControlPointArray points = m_CP;
    if (!readByte(stream, inUse) || !points.readAnyGeneration(stream, fileVersion))
        return false;
    qint32 sliders = 0;
    qint32 type = 0;
    quint8 groupCount = 0;
    qint32 id = 0;
    if (!readRawInt32(stream, sliders) || !readRawInt32(stream, type)
        || !readByte(stream, groupCount) || !readRawInt32(stream, id))
        return false;
    m_CP = points;
    m_ControlPoints = pointsInUse(inUse, m_CP);
    m_NumSliders = sliders;
    m_Type = type;
    m_GroupCount = groupCount;
    m_UniqueID = uint(id);
    return !m_EditData || m_EditData->read(stream, fileVersion);
}

bool KwFigure::readAnyGeneration(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return read(stream, fileVersion) || readVersion4(stream, fileVersion)
           || readVersion3(stream, fileVersion);
}

void KwFigure::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeUInt(QStringLiteral("m_ControlPoints"), &m_ControlPoints, mode);
    record.exchangeInt(QStringLiteral("m_NumSliders"), &m_NumSliders, mode);
    record.exchangeUChar(QStringLiteral("m_GroupCount"), &m_GroupCount, mode);
    record.exchangeUInt(QStringLiteral("m_UniqueID"), &m_UniqueID, mode);
    exchangeObject(record, QStringLiteral("m_CP"), m_CP, mode);
    if (m_EditData) {
        exchangeObject(record, QStringLiteral("data"), *m_EditData, mode);
    } else {
        // An empty text stands under the same name, so the record has a "data" entry with or
        // without a style.
        QString none;
        record.exchangeString(QStringLiteral("data"), &none, mode);
    }
    int type = m_Type;
    record.exchangeInt(QStringLiteral("m_Type"), &type, mode);
    if (isReadMode(mode)) {
        m_Type = type;
        // The count was exchanged before the points, so only now can it be held to the number of
        // points that arrived.
        if (m_ControlPoints > uint(m_CP.size()))
            m_ControlPoints = pointsInUse(m_ControlPoints, m_CP);
    }
}

// A page painting its fill mask overrides the figure's own mode.
int KwFigure::paintMode(const KwFigurePage *page) const
{
    return page && page->fillMask() ? 3 : m_DrawMode;
}

KwPen KwFigure::drawingPen(int mode) const
{
    KwPen pen = m_EditData ? m_EditData->pen() : KwPen();
    // The width comes from the thickness text and replaces whatever width the pen carries.
    if (m_EditData)
        pen.setWidthText(m_EditData->lineThickness());
    if (mode == 3) {
        // drawWithMode sets the mask pen again, to 1.0, for the lines it draws itself.
        pen.setPoints(0.5);
        pen.setColor(QColor(QStringLiteral("snow")));
    }
    return pen;
}

// Mode 0 paints the figure in full, 1 a thin dashed outline, 2 the line in the attracted colour
// and 3 the fill mask; other modes paint nothing. The pen and the fill are local copies, so the
// changes made here do not reach the style record.
void KwFigure::drawWithMode(QPainter *painter, KwPen pen, QBrush *brush, const KwFigurePage *page) const
{
    QBrush fill = brush ? *brush : QBrush();
    switch (paintMode(page)) {
    case 0:
        // The fill goes first, so that the outline lies over its edge.
        drawFill(painter, pen, fill);
        drawLine(painter, pen, fill, page);
        break;
    case 1:
        painter->setRenderHint(QPainter::Antialiasing, false);
        pen.setPoints(0.75);
        pen.setStyle(Qt::DashLine);
        fill.setStyle(Qt::NoBrush);
        drawLine(painter, pen, fill, page);
        // Switched on again without asking for the earlier state, so the painter is taken to be
        // antialiased when it arrives.
        painter->setRenderHint(QPainter::Antialiasing, true);
        break;
    case 2:
        pen.setColor(GADSettings::attractedColor());
        drawLine(painter, pen, fill, page);
        break;
    case 3:
        // Without antialiasing the mask lines have hard edges and no blended colours along them.
        painter->setRenderHint(QPainter::Antialiasing, false);
        pen.setColor(QColor(QStringLiteral("snow")));
        pen.setStyle(Qt::SolidLine);
        pen.setPoints(1.0);
        if (m_Type != KwFigureType::FloodFill)
            fill.setStyle(Qt::NoBrush);
        drawLine(painter, pen, fill, page);
        painter->setRenderHint(QPainter::Antialiasing, true);
        break;
    default:
        break;
    }
}

void KwFigure::finishRotation()
{
    m_Rotating = false;
    m_RotationImage.reset();
    // Such a step code leaves the points unturned, as the image was during the drag.
    if (m_RotationStep > 1)
        return;
    // Taken before the turn, as the difference of the two directions gives the angle the points
    // really turned.
    const double before = m_CP.rotationAngle();
    rotateControlPoints(m_RotationAngle, m_RotationPivot, m_RotationStep == 0 ? 1.0 : 15.0, true);
    // The steps and the snap to right angles turn the points by other than the drag's
    // angle; the points hanging on a circle follow by the angle the points turned.
    const double after = m_CP.rotationAngle();
    if (m_CP.size() >= 2 && before != KwControlPointArray::noDirection
        && after != KwControlPointArray::noDirection) {
        // Brought into the range above -180 up to 180: a direction of 170 before and -170 after
        // gives 340, which becomes -20. When either direction is missing, the drag's own angle
        // stands.
        double turn = before - after;
        while (turn > 180.0)
            turn -= 360.0;
        while (turn <= -180.0)
            turn += 360.0;
        m_RotationAngle = turn;
    }
}

// Brings everything that hangs on the points up to date in turn: geometry, special points, then
// dependents. The rotation angle is cleared last, so that it is still there while the dependents
// are updated.
void KwFigure::finishEdit()
{
    UpdateGeometryInfo();
    setChanged(false);
    refreshSpecialPoints();
    updateDependents(0);
    m_RotationAngle = 0.0;
}

bool KwFigure::keyPress(QKeyEvent *, KwUndoStack *)
{
    return false;
}
