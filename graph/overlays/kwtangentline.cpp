#include "graph/overlays/kwtangentline.h"

#include "graph/overlays/kwoverlaystream.h"

#include "equation/calculator/kwcalculatortext.h"
#include "graph/constants/kwconstantset.h"

#include "foundation/pen/kwqtpenstream.h"
#include "graph/plane/kwplane5.h"

#include <QtGui/QPen>

#include <utility>

using namespace KwOverlayStream;

namespace {
const QString tangentTag = QStringLiteral("KwDerivativeFunction");

KwPen redPen()
{
    KwPen pen;
    applyPenStyle(pen, int(Qt::SolidLine), 0.5, QColor(255, 0, 0, 255), -1);
    return pen;
}
} // namespace

KwTangentLine::KwTangentLine() : m_Pen(redPen()), m_normalPen(redPen()) {}

KwTangentLine::KwTangentLine(const KwOptionDerivative *options) : KwTangentLine()
{
    if (options) {
        m_Pen = options->Pen;
        m_Style = options->Style;
    }
}

void KwTangentLine::assign(const KwTangentLine &other)
{
    assignBase(other);
    m_PointAt = other.m_PointAt;
    m_PointTo = other.m_PointTo;
    m_Start = other.m_Start;
    m_Stop = other.m_Stop;
    m_normalStart = other.m_normalStart;
    m_normalStop = other.m_normalStop;
    m_Slope = other.m_Slope;
    m_Intercept = other.m_Intercept;
    m_normalSlope = other.m_normalSlope;
    m_normalIntercept = other.m_normalIntercept;
    m_DisplayDerivative = other.m_DisplayDerivative;
    m_DisplayTangentLine = other.m_DisplayTangentLine;
    m_DisplayNormalLine = other.m_DisplayNormalLine;
    m_At = other.m_At;
    atText = other.atText;
    m_Delta = other.m_Delta;
    deltaText = other.deltaText;
    function = other.function;
    m_Pen = other.m_Pen;
    m_normalPen = other.m_normalPen;
    m_Style = other.m_Style;
    m_showTangent = other.m_showTangent;
    m_showNormal = other.m_showNormal;
    m_showAngleMark = other.m_showAngleMark;
    screenAt = other.screenAt;
}

void KwTangentLine::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeVector(QStringLiteral("m_PointAt"), &m_PointAt, mode);
    record.exchangeVector(QStringLiteral("m_PointTo"), &m_PointTo, mode);
    record.exchangeVector(QStringLiteral("m_Start"), &m_Start, mode);
    record.exchangeVector(QStringLiteral("m_Stop"), &m_Stop, mode);
    record.exchangeInt(QStringLiteral("m_f1"), &m_f1, mode);
    record.exchangeDouble(QStringLiteral("m_Slope"), &m_Slope, mode);
    record.exchangeDouble(QStringLiteral("m_Intercept"), &m_Intercept, mode);
    record.exchangeString(QStringLiteral("m_DisplayDerivative"), &m_DisplayDerivative, mode);
    record.exchangeString(QStringLiteral("m_DisplayTangentLine"), &m_DisplayTangentLine, mode);
    record.exchangeString(QStringLiteral("m_At"), &m_At, mode);
    record.exchangeString(QStringLiteral("m_Delta"), &m_Delta, mode);
    record.exchangePen(QStringLiteral("m_Pen"), &m_Pen, mode);
    record.exchangeInt(QStringLiteral("m_Style"), &m_Style, mode);
    record.exchangeVector(QStringLiteral("m_normalStart"), &m_normalStart, mode);
    record.exchangeVector(QStringLiteral("m_normalStop"), &m_normalStop, mode);
    record.exchangeDouble(QStringLiteral("m_normalSlope"), &m_normalSlope, mode);
    record.exchangeDouble(QStringLiteral("m_normalIntercept"), &m_normalIntercept, mode);
    record.exchangeString(QStringLiteral("m_DisplayNormalLine"), &m_DisplayNormalLine, mode);
    record.exchangePen(QStringLiteral("m_normalPen"), &m_normalPen, mode);
    record.exchangeBool(QStringLiteral("m_showTangent"), &m_showTangent, mode);
    record.exchangeBool(QStringLiteral("m_showNormal"), &m_showNormal, mode);
    record.exchangeBool(QStringLiteral("m_showAngleMark"), &m_showAngleMark, mode);
}

KwVector KwTangentLine::pointAt(KwVector p) const
{
    return KwVector(p.x, m_Slope * p.x + m_Intercept);
}

