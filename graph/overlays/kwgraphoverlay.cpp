/*
 * Supplies the neutral answers a kind of overlay inherits: nothing drawn, computed, hit or moved,
 * so a kind overrides just what it supports. What ties an overlay to its function is m_f1, where
 * -1 means none; exchangeValues stores that field alone, and detach and reset set it back to -1.
 */
#include "graph/overlays/kwgraphoverlay.h"

#include <QtCore/QRandomGenerator>

#include <limits>

// bounded excludes its upper limit, so a drawn key lies between 1 and INT_MAX - 1.
KwGraphOverlay::KwGraphOverlay()
    : m_key(int(QRandomGenerator::global()->bounded(1u, unsigned(std::numeric_limits<int>::max()))))
{
}

KwGraphOverlay::~KwGraphOverlay() = default;

void KwGraphOverlay::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeInt(QStringLiteral("m_f1"), &m_f1, mode);
}

void KwGraphOverlay::detach()
{
    m_f1 = -1;
}

bool KwGraphOverlay::isDefined() const
{
    return m_f1 != -1;
}

void KwGraphOverlay::resetScale()
{
    m_computed = true;
    m_scale = 1.0;
}

bool KwGraphOverlay::usesConstant(const QString &) const
{
    return false;
}

void KwGraphOverlay::draw(QPainter *, const KwPlane5 *, KwConstantSet *, double, bool, bool) const {}

void KwGraphOverlay::recompute(KwGraphScene *, KwConstantSet *) {}

bool KwGraphOverlay::hitTest(KwMousePoint &, const KwPlane5 *) const
{
    return false;
}

bool KwGraphOverlay::selectInRect(const QRect &)
{
    return m_selected;
}

void KwGraphOverlay::dragTo(KwMousePoint, KwMousePoint, double) {}

void KwGraphOverlay::moveBy(double, double, double) {}

KwVector KwGraphOverlay::pointAt(KwVector p) const
{
    return KwVector(p.x, p.y);
}

void KwGraphOverlay::reset()
{
    m_f1 = -1;
    m_computed = false;
    m_selected = false;
}

// Selection, scale, space and owner stay the target's own.
void KwGraphOverlay::assignBase(const KwGraphOverlay &other)
{
    m_f1 = other.m_f1;
    m_computed = other.isComputed();
    m_rect = other.rect();
}
