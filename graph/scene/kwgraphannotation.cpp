#include "graph/scene/kwgraphannotation.h"

KwGraphAnnotation::~KwGraphAnnotation() = default;

KwGraphAnnotations::~KwGraphAnnotations() = default;

#include "foundation/geometry/kwvector.h"

#include <QtGui/QBrush>
#include <QtGui/QColor>

bool KwPlainGraphAnnotation::clear(bool clearReplacements)
{
    const bool was = displayed;
    text.clear();
    if (clearReplacements)
        replacements.clear();
    displayed = false;
    return was;
}

void KwPlainGraphAnnotation::setPlainText(const QString &t, bool)
{
    text = t;
}

void KwPlainGraphAnnotation::addReplacement(const QString &code, const QString &t)
{
    replacements.append({code, t});
}

void KwPlainGraphAnnotation::setReplacement(const QString &code, const QString &t)
{
    for (auto &r : replacements) {
        if (r.first == code) {
            r.second = t;
            return;
        }
    }
}

QString KwPlainGraphAnnotation::replacementFor(const QString &code) const
{
    for (const auto &r : replacements) {
        if (r.first == code)
            return r.second;
    }
    return QString();
}

void KwPlainGraphAnnotation::setAnchor(const KwVector &logical, const QPointF &s, int anchorType,
                                       bool move)
{
    logicalX = logical.x;
    logicalY = logical.y;
    screen = s;
    if (anchorType != 9)
        type = anchorType;
    anchored = type != 8;
    moveWithPoint = move;
}

bool KwPlainGraphAnnotation::setAnchorAtZoom(const KwVector &logical, const QPointF &s, int anchorType,
                                             double zoom)
{
    logicalX = logical.x;
    logicalY = logical.y;
    screen = zoom > 0.0 ? s / zoom : s;
    type = anchorType;
    anchored = type != 8;
    return anchored;
}

bool KwPlainGraphAnnotation::setDisplayed(bool on)
{
    const bool was = displayed;
    displayed = on;
    return !was;
}

void KwPlainGraphAnnotation::setRectangleBrush(const QBrush &brush)
{
    brushColour = brush.color().rgba();
}

void KwPlainGraphAnnotation::setPenColors(const QColor &colour)
{
    penColour = colour.rgba();
}

KwVector KwPlainGraphAnnotation::anchorLogical() const
{
    return KwVector(logicalX, logicalY);
}

KwVector KwPlainGraphAnnotation::boxCorner() const
{
    return KwVector(boxX, boxY);
}

void KwPlainGraphAnnotation::setBoxCorner(const KwVector &corner)
{
    boxX = corner.x;
    boxY = corner.y;
}

QPointF KwPlainGraphAnnotation::boxOnScreen() const
{
    const QPointF corner(boxX, boxY);
    return moveWithPoint ? screen + corner : corner;
}

void KwPlainGraphAnnotation::placeBoxBeside(double offset)
{
    const QPointF beside(offset, offset);
    const QPointF corner = moveWithPoint ? beside : screen + beside;
    setBoxCorner(KwVector(corner.x(), corner.y()));
}

QString KwPlainGraphAnnotation::shownText() const
{
    QString shown = text;
    for (const auto &r : replacements)
        shown.replace(r.first, r.second);
    return shown;
}

void KwPlainGraphAnnotation::copyTo(KwGraphAnnotation &target) const
{
    target.clear(true);
    target.setPlainText(text, false);
    for (const auto &r : replacements)
        target.addReplacement(r.first, r.second);
    target.setItemKind(kind);
    target.setItemReference(reference);
    target.setItemText(item);
    target.setItemSource(source);
    // A colour of 0 was never set: the target keeps its style's.
    if (penColour != 0)
        target.setPenColors(QColor::fromRgba(penColour));
    if (brushColour != 0)
        target.setRectangleBrush(QBrush(QColor::fromRgba(brushColour)));
    target.setAnchor(anchorLogical(), screen, type, moveWithPoint);
    target.setBoxCorner(boxCorner());
    target.setDisplayed(displayed);
}
