/*
 * Turns one seed point and a fill into a flood fill of the page's mask image, and draws a cross as
 * its handle. Creation stores the snapped position as control point 0, and UpdateGeometryInfo
 * copies the mapped point into m_Point, the geometry the base class sees. Painting runs from
 * drawLine to fillPicture, which reads the control point directly and takes colour and pattern
 * from the edit data. The registration at the end tells the factory how to build the figure.
 */
#include "figures/regions/kwfigclickregion.h"
#include "figures/kwfigureslog.h"

#include "figures/family/kwfamily.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/framework/kwfigurepage.h"
#include "figures/gad/gadsettings.h"

#include "foundation/image/kwimagetools.h"

#include <QtCore/QDebug>
#include <QtGui/QPainter>

#include <cmath>

namespace {
constexpr int clickRegionType = 53;
// A solid fill darker than this grey level gets a white marker.
constexpr int darkGrey = 128;
}

KwFigClickRegion::KwFigClickRegion()
{
    // The base gets a pointer to a member, not an object of its own, so the destructor has to take
    // it back.
    setGeometry(&m_Point);
    controlPointsRef().resize(1);
    setControlPointCount(1);
    setType(clickRegionType);
    setName(QStringLiteral("Click Region"));
    setKind(QStringLiteral("Click Region"));
    setOffersShapeCandidate(false);
    setClassName(QStringLiteral("KwFigClickRegion"));
}

KwFigClickRegion::~KwFigClickRegion()
{
    // Members are destroyed before the base destructor runs, so the base must not be left pointing
    // at m_Point.
    setGeometry(nullptr);
}

void KwFigClickRegion::assign(const KwFigClickRegion &other)
{
    copyFrom(&other);
}

void KwFigClickRegion::drawLine(QPainter *painter, const KwPen &, const QBrush &,
                                const KwFigurePage *page) const
{
    // The pen and brush arguments are ignored. Without a page, or outside its mask pass, the
    // pointer is null and nothing is drawn.
    QImage *mask = page ? page->fillMask() : nullptr;
    // The painter draws into the mask with its own transform.
    if (mask && painter)
        fillPicture(*mask, painter->deviceTransform());
}

bool KwFigClickRegion::fillPicture(QImage &picture, const QTransform &device) const
{
    if (picture.isNull() || controlPoints().size() < 1 || !editData())
        return false;
    // The seed's pixel is where the transform puts the seed.
    const QPointF seed = device.map(KwFamily::displayPoint(controlPoints(), 0));
    // Converting NaN or infinity to int is undefined in C++, so a seed that maps to either is
    // refused before the casts below.
    if (!std::isfinite(seed.x()) || !std::isfinite(seed.y()))
        return false;
    const QBrush &brush = editData()->brush();
    // Rounding down keeps a seed just outside the picture outside: -0.3 becomes pixel -1, where a
    // plain cast would give 0. A seed at 12.7 lies in pixel 12.
    return floodFillPattern(picture, int(std::floor(seed.x())), int(std::floor(seed.y())), brush.color(),
                            brush.style());
}

void KwFigClickRegion::drawMarkers(QPainter *painter, double zoom) const
{
    if (!painter || zoom <= 0 || !showHandles() || controlPoints().size() < 1)
        return;
    const QColor fill = editData() ? editData()->brush().color() : QColor(Qt::white);
    const Qt::BrushStyle style = editData() ? editData()->brush().style() : Qt::SolidPattern;
    // The plain mean of the channels decides the ink: (200, 100, 50) gives 116, so a solid fill
    // gets a white cross. A mean of exactly 128 still counts as dark, and any pattern gets black.
    const int grey = (fill.red() + fill.green() + fill.blue()) / 3;
    QColor ink = grey > darkGrey || style != Qt::SolidPattern ? QColor(0, 0, 0) : QColor(255, 255, 255);
    ink.setAlpha(150);
    QPen pen(ink);
    // Width and arm length are divided by the zoom to cancel a painter scaled by it: at zoom 4 the
    // pen is 0.25 wide and covers one unit on the device.
    pen.setWidthF(1.0 / zoom);
    painter->save();
    painter->setPen(pen);
    const double s = GADSettings::controlPointSize() / zoom;
    for (int i = 0; i < controlPoints().size(); ++i) {
        if (!controlPoints().at(i).drawSelect())
            continue;
        const QPointF c = KwFamily::displayPoint(controlPoints(), i);
        painter->drawLine(QPointF(c.x() - s, c.y() - s), QPointF(c.x() + s, c.y() + s));
        painter->drawLine(QPointF(c.x() + s, c.y() - s), QPointF(c.x() - s, c.y() + s));
    }
    painter->restore();
}

void KwFigClickRegion::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    if (!point)
        return;
    // The control point has to be set first, because UpdateGeometryInfo reads it back to refresh
    // m_Point.
    setPoint(0, point->snapPosition());
    UpdateGeometryInfo();
}

bool KwFigClickRegion::creationClick()
{
    UpdateGeometryInfo();
    return true;
}

void KwFigClickRegion::UpdateGeometryInfo()
{
    if (controlPoints().size() < 1)
        return;
    m_Point.setPoint(controlPoints().mappedPoint(0));
}

bool KwFigClickRegion::Near(const KwVector &p, double) const
{
    qCDebug(kwFiguresLog) << "KwFigClickRegion::Near";
    // controlPointAt takes a pointer to a non-const vector, so it works on a copy. Only index 0,
    // the seed, counts as a hit.
    KwVector q = p;
    return controlPointAt(&q) == 0;
}

GADBase *KwFigClickRegion::newGeometryCopy() const
{
    return new GADPoint(m_Point);
}

QRect KwFigClickRegion::extent(int) const
{
    return QRect();
}

int KwFigClickRegion::editProperties(QWidget *, KwFigurePage *, KwUndoStack *, int, bool)
{
    return 0;
}

QString KwFigClickRegion::shortTemplate() const
{
    return KwFigure::tr("Click Region");
}

QString KwFigClickRegion::infoTemplate() const
{
    return KwFigure::tr("");
}

void registerClickRegionFigures()
{
    static const KwFigureKind kinds[] = {
        {KwFigureType::FloodFill, "KwFigClickRegion", [](int type) -> KwFigure * {
             auto *region = new KwFigClickRegion;
             // The constructor has already set type 53; the type the factory asks for replaces it.
             region->setType(type);
             return region;
         },
         KwFigureKind::Plain, 3, &ownPropertiesDialog,
         {"toolFloodFill", KW_TOOL_TEXT("Flood Fill"), nullptr, KwToolGroup::None}},
    };
    GADFactory::registerKinds(kinds);
}
