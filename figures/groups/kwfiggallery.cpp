#include "figures/groups/kwfiggallery.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/util/kwdrawutil.h"

#include <QtCore/QDataStream>
#include <QtGui/QPainter>

#include <cmath>

KwFigGallery::KwFigGallery()
{
    setType(65);
    setClassName(QStringLiteral("KwFigGallery"));
}

KwFigGallery::~KwFigGallery() = default;

bool KwFigGallery::hasUsableRatio() const
{
    return std::isfinite(m_AspectRatio) && m_AspectRatio > 0.0;
}

KwFigGallery *KwFigGallery::assign(const KwFigGallery &source)
{
    KwFigure::copyFrom(&source);
    m_AspectRatio = source.m_AspectRatio;
    if (source.isGroup())
        copyMembersFrom(source, false);
    return this;
}

KwFigure *KwFigGallery::copyFrom(const KwFigure *other)
{
    KwFigGroup::copyFrom(other);
    if (const auto *source = qobject_cast<const KwFigGallery *>(other))
        m_AspectRatio = source->m_AspectRatio;
    return this;
}

void KwFigGallery::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    if (!point)
        return;
    const KwVector p = point->snapPosition();
    setChanged(true);
    if (currentControlPoint() == 0) {
        for (int i = 0; i < 4; ++i)
            setControlPointPosition(i, p);
    } else if (currentControlPoint() == 2) {
        const KwVector c0 = controlPointsRef().pointAt(0);
        if (isShiftPressed() && hasUsableRatio()) {
            // The largest frame of the saved proportions inside the dragged rectangle.
            double dx = p.x - c0.x;
            double dy = p.y - c0.y;
            const double r = m_AspectRatio;
            if (std::fabs(r * dx) > std::fabs(dy))
                dx = std::copysign(std::fabs(dy / r), dx < 0.0 ? -1.0 : 1.0);
            else
                dy = std::copysign(std::fabs(r * dx), dy < 0.0 ? -1.0 : 1.0);
            setControlPointPosition(2, c0 + KwVector(dx, dy));
            setControlPointPosition(1, KwVector(c0.x + dx, c0.y));
            setControlPointPosition(3, KwVector(c0.x, c0.y + dy));
        } else {
            setControlPointPosition(2, p);
            controlPointsRef().pointAt(1).x = p.x;
            controlPointsRef().pointAt(3).y = p.y;
        }
    }
    UpdateGeometryInfo();
}

QImage KwFigGallery::thumbnail()
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(QBrush(Qt::white));
    painter.drawRect(0, 0, 100, 100);

    // An unusable ratio is drawn in the square box.
    const double r = hasUsableRatio() ? m_AspectRatio : 1.0;
    int mx = 10;
    int my = 10;
    if (r > 1.0)
        mx = int((100 - int(80.0 / r)) * 0.5);
    else
        my = int((100 - int(r * 80.0)) * 0.5);
    // The frame in page units at the page's scale (hundredths of a millimetre per pixel
    // at 96 dpi): marks sized by the members' scale come out as large as on the page,
    // while the drawing is shrunk into the cell. At scale 1 a circle's centre mark
    // would be drawn a hundred pixels wide.
    const double s = 2540.0 / 96;
    for (int i = 0; i < 4; ++i)
        controlPointsRef().point(i);
    setControlPointPosition(0, KwVector(mx, my) * s);
    setControlPointPosition(1, KwVector(100 - mx, my) * s);
    setControlPointPosition(2, KwVector(100 - mx, 100 - my) * s);
    setControlPointPosition(3, KwVector(mx, 100 - my) * s);
    // The members take the scale with the frame.
    setScale(s);
    setTargetImage(&image);
    paintScaled(&painter, false, nullptr);
    setTargetImage(nullptr);
    painter.end();
    return image;
}

bool KwFigGallery::write(QDataStream &stream)
{
    KwFigGroup::write(stream);
    stream << m_AspectRatio;
    return stream.status() == QDataStream::Ok;
}

bool KwFigGallery::read(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!fileVersion.isCurrentGeneration() || !KwFigGroup::read(stream, fileVersion))
        return false;
    double ratio = 0.0;
    stream >> ratio;
    if (stream.status() != QDataStream::Ok)
        return false;
    m_AspectRatio = ratio;
    return true;
}

bool KwFigGallery::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 4 || !KwFigGroup::readVersion4(stream, fileVersion))
        return false;
    // Fewer than 8 bytes left give a ratio of 0, which placing then ignores.
    readRawDouble(stream, m_AspectRatio);
    return true;
}

bool KwFigGallery::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 3 || !KwFigGroup::readVersion3(stream, fileVersion))
        return false;
    readRawDouble(stream, m_AspectRatio);
    return true;
}
