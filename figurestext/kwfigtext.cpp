/*
 * Keeps a box of text whose four control points are its corners and whose style record holds the
 * text as HTML. Edits come from a text editor panel lent between attachEditor and detachEditor:
 * each notice goes into the record, and UpdateGeometryInfo then lays the text out into m_Document
 * and takes its size. Drawing reads that layout and those corners, so a change to the record shows
 * only after a geometry update. While the box is edited its corners normally stay; detachEditor
 * and the repair of a box without width are what fit them to the text.
 */
#include "figurestext/kwfigtext.h"

#include "figures/family/kwfamily.h"

#include "text/editor/kwtexteditor.h"

#include "foundation/geometry/kwvector.h"
#include "shell/graphics/kwgraphiccollection.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPolygonF>
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTextEdit>

#include <cmath>

namespace {

constexpr int textBoxType = 23;
// The side of a box clicked without dragging, in page units.
constexpr double clickedSide = 100.0;
// Degrees per radian as stored drawings have always turned their texts.
constexpr double degreesPerRadian = 57.29577951;

// The scale the sizes here are multiplied by. Below 0.05 it counts as 1, so a scale of 0 cannot
// collapse the corners in fitToText: 0.04 gives 1, while 0.05 stays 0.05.
double arrayScale(const KwControlPointArray &points)
{
    return points.scale() < 0.05 ? 1.0 : points.scale();
}

// v with the given length; a vector of length 0 stays 0.
KwVector withLength(KwVector v, double length)
{
    if (v.length() > 0)
        v.setLength(length);
    return v;
}

} // namespace

KwFigText::KwFigText()
{
    setGeometry(&m_Box);
    controlPointsRef().resize(4);
    setControlPointCount(4);
    setType(textBoxType);
    setName(QStringLiteral("Text"));
    setKind(QStringLiteral("Text"));
    setVariables(QStringLiteral("$font,$size"));
    setDependenciesEnabled(false);
    setAttractionLimit(0);
    setOffersShapeCandidate(false);
    setClassName(QStringLiteral("KwFigText"));
}

KwFigText::~KwFigText()
{
    // The panel can outlive this figure. QObject's own disconnect would come only after the
    // members updateData uses are gone.
    if (m_Editor)
        disconnect(m_Editor, nullptr, this, nullptr);
    // The base holds a pointer to m_Box, which is destroyed before the base destructor runs, so
    // the pointer is cleared first.
    setGeometry(nullptr);
}

void KwFigText::assign(const KwFigText &other)
{
    copyFrom(&other);
}

QPointF KwFigText::corner(int i) const
{
    return KwFamily::displayPoint(controlPoints(), i);
}

// Fills the panel from the record, then listens to it; rect takes the editor rectangle the last
// geometry update left. The connection is made after the HTML, the check box and the options are
// set, so that none of these comes back through updateData as an edit.
void KwFigText::attachEditor(QRect *rect, KwTextEditor *panel, KwAnnotationMiniToolbar *)
{
    if (rect)
        *rect = m_EditorRect;
    m_Editor = panel;
    if (panel) {
        KwEditDataText &r = *styleRecord();
        panel->loadDefaults(QStringLiteral("Default Text"));
        // The panel's notices of the filling itself are not the user's.
        disconnect(panel, nullptr, this, nullptr);
        bool loaded = true;
        if (!r.html().isEmpty())
            loaded = panel->loadHtml(r.html());
        else
            panel->clearToDefaultFormat();
        panel->autoequate()->setChecked(r.equationMode() == EquationModeAuto);
        panel->lendEquationOptions(&r.equationOptions(), this);
        // Mode 1, the whole text one equation, is turned into mode 0 with everything underlined,
        // which means the same and lets the user add plain text beside it. With a selection,
        // mergeCurrentCharFormat applies to all selected text. HTML the panel did not load is left
        // alone, and so is the mode.
        if (loaded && r.equationMode() == EquationModeEquation) {
            panel->textEdit()->selectAll();
            QTextCharFormat underline;
            underline.setFontUnderline(true);
            panel->textEdit()->mergeCurrentCharFormat(underline);
            r.setEquationMode(EquationModeText);
        }
        connect(panel, &KwTextEditor::needUpdate, this, &KwFigText::updateData,
                Qt::UniqueConnection);
    }
    m_IsEditing = true;
    UpdateGeometryInfo();
}