void KwTangentLine::writeStream(QDataStream &stream) const
{
    stream << tangentTag << quint8(5);
    for (const KwVector *v : {&m_PointAt, &m_PointTo, &m_Start, &m_Stop})
        writeVector(stream, *v);
    stream << qint32(m_f1) << m_Slope << m_Intercept << m_DisplayDerivative << m_DisplayTangentLine
           << m_At << m_Delta;
    writePen(stream, m_Pen);
    stream << qint32(m_Style);
    writeVector(stream, m_normalStart);
    writeVector(stream, m_normalStop);
    stream << m_normalSlope << m_normalIntercept << m_DisplayNormalLine;
    writePen(stream, m_normalPen);
    stream << m_showTangent << m_showNormal << m_showAngleMark << closingTag(tangentTag);
}

bool KwTangentLine::readStream(QDataStream &stream)
{
    quint8 version = 0;
    if (!head(stream, tangentTag, version))
        return false;
    if (version < 2)
        return true;
    for (KwVector *v : {&m_PointAt, &m_PointTo, &m_Start, &m_Stop})
        readVector(stream, *v);
    m_f1 = readInt(stream);
    stream >> m_Slope >> m_Intercept >> m_DisplayDerivative >> m_DisplayTangentLine >> m_At >> m_Delta;
    if (version == 2) {
        QPen pen;
        if (!readQtPen(stream, pen))
            return false;
        m_Pen = pen;
    } else {
        readPen(stream, m_Pen);
    }
    m_Style = readInt(stream);
    if (version >= 4) {
        readVector(stream, m_normalStart);
        readVector(stream, m_normalStop);
        stream >> m_normalSlope >> m_normalIntercept >> m_DisplayNormalLine;
        readPen(stream, m_normalPen);
    }
    if (version >= 5)
        stream >> m_showTangent >> m_showNormal >> m_showAngleMark;
    return end(stream);
}

KwDerivativeList::KwDerivativeList() : KwGraphOverlayList(QStringLiteral("KwDerivativeList"), 2, 2) {}

void KwDerivativeList::writeOverlay(QDataStream &stream, const KwGraphOverlay &overlay) const
{
    static_cast<const KwTangentLine &>(overlay).writeStream(stream);
}

bool KwDerivativeList::readOverlay(QDataStream &stream, KwGraphOverlay &overlay) const
{
    return static_cast<KwTangentLine &>(overlay).readStream(stream);
}

qint64 KwDerivativeList::smallestOverlayBlock() const
{
    return 4 + 2 * tangentTag.size();
}

KwTangentLine *KwDerivativeList::tangent(int index) const
{
    return index >= 0 && index < size() ? static_cast<KwTangentLine *>(at(index)) : nullptr;
}

KwGraphOverlay *KwDerivativeList::copyOverlay(const KwGraphOverlay &source) const
{
    auto *copy = new KwTangentLine;
    copy->assign(static_cast<const KwTangentLine &>(source));
    return copy;
}

QString KwDerivativeList::equationText(int index, KwConstantSet *constants) const
{
    const KwTangentLine *t = tangent(index);
    if (!t)
        return QString();
    const QString text = substituteConstants(t->m_DisplayDerivative, constants, 5);
    const bool secant = t->m_Style != 0 && t->m_PointTo.x != t->m_PointAt.x;
    return secant ? text : QStringLiteral("d/dx ") + text;
}

QString KwDerivativeList::tangentLineText(int index, KwConstantSet *constants) const
{
    const KwTangentLine *t = tangent(index);
    return t ? substituteConstants(t->m_DisplayTangentLine, constants, 5) : QString();
}

QString KwDerivativeList::normalLineText(int index, KwConstantSet *constants) const
{
    const KwTangentLine *t = tangent(index);
    return t ? substituteConstants(t->m_DisplayNormalLine, constants, 5) : QString();
}

void KwDerivativeList::updatePointOfInterest(KwVector &point, int index) const
{
    const KwTangentLine *t = tangent(index);
    if (!t)
        return;
    const double m = t->m_Slope, b = t->m_Intercept;
    const double x = (point.x + m * (point.y - b)) / (1 + m * m);
    point = KwVector(x, m * x + b);
}

bool KwTangentLine::hitTest(KwMousePoint &point, KwPlane5 *plane)
{
    if (!plane)
        return false;
    const KwVector w = point.world;
    for (const auto &line : {std::make_pair(m_Slope, m_Intercept), std::make_pair(m_normalSlope, m_normalIntercept)}) {
        const double s = line.first, b = line.second;
        const KwVector foot((w.x + s * (w.y - b)) / (s * s + 1), (s * s * w.y + s * w.x + b) / (s * s + 1));
        const KwVector screen = plane->toScreen(foot);
        const QPoint at(int(screen.x), int(screen.y));
        const double dx = at.x() - point.pos.x(), dy = at.y() - point.pos.y();
        if (dx * dx + dy * dy < 10.0) {
            point.globalPos = QPoint(0, 0);
            point.pos = at;
            point.world = foot;
            return true;
        }
    }
    return false;
}
