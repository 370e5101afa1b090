/*
 * Draws an image stretched into a frame spanned by two opposite corners, and registers that figure
 * kind. finishCreationStep fills the style record from a chosen file; drawLine then takes the
 * signed frame from drawnRect and the image from the record. The signs carry the mirroring:
 * drawnRect keeps them, and drawLine turns them into a positive box and two mirror flags. The
 * snapping collectors add nothing.
 */
#include "figures/pictures/kwfigbitmap.h"

#include "figures/family/kwfamily.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"

#include "foundation/seams/kwdialogs.h"

#include <QtGui/QPainter>

#include <cmath>

namespace {
// The framework's empty colour paints as black on black; these keep the message of a
// picture that did not load readable: dark red on pale yellow.
const QColor failedInk(160, 20, 20);
const QColor failedFill(255, 250, 205);
// The outline while the frame is dragged.
const QColor outlineInk(90, 90, 90);

} // namespace

KwFigBitmap::KwFigBitmap()
{
    controlPointsRef().resize(4);
    setControlPointCount(4);
    setType(21);
    setName(QStringLiteral("Bitmap"));
    setKind(QStringLiteral("Bitmap"));
    setVariables(QStringLiteral("$height,$width,$xpixels,$ypixels"));
    setOffersShapeCandidate(false);
    setClassName(QStringLiteral("KwFigBitmap"));
}

void KwFigBitmap::assign(const KwFigBitmap &other)
{
    copyFrom(&other);
}

bool KwFigBitmap::finishCreationStep(QWidget *, int)
{
    const QString path = KwDialogs::instance()->openFileName(
        nullptr, tr("Open File"), QString(), tr("Images (*.bmp *.gif *.jpeg *.jpg *.png)"));
    // A cancelled dialog gives an empty path and leaves the style record as it was.
    if (path.isEmpty())
        return false;
    return styleRecord()->loadFile(path);
}

QRect KwFigBitmap::drawnRect() const
{
    if (controlPoints().size() < 4)
        return QRect();
    // Both corners are rounded before they are subtracted, so the size is in whole pixels and may
    // be negative: corner 0 at (100, 50) and corner 2 at (40, 90) give width -60 and height 40.
    const QPoint topLeft = KwFamily::displayPoint(controlPoints(), 0).toPoint();
    const QPoint bottomRight = KwFamily::displayPoint(controlPoints(), 2).toPoint();
    // The corners are the frame's edges: a frame w pixels wide covers w pixels, so that a
    // picture placed at its own size is drawn pixel for pixel, unscaled.
    return QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
}

void KwFigBitmap::drawLine(QPainter *painter, const KwPen &, const QBrush &, const KwFigurePage *page) const
{
    const QRect raw = drawnRect();
    // Null means both sides are zero, as drawnRect also gives for missing corners; a frame flat in
    // one direction is caught by the box test below.
    if (raw.isNull())
        return;
    const bool mirrorVertically = raw.height() < 0;
    const bool mirrorHorizontally = raw.width() < 0;
    // The edge opposite left is left + width, since QRect::right() is one less. Left 100 with
    // width -60 gives a box from 40, 60 wide.
    const QRect box(qMin(raw.left(), raw.left() + raw.width()), qMin(raw.top(), raw.top() + raw.height()),
                    qAbs(raw.width()), qAbs(raw.height()));
    if (box.isEmpty())
        return;
    painter->save();
    if (paintMode(page) == 0) {
        if (styleRecord()->isLoaded() && !styleRecord()->bitmap().isNull()) {
            // Scaled once, to the pixels the box covers on the device where the view is
            // zoomed out; a zoom in is left to the painter, so that no image grows with it.
            QSize size = box.size();
            const QTransform &device = painter->deviceTransform();
            // A turned or sheared device has no upright pixel size, so the box size stays. A 400
            // by 300 box shown at half size is scaled to 200 by 150; at double size the 800 by 600
            // is refused and 400 by 300 remains.
            if (device.type() <= QTransform::TxScale) {
                const QSize covered = device.mapRect(QRectF(box)).size().toSize();
                if (covered.width() > 0 && covered.height() > 0 && covered.width() <= size.width()
                    && covered.height() <= size.height())
                    size = covered;
            }
            // The box no longer tells the direction of the drag, so the flags mirror the image
            // itself.
            const QImage shown = styleRecord()->bitmap()
                                     .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                     .mirrored(mirrorHorizontally, mirrorVertically);
            painter->drawImage(box, shown);
        } else {
            KwPen pen(failedInk);
            pen.setStyle(Qt::SolidLine);
            pen.setPoints(2.0);
            painter->setPen(pen.pen());
            painter->setBrush(QBrush(failedFill, Qt::SolidPattern));
            painter->drawRect(box);
            painter->drawText(box, Qt::AlignCenter | Qt::TextWordWrap, tr("File Load Failed"));
        }
    } else if (paintMode(page) == 1) {
        KwPen pen(outlineInk);
        pen.setStyle(Qt::DotLine);
        pen.setPoints(2.0);
        painter->setPen(pen.pen());
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(box);
    }
    painter->restore();
}

void KwFigBitmap::rotateControlPoints(double angle, KwVector pivot, double, bool)
{
    if (controlPoints().size() < 4)
        return;
    // The middle of the diagonal is the centre whichever way the frame was dragged: corners (0, 0)
    // and (4, 2) give (2, 1).
    const KwVector c0 = controlPoints().position(0);
    const KwVector c = c0 + (controlPoints().position(2) - c0) * 0.5;
    setChanged(true);
    controlPointsRef().shiftByTurnedCentre(4, c, angle, pivot);
}

// The tolerance is not used, so the margin around the frame does not count as a hit.
bool KwFigBitmap::Near(const KwVector &p, double) const
{
    return frame().containsPoint(p);
}

QString KwFigBitmap::shortTemplate() const
{
    return tr("Bitmap");
}

QString KwFigBitmap::infoTemplate() const
{
    return tr("");
}

void KwFigBitmap::collectPointsOnFigure(const KwVector &, GADAttractedPointArray &, int)
{
}

void KwFigBitmap::collectSpecialPoints(GADAttractedPointArray &, int)
{
    specialPointCache().clear();
}

void KwFigBitmap::collectPairCandidates(KwFigure *, GADCandidateList &, int)
{
}

void KwFigBitmap::collectRelativePoints(const KwVector &, GADAttractedPointArray &, KwFigure *, int)
{
}

void KwFigBitmap::collectRelativeCandidates(const KwVector &, GADCandidateList &, KwFigure *, int)
{
}

void KwFigBitmap::collectShapeCandidate(GADCandidateList &, int)
{
}

void registerPictureFigures()
{
    // Static, so that the table outlives the call; its lambda makes a new figure each time it
    // runs.
    static const KwFigureKind kinds[] = {
        {KwFigureType::Picture, "KwFigBitmap", [](int type) -> KwFigure * {
             auto *picture = new KwFigBitmap;
             picture->setType(type);
             return picture;
         },
         KwFigureKind::Plain, 0, &noPropertiesDialog,
         {"toolPicture", KW_TOOL_TEXT("Import Picture"), nullptr, KwToolGroup::Rectangle}},
    };
    GADFactory::registerKinds(kinds);
}