void KwFigText::detachEditor(void *)
{
    if (m_Editor) {
        KwEditDataText &r = *styleRecord();
        // A panel that refused the text does not hold it, so the record keeps what it had. A lone
        // space counts as no text.
        if (!m_Editor->isRefused()) {
            const QString plain = m_Editor->plainText();
            r.setText(plain == QLatin1String(" ") ? QString() : plain);
            r.setHtml(m_Editor->html());
        }
        disconnect(m_Editor, &KwTextEditor::needUpdate, this, &KwFigText::updateData);
        // The panel changes the lent options in place, inside this figure's record, so the loan
        // ends before the pointer to the panel is dropped.
        m_Editor->lendEquationOptions(nullptr, nullptr);
        m_Editor->hide();
        m_Editor = nullptr;
    }
    m_IsEditing = false;
    // The order matters: fitToText uses the width and height measureText has just stored.
    measureText();
    fitToText();
    UpdateGeometryInfo();
}

void KwFigText::measureText()
{
    // The last keystroke may not have been painted yet: the box takes the size of the
    // text as it now stands, laid out at the screen's resolution as the page lays it out.
    KwEditDataText &r = *styleRecord();
    // The image is declared before the painter so that it is destroyed after it; a painter must
    // not outlive its device.
    QImage device = KwFamily::measuringDevice();
    QPainter painter(&device);
    const KwEExtent size =
        layOutText(m_Document, &painter, KwGraphicCollection::storedViewZoom(), r.needsRelayout());
    // Cleared only after the layout has read it, so one request forces one layout.
    r.setRelayout(false);
    // The fraction is cut off, not rounded: a width of 120.8 is kept as 120.
    m_TextWidth = int(size.width);
    m_TextHeight = int(size.height);
}

// Fills the given document from the record without touching the figure, so it serves both the
// shown layout and a passing one for another device. Modes 1 and 2 both pass true for equations;
// mode 0 passes false.
KwEExtent KwFigText::layOutText(KwParagraphRichText &document, QPainter *painter, double zoom,
                                bool force) const
{
    const KwEditDataText &r = *styleRecord();
    document.setZoom(zoom);
    document.importHtml(r.html(), &r.equationOptions(), r.equationMode() != EquationModeText, force, false,
                        r.renderFlag());
    return document.measure(painter);
}

void KwFigText::updateData(QString html, QString plain, KwEquationMode mode, bool flag)
{
    styleRecord()->setHtml(html);
    styleRecord()->setText(plain);
    styleRecord()->setEquationMode(mode);
    // Set before the geometry update, whose measureText reads the flag and clears it.
    styleRecord()->setRelayout(flag);
    UpdateGeometryInfo();
    emit needUpdate();
}

void KwFigText::relayoutText()
{
    styleRecord()->setRelayout(true);
    UpdateGeometryInfo();
}

// Corner 0 and the directions of the two sides stay; only the lengths change, from pixels to page
// units. A text of 200 by 40 at scale 0.5 in an upright box at (10, 10) gives corners (110, 10),
// (110, 30) and (10, 30). A side of length 0 has no direction and stays 0.
void KwFigText::fitToText()
{
    if (controlPoints().size() < 4)
        return;
    const double s = arrayScale(controlPointsRef());
    const KwVector c0 = controlPoints().position(0);
    const KwVector u = withLength(controlPoints().position(1) - c0, m_TextWidth * s);
    const KwVector v = withLength(controlPoints().position(3) - c0, m_TextHeight * s);
    setPoint(1, c0 + u);
    setPoint(2, c0 + u + v);
    setPoint(3, c0 + v);
    UpdateGeometryInfo();
}

void KwFigText::drawFill(QPainter *painter, const KwPen &, const QBrush &brush) const
{
    // No fill is painted here while a panel is attached.
    if (m_Editor || !painter || controlPoints().size() < 4 || drawMode() != 0)
        return;
    QPolygonF box;
    for (int i = 0; i < 4; ++i)
        box << corner(i);
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->drawPolygon(box);
    painter->restore();
}

