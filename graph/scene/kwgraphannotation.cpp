/*
 * Keeps an annotation's text, codes, item data, colours, anchor and box as plain values and paints
 * nothing. A graph fills it through the KwGraphAnnotation interface; shownText then gives the
 * finished text, and copyTo replays the content into another implementation. The move flag stored
 * by setAnchor decides whether the box corner is an offset from the anchor or a place of its own.
 */
#include "graph/scene/kwgraphannotation.h"

KwGraphAnnotation::~KwGraphAnnotation() = default;

KwGraphAnnotations::~KwGraphAnnotations() = default;

#include "foundation/geometry/kwvector.h"

#include <QtGui/QBrush>
#include <QtGui/QColor>

bool KwPlainGraphAnnotation::clear(bool clearReplacements)
{
    const bool was = m_displayed;
    m_text.clear();
    if (clearReplacements)
        m_replacements.clear();
    m_displayed = false;
    return was;
}

void KwPlainGraphAnnotation::setPlainText(const QString &t, bool)
{
    m_text = t;
}

void KwPlainGraphAnnotation::addReplacement(const QString &code, const QString &t)
{
    m_replacements.append({code, t});
}

// Changes the first entry with the code, the same one replacementFor reads; later duplicates keep
// their text.
void KwPlainGraphAnnotation::setReplacement(const QString &code, const QString &t)
{
    for (auto &r : m_replacements) {
        if (r.first == code) {
            r.second = t;
            return;
        }
    }
}

QString KwPlainGraphAnnotation::replacementFor(const QString &code) const
{
    for (const auto &r : m_replacements) {
        if (r.first == code)
            return r.second;
    }
    return QString();
}

void KwPlainGraphAnnotation::setAnchor(const KwVector &logical, const QPointF &s, int anchorType,
                                       bool move)
{
    m_logicalX = logical.x;
    m_logicalY = logical.y;
    m_screen = s;
    if (anchorType != 9)
        m_type = anchorType;
    // Worked out from the stored type, so 9 on a free annotation (8) leaves it free.
    m_anchored = m_type != 8;
    m_moveWithPoint = move;
}

bool KwPlainGraphAnnotation::setAnchorAtZoom(const KwVector &logical, const QPointF &s, int anchorType,
                                             double zoom)
{
    m_logicalX = logical.x;
    m_logicalY = logical.y;
    // The point is kept unzoomed: (200, 100) at zoom 2 is stored as (100, 50).
    m_screen = zoom > 0.0 ? s / zoom : s;
    m_type = anchorType;
    m_anchored = m_type != 8;
    return m_anchored;
}

bool KwPlainGraphAnnotation::setDisplayed(bool on)
{
    const bool was = m_displayed;
    m_displayed = on;
    return !was;
}

void KwPlainGraphAnnotation::setRectangleBrush(const QBrush &brush)
{
    m_brushColour = brush.color().rgba();
}

void KwPlainGraphAnnotation::setPenColors(const QColor &colour)
{
    m_penColour = colour.rgba();
}

KwVector KwPlainGraphAnnotation::anchorLogical() const
{
    return KwVector(m_logicalX, m_logicalY);
}

KwVector KwPlainGraphAnnotation::boxCorner() const
{
    return KwVector(m_boxX, m_boxY);
}

void KwPlainGraphAnnotation::setBoxCorner(const KwVector &corner)
{
    m_boxX = corner.x;
    m_boxY = corner.y;
}

QPointF KwPlainGraphAnnotation::boxOnScreen() const
{
    const QPointF corner(m_boxX, m_boxY);
    return m_moveWithPoint ? m_screen + corner : corner;
}

void KwPlainGraphAnnotation::placeBoxBeside(double offset)
{
    const QPointF beside(offset, offset);
    // With the anchor at (100, 50) and offset 10 the stored corner is (10, 10) when the box moves
    // with the point, else (110, 60); boxOnScreen gives (110, 60) for both.
    const QPointF corner = m_moveWithPoint ? beside : m_screen + beside;
    setBoxCorner(KwVector(corner.x(), corner.y()));
}

QString KwPlainGraphAnnotation::shownText() const
{
    QString shown = m_text;
    // Each pass works on the result of the one before, so a code inside an inserted text is
    // replaced too if its entry comes later.
    for (const auto &r : m_replacements)
        shown.replace(r.first, r.second);
    return shown;
}

void KwPlainGraphAnnotation::copyTo(KwGraphAnnotation &target) const
{
    // Codes are appended below, so the old list goes first. The target must be another object, or
    // the text would be lost before it is copied.
    target.clear(true);
    target.setPlainText(m_text, false);
    for (const auto &r : m_replacements)
        target.addReplacement(r.first, r.second);
    target.setItemKind(m_kind);
    target.setItemReference(m_reference);
    target.setItemText(m_item);
    target.setItemSource(m_source);
    // A colour of 0 was never set: the target keeps its style's.
    if (m_penColour != 0)
        target.setPenColors(QColor::fromRgba(m_penColour));
    if (m_brushColour != 0)
        target.setRectangleBrush(QBrush(QColor::fromRgba(m_brushColour)));
    target.setAnchor(anchorLogical(), m_screen, m_type, m_moveWithPoint);
    target.setBoxCorner(boxCorner());
    target.setDisplayed(m_displayed);
}