void KwFigText::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                         const KwFigurePage *page) const
{
    if (!painter || controlPoints().size() < 4 || (paintMode(page) != 0 && paintMode(page) != 1))
        return;
    const QPointF c0 = corner(0);
    const KwVector d(corner(1).x() - c0.x(), corner(1).y() - c0.y());
    QPolygonF outline;
    for (int i = 0; i < 4; ++i)
        outline << corner(i);
    painter->save();
    painter->setPen(pen.pen());
    // Mode 1 paints a translucent green box in place of the text; modes other than 0 and 1 have
    // already returned.
    if (paintMode(page) == 1) {
        painter->setBrush(QBrush(QColor(128, 255, 128, 80)));
        painter->drawPolygon(outline);
        painter->restore();
        return;
    }
    painter->setBrush(brush);
    painter->drawPolygon(outline);
    const double direction = d.angle();
    // The sign turns because the text is drawn with the opposite sense of rotation: a direction of
    // 1.5708 radians becomes about -90 degrees.
    const double angle = direction * -degreesPerRadian;
    if (m_Document.isLaidOutFor(painter->device())) {
        m_Document.draw(painter, int(c0.x()), int(c0.y()), angle);
    } else {
        // A device of another resolution (a print, an export) gets the text laid out for
        // it alone; the one shown stays as it is.
        KwParagraphRichText forDevice;
        layOutText(forDevice, painter, m_Document.zoom(), true);
        forDevice.draw(painter, int(c0.x()), int(c0.y()), angle);
    }
    // The grey outline shows the size the text has now, which the box takes when editing ends.
    // Corners and text size are both in display pixels here, so no scale is applied.
    if (m_IsEditing) {
        const QPointF c3 = corner(3);
        const KwVector down(c3.x() - c0.x(), c3.y() - c0.y());
        const KwVector along = withLength(d, m_TextWidth);
        const KwVector across = withLength(down, m_TextHeight);
        QPen grey{QColor(Qt::lightGray)};
        grey.setWidthF(0);
        painter->setPen(grey);
        painter->setBrush(Qt::NoBrush);
        const QPointF a = c0 + along.toQPointF();
        const QPointF b = a + across.toQPointF();
        const QPointF c = c0 + across.toQPointF();
        painter->drawPolygon(QPolygonF() << c0 << a << b << c);
    }
    painter->restore();
}

void KwFigText::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    if (!point || controlPoints().size() < 4)
        return;
    const KwVector p = point->snapPosition();
    // The first point puts all corners in one place. After that corner 2 follows the pointer and
    // its neighbours keep the box upright: from (10, 10) to (60, 40), corner 1 is (60, 10) and
    // corner 3 is (10, 40).
    if (currentControlPoint() == 0) {
        for (int i = 0; i < 4; ++i)
            setPoint(i, p);
    } else if (currentControlPoint() == 2) {
        setPoint(2, p);
        setPoint(1, KwVector(p.x, controlPoints().position(1).y));
        setPoint(3, KwVector(controlPoints().position(3).x, p.y));
    }
    UpdateGeometryInfo();
}

bool KwFigText::creationClick()
{
    UpdateGeometryInfo();
    if (currentControlPoint() == 0) {
        setCurrentControlPoint(2);
        setPoint(2, controlPoints().position(0) + KwVector(clickedSide, clickedSide));
        return false;
    }
    if (currentControlPoint() != 2)
        return true;
    setCurrentControlPoint(3);
    const KwVector c0 = controlPoints().position(0);
    const KwVector c2 = controlPoints().position(2);
    if (std::fabs(c2.x - c0.x) < 1e-8 && std::fabs(c2.y - c0.y) < 1e-8) {
        setPoint(2, c0 + KwVector(clickedSide, clickedSide));
        setPoint(1, KwVector(c0.x + clickedSide, controlPoints().position(1).y));
        setPoint(3, KwVector(controlPoints().position(3).x, c0.y + clickedSide));
    }
    // Whichever way the box was dragged, corner 0 ends top left, 1 top right, 2 bottom
    // right and 3 bottom left.
    KwVector r[4] = {controlPoints().position(0), controlPoints().position(1),
                     controlPoints().position(2), controlPoints().position(3)};
    const KwVector first = r[1] - r[0];
    const KwVector second = r[3] - r[0];
    const bool upright = (std::fabs(first.y) < 1e-8 || std::fabs(first.x) < 1e-8)
                         && (std::fabs(second.y) < 1e-8 || std::fabs(second.x) < 1e-8);
    // After the swaps r runs bottom left, bottom right, top right, top left, with y growing
    // downwards. The first swap exchanges corners of equal height, so second.y still holds for the
    // next test.
    if (upright) {
        if (first.x < 0) {
            std::swap(r[0], r[1]);
            std::swap(r[2], r[3]);
        }
        if (second.y > 0) {
            std::swap(r[0], r[3]);
            std::swap(r[1], r[2]);
        }
    }
    // Reading r backwards gives the final order. A drag from (0, 0) to (-50, 30) leaves r as (-50,
    // 30), (0, 30), (0, 0), (-50, 0), so corner 0 becomes (-50, 0) and corner 2 becomes (0, 30).
    for (int k = 0; k < 4; ++k)
        setPoint(k, r[3 - k]);
    UpdateGeometryInfo();
    return true;
}

void KwFigText::reflectControlPoints(GADLine line)
{
    if (controlPoints().size() < 4)
        return;
    KwVector images[4];
    for (int k = 0; k < 4; ++k) {
        KwParameter unused;
        const KwVector c = controlPoints().position(k);
        images[k] = line.nearestPoint(c, unused, 0) * 2.0 - c;
    }
    // The images of the corners make the mirror image of the box, its text mirrored too.
    // The text reads on from its first corner: so the box takes its corners in another
    // order, going along its baseline backwards (a mirror across the text) or down its
    // side backwards (a mirror along it), whichever leaves the baseline nearer to the way
    // it ran. A mirror on the diagonal of an upright box leaves either at right angles and
    // goes down the side. Mirroring twice gives back the box.
    const KwVector baseline = controlPoints().position(1) - controlPoints().position(0);
    const KwVector mirrored = images[1] - images[0];
    static const int acrossText[4] = {1, 0, 3, 2};
    static const int alongText[4] = {3, 2, 1, 0};
    // The bound is relative to the baseline's squared length, so rounding on a diagonal mirror
    // cannot tip the choice. A baseline (10, 0) mirrored in a vertical line gives (-10, 0) and a
    // product of -100, hence acrossText; in a horizontal line it gives +100, hence alongText.
    const int *order = baseline.dot(mirrored) < -1e-9 * baseline.dot(baseline) ? acrossText : alongText;
    for (int k = 0; k < 4; ++k)
        setPoint(k, images[order[k]]);
    UpdateGeometryInfo();
}

void KwFigText::UpdateGeometryInfo()
{
    if (controlPoints().size() < 4)
        return;
    m_Box.setCorners(controlPoints().mappedPoint(0), controlPoints().mappedPoint(1),
                     controlPoints().mappedPoint(2), controlPoints().mappedPoint(3));
    measureText();
    const double scale = arrayScale(controlPointsRef());
    KwVector mapped[4];
    for (int i = 0; i < 4; ++i)
        mapped[i] = controlPoints().mappedPoint(i);
    m_MarginFrame.setCorners(mapped[0], mapped[1], mapped[2], mapped[3]);
    // The margin is in pixels and is scaled to page units: 5 at scale 0.5 widens the frame by 2.5.
    m_MarginFrame.inflate(styleRecord()->margin() * scale, styleRecord()->margin() * scale);
    m_EditorRect = m_MarginFrame.boundingRect(scale);
    // A box of text without width (its corners read in one place) grows by a unit, so
    // that it has its directions, and takes the text's size.
    if (corner(0) == corner(1) && !isEmpty() && m_TextWidth > 0) {
        // The unit steps give both sides a direction, without which withLength would leave them at
        // 0. fitToText calls this method again, but the corners then differ and the repair does
        // not repeat.
        controlPointsRef().pointAt(1).x += 1;
        controlPointsRef().pointAt(2).x += 1;
        controlPointsRef().pointAt(2).y += 1;
        controlPointsRef().pointAt(3).y += 1;
        setChanged(true);
        fitToText();
    }
}

GADBase *KwFigText::newGeometryCopy() const
{
    // Nothing here keeps the copy, so it belongs to the caller.
    auto *copy = new GADFilledRect;
    copy->assign(m_Box);
    return copy;
}

bool KwFigText::Near(const KwVector &p, double tolerance) const
{
    return m_Box.isNear(p, tolerance);
}

// The margin is not included, and a mode other than 0 or 1 gives an empty rectangle.
QRect KwFigText::extent(int mode) const
{
    if (mode != 0 && mode != 1)
        return QRect();
    return m_Box.boundingRect(mode == 0 ? arrayScale(controlPoints()) : 1.0);
}

int KwFigText::controlPointAt(KwVector *) const
{
    return -1;
}

int KwFigText::editProperties(QWidget *, KwFigurePage *, KwUndoStack *, int, bool)
{
    return 0;
}

void KwFigText::copyStyleFrom(const KwFigure *other)
{
    if (!other || !other->editData())
        return;
    styleRecord()->copy(*other->editData());
    // Between text boxes the font is also set on every span of this box's text, which forces a new
    // layout; another type of figure gives only what the record copies.
    if (other->type() == textBoxType)
        setFont(other->font());
}

void KwFigText::setFont(const QFont &font)
{
    styleRecord()->setFont(font);
    relayoutText();
}

void KwFigText::setFontAndColor(const QFont &font, const QColor &color)
{
    styleRecord()->setFontAndColor(font, color);
    relayoutText();
}

QFont KwFigText::font() const
{
    return styleRecord()->font();
}

QString KwFigText::shortTemplate() const
{
    return KwFigure::tr("Text Box");
}

QString KwFigText::infoTemplate() const
{
    return KwFigure::tr("");
}
