#include "figurestext/kwfigannotation.h"
#include "figures/kwfigureslog.h"

#include "figures/family/kwfamily.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigurepage.h"
#include "figures/framework/kwfigurevector.h"
#include "figures/framework/kwidtable.h"
#include "figures/gad/gadlinklevel.h"

#include "text/editor/kwtexteditor.h"
#include "text/toolbar/kwannotationminitoolbar.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QDebug>
#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTextEdit>

#include <cmath>

namespace {

constexpr int annotationType = 68;

KwVector scaledTo(KwVector v, double length)
{
    if (v.length() > 0)
        v.setLength(length);
    return v;
}

// The whole units of a frame coordinate as the drawing stores it, to six decimals: a
// corner 300 pixels in at 96 dots per inch lies at 299.99999999999994, which Save and
// Open give back as 300.
double wholeStoredUnits(double value)
{
    return std::trunc(std::round(value * 1e6) / 1e6);
}

} // namespace

KwFigAnnotation::KwFigAnnotation()
{
    setGeometry(&m_Frame);
    controlPointsRef().resize(5);
    setControlPointCount(5);
    setType(annotationType);
    setName(QStringLiteral("Annotation"));
    setKind(QStringLiteral("Annotation"));
    setOffersShapeCandidate(false);
    setClassName(QStringLiteral("KwFigAnnotation"));
    KwAnnotation &a = annotation();
    a.clear(true);
    // A figure shows its annotation; a bare annotation starts hidden.
    a.setDisplayedFlag(true);
    KwOptionsAnnotation options;
    options.loadDefaults(QStringLiteral("Annotation"));
    a.loadDefaultFont(&options);
}

KwFigAnnotation::~KwFigAnnotation()
{
    // Neither the panel nor the toolbar may keep what goes with this figure.
    if (m_Toolbar && m_Toolbar->annotation() == &annotation())
        m_Toolbar->detachAnnotation();
    if (m_Editor)
        disconnect(m_Editor, nullptr, this, nullptr);
    setGeometry(nullptr);
}

double KwFigAnnotation::scale() const
{
    return controlPoints().usableScale();
}

void KwFigAnnotation::placeAt(const KwAnnotation &a)
{
    annotation() = a;
    // The frame goes where a was drawn; an annotation not painted yet is laid out first,
    // at this figure's scale, as the page would have painted it.
    QRectF frame = a.rect();
    if (frame.isEmpty()) {
        KwAnnotation laid = a;
        laid.setDisplayedFlag(true);
        laid.setActive(true);
        QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&device);
        laid.draw(&painter, 1.0 / scale(), false);
        frame = laid.rect();
    }
    setFrameRect(frame);
    if (controlPoints().at(0).dependency().isFree())
        setPoint(0, KwVector(a.anchorScreen().x(), a.anchorScreen().y()));
    UpdateGeometryInfo();
}

void KwFigAnnotation::setFrameRect(QRectF r)
{
    r = r.normalized();
    const double s = scale();
    const QRectF page(r.left() * s, r.top() * s, r.width() * s, r.height() * s);
    setPoint(1, KwVector(page.left(), page.top()));
    setPoint(2, KwVector(page.right(), page.top()));
    setPoint(3, KwVector(page.right(), page.bottom()));
    setPoint(4, KwVector(page.left(), page.bottom()));
}

void KwFigAnnotation::resizeFrameToText()
{
    if (controlPoints().size() < 5)
        return;
    const KwAnnotation &a = annotation();
    const double s = scale();
    const KwVector p1 = controlPoints().position(1);
    const KwVector u =
        scaledTo(controlPoints().position(2) - p1, (a.margin() + a.textSize().width) * s);
    const KwVector v =
        scaledTo(controlPoints().position(4) - p1, (a.margin() + a.textSize().height) * s);
    // Only a size that changed is written: the points are what the drawing saves.
    if ((controlPoints().position(2) - (p1 + u)).length() < 1e-6
        && (controlPoints().position(4) - (p1 + v)).length() < 1e-6)
        return;
    setPoint(2, p1 + u);
    setPoint(3, p1 + u + v);
    setPoint(4, p1 + v);
    // The frame the hit test and the handles use follows at once.
    UpdateGeometryInfo();
}

void KwFigAnnotation::attachEditor(QRect *rect, KwTextEditor *panel, KwAnnotationMiniToolbar *toolbar)
{
    if (rect)
        *rect = QRect();
    m_Editor = panel;
    m_Toolbar = toolbar;
    KwAnnotation &a = annotation();
    if (panel) {
        panel->loadDefaults(QStringLiteral("Default Annotation Font"));
        disconnect(panel, nullptr, this, nullptr);
        if (a.textHTML().isEmpty())
            panel->clearToDefaultFormat();
        else
            panel->loadHtml(a.textHTML());
        panel->autoequate()->setChecked(a.equationMode() == EquationModeAuto);
        panel->lendEquationOptions(&a.equationOptions(), this);
        connect(panel, &KwTextEditor::needUpdate, this, &KwFigAnnotation::updateData,
                Qt::UniqueConnection);
    }
    if (toolbar) {
        toolbar->setAnnotation(&a);
        // What the toolbar changes is laid out before the page repaints.
        connect(toolbar, &KwAnnotationMiniToolbar::needUpdate, this,
                &KwFigAnnotation::fitFrameToText, Qt::UniqueConnection);
        connect(toolbar, &KwAnnotationMiniToolbar::needUpdate, this, &KwFigure::needUpdate,
                Qt::UniqueConnection);
    }
    UpdateGeometryInfo();
}

void KwFigAnnotation::detachEditor(void *)
{
    if (m_Editor) {
        if (!m_Editor->isRefused())
            annotation().setTextHTML(m_Editor->html());
        disconnect(m_Editor, &KwTextEditor::needUpdate, this, &KwFigAnnotation::updateData);
        m_Editor->lendEquationOptions(nullptr, nullptr);
        m_Editor->hide();
        m_Editor = nullptr;
    }
    if (m_Toolbar) {
        disconnect(m_Toolbar, &KwAnnotationMiniToolbar::needUpdate, this,
                   &KwFigAnnotation::fitFrameToText);
        disconnect(m_Toolbar, &KwAnnotationMiniToolbar::needUpdate, this, &KwFigure::needUpdate);
        m_Toolbar->detachAnnotation();
        m_Toolbar = nullptr;
    }
    fitFrameToText();
}

void KwFigAnnotation::updateData(QString html, QString, KwEquationMode mode, bool)
{
    annotation().setTextHTML(html);
    annotation().setEquationMode(mode);
    fitFrameToText();
    emit needUpdate();
}

void KwFigAnnotation::setFont(const QFont &font)
{
    annotation().applyFont(font, QColor(), true, false);
    fitFrameToText();
}

void KwFigAnnotation::setFontAndColor(const QFont &font, const QColor &color)
{
    annotation().applyFont(font, color, true, true);
    fitFrameToText();
}

void KwFigAnnotation::applyFontDescription(KwFontDescription description)
{
    QFont font(description.family);
    const double size = textToNumber(description.sizeText, true);
    if (size > 0 && size < 1000)
        font.setPointSize(int(size));
    annotation().applyFont(font, description.color, description.useSize && size > 0 && size < 1000,
                           description.useColor);
    fitFrameToText();
}

QFont KwFigAnnotation::font() const
{
    return annotation().defaultFont();
}

void KwFigAnnotation::parentMoved(KwParameter, KwFigure *parent)
{
    if (!parent && factory())
        parent = factory()->figureFromId(styleRecord()->labelledId());
    if (!parent || parent == this)
        return;
    const KwEExtent measured = annotation().textSize();
    parent->refreshAnnotation(&annotation());
    // The codes' new values may be longer or shorter: the frame follows now. A text of the
    // size it had leaves the frame as it stands (as the drawing stored it).
    UpdateGeometryInfo();
    if (!(annotation().textSize() == measured))
        resizeFrameToText();
}

void KwFigAnnotation::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                               const KwFigurePage *page) const
{
    if (!painter || paintMode(page) == 3)
        return;
    painter->setPen(pen.pen());
    painter->setBrush(brush);
    const KwAnnotation &a = annotation();
    const double zoom = 1.0 / scale();
    const bool renderFlag = styleRecord()->renderFlag();
    if (a.isLaidOutFor(painter, zoom, renderFlag)) {
        a.paintLaidOut(painter, renderFlag);
        return;
    }
    // Another device or scale (an export, a print): a copy laid out for this paint alone;
    // the annotation the screen shows and hit tests read stays as it is.
    KwAnnotation forPaint;
    forPaint.takeStoredFrom(a);
    {
        // Imported and measured on the screen first, as the shown one was: the rich text
        // keeps the runs it built then when it is measured for the paint's device.
        QImage device = KwFamily::measuringDevice();
        QPainter measuring(&device);
        forPaint.layOutFor(&measuring, zoom, renderFlag);
    }
    forPaint.draw(painter, zoom, renderFlag);
}

void KwFigAnnotation::pageDeviceChanged()
{
    layOutForPage();
}

void KwFigAnnotation::prepareForPaint(QPainter *painter)
{
    KwAnnotation &a = annotation();
    const double zoom = 1.0 / scale();
    if (painter && !a.isLaidOutFor(painter, zoom, styleRecord()->renderFlag()))
        a.layOutFor(painter, zoom, styleRecord()->renderFlag());
}

void KwFigAnnotation::layOutForPage()
{
    // The text measured and placed at the screen's resolution, then laid out for the
    // scale the page paints at, so that the page's paint finds it laid out.
    KwAnnotation &a = annotation();
    const double zoom = 1.0 / scale();
    const bool renderFlag = styleRecord()->renderFlag();
    QImage device = KwFamily::measuringDevice();
    QPainter measuring(&device);
    a.layOutFor(&measuring, zoom, renderFlag);
    const double pageScale = page() ? page()->devicePixelScale() : 1.0;
    if (pageScale > 0 && pageScale != 1.0) {
        measuring.setRenderHint(QPainter::Antialiasing, true);
        measuring.scale(pageScale, pageScale);
        a.layOutFor(&measuring, zoom, renderFlag);
    }
}

void KwFigAnnotation::applyStyle(KwStyleDescription description)
{
    KwOptionsAnnotation o = annotation().options();
    KwPen pen;
    pen.setStyle(Qt::PenStyle(description.lineStyle));
    pen.setColor(description.lineColor);
    pen.setWidthText(description.thickness);
    o.setRectPen(pen);
    o.setRectBrush(QBrush(description.fillColor, Qt::BrushStyle(description.fillStyle)));
    annotation().setOptions(o);
}

void KwFigAnnotation::readStyle(KwStyleDescription *description) const
{
    if (!description)
        return;
    const KwOptionsAnnotation &o = annotation().options();
    description->lineStyle = int(o.rectPen().style());
    description->lineColor = o.rectPen().color();
    description->thickness = o.rectPen().widthText();
    description->fillStyle = int(o.rectBrush().style());
    description->fillColor = o.rectBrush().color();
}

KwUndoRec *KwFigAnnotation::makeUndoCopy()
{
    return new KwUndoEdit<KwEditDataAnnotation>(this);
}

void KwFigAnnotation::drawHandles(QPainter *painter, double zoom) const
{
    if (!painter)
        return;
    // Selected, the frame is drawn wide and the anchor line shows whatever the style: a
    // copy laid out selected, for this paint only.
    KwAnnotation selected;
    selected.takeStoredFrom(annotation());
    selected.setSelected(true);
    selected.draw(painter, 1.0 / scale(), styleRecord()->renderFlag());
    KwFigure::drawHandles(painter, zoom);
}

int KwFigAnnotation::editProperties(QWidget *, KwFigurePage *, KwUndoStack *, int, bool)
{
    return 0;
}

GADBase *KwFigAnnotation::newGeometryCopy() const
{
    auto *copy = new GADFilledRect;
    copy->assign(m_Frame);
    return copy;
}

void KwFigAnnotation::TranslateAllCP(KwVector offset)
{
    if (styleRecord()->isLocked() || controlPoints().size() < 5)
        return;
    qCDebug(kwFiguresLog) << "KwFigAnnotation::TranslateAllCP p" << offset.x << offset.y;
    for (int i = 1; i <= 4; ++i)
        setPoint(i, controlPoints().position(i) + offset);
    UpdateGeometryInfo();
    updateDependents(0);
}

QRect KwFigAnnotation::extent(int mode) const
{
    if (mode != 0 && mode != 1)
        return QRect();
    return m_Frame.boundingRect(mode == 0 ? scale() : 1.0);
}

bool KwFigAnnotation::Near(const KwVector &p, double tolerance) const
{
    if (controlPoints().size() < 5)
        return false;
    if (annotation().options().anchorType() != KwOptionsAnnotation::noAnchor) {
        const GADLine anchorLine(controlPoints().mappedPoint(0), controlPoints().mappedPoint(1));
        if (anchorLine.isNear(p, tolerance))
            return true;
    }
    return m_Frame.isNear(p, tolerance);
}

bool KwFigAnnotation::mayMoveControlPoint(int, GADAttractedPoint, KwVector, bool, bool fromUpdate)
{
    return fromUpdate || !styleRecord()->isLocked();
}

void KwFigAnnotation::attachControlPoint(int index, GADAttractedPoint point, KwVector, bool,
                                         bool fromUpdate)
{
    if (fromUpdate || index != 0)
        return;
    GADDependency dependency = point.dependency();
    dependency.setLevel(KwLL_FLOATINGANNOTATION);
    dependency.setChildID(int(uniqueId()));
    controlPointsRef().setDependency(0, dependency);
}

void KwFigAnnotation::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                               bool fromUpdate)
{
    if (controlPoints().size() < 5
        || !mayMoveControlPoint(index, point, target, attach, fromUpdate))
        return;
    for (int i = 4; i >= 1; --i)
        controlPointsRef().pointAt(i);
    setChanged(true);
    if (index <= 0) {
        const KwVector before = controlPoints().position(0);
        const KwVector after = fromUpdate ? target : point.snapPosition();
        setControlPointPosition(0, after);
        // The figure the anchor hangs on moved it: the frame keeps its offset.
        if (fromUpdate && annotation().options().moveWithPoint()) {
            for (int i = 1; i <= 4; ++i)
                setControlPointPosition(i, controlPoints().position(i) + (after - before));
        }
    }
    UpdateGeometryInfo();
    attachControlPoint(index, point, target, attach, fromUpdate);
}

void KwFigAnnotation::setCreationPoint(GADAttractedPoint *point)
{
    if (!point || controlPoints().size() < 5)
        return;
    const KwVector p = point->snapPosition();
    switch (groupCount()) {
    case 0:
        // Only the anchor hangs on what it was placed on.
        setCurrentControlPoint(0);
        KwFigure::setCreationPoint(point);
        setPoint(0, p);
        break;
    case 1:
        for (int i = 1; i <= 4; ++i)
            setPoint(i, p);
        break;
    case 3:
        setPoint(3, p);
        setPoint(2, KwVector(p.x, controlPoints().position(2).y));
        setPoint(4, KwVector(controlPoints().position(4).x, p.y));
        break;
    default:
        break;
    }
    UpdateGeometryInfo();
}

bool KwFigAnnotation::creationClick()
{
    UpdateGeometryInfo();
    switch (groupCount()) {
    case 0:
        setGroupCount(1);
        return false;
    case 1:
        setGroupCount(3);
        return false;
    case 3:
        setGroupCount(4);
        return true;
    default:
        return true;
    }
}

void KwFigAnnotation::UpdateGeometryInfo()
{
    if (controlPoints().size() < 5)
        return;
    const KwVector offset = controlPoints().position(1) - controlPoints().position(0);
    if (styleRecord()->hasLegacyCornerOrder()) {
        const KwVector p4 = controlPoints().position(4), p3 = controlPoints().position(3);
        setControlPointPosition(4, controlPoints().position(1));
        setControlPointPosition(1, p4);
        setControlPointPosition(3, controlPoints().position(2));
        setControlPointPosition(2, p3);
        styleRecord()->setLegacyCornerOrder(false);
    }
    m_Frame.setCorners(controlPoints().mappedPoint(1), controlPoints().mappedPoint(2),
                       controlPoints().mappedPoint(3), controlPoints().mappedPoint(4));
    KwAnnotation &a = annotation();
    const KwVector anchor = controlPoints().mappedPoint(0);
    // With Move With Point off the rectangle is drawn at its place, the frame's corner.
    const KwVector corner = a.options().moveWithPoint() ? offset : controlPoints().mappedPoint(1);
    a.setBoxCorner(KwVector(wholeStoredUnits(corner.x), wholeStoredUnits(corner.y)));
    a.setAnchorAtZoom(controlPoints().position(0), anchor.toQPointF(), a.options().anchorType(), 1.0);
    a.setAnchorShown(a.isAnchored() && a.isActive());
    layOutForPage();
}

void KwFigAnnotation::setScale(double scale)
{
    const double before = controlPoints().scale();
    const bool taken = m_ScaleTaken;
    m_ScaleTaken = true;
    KwFigure::setScale(scale);
    // The text's size in pixels is a frame of another size in page units. The frame a
    // figure was made or stored with stands until its text or the page's scale changes.
    if (taken && controlPoints().scale() != before)
        resizeFrameToText();
}

void KwFigAnnotation::fitFrameToText()
{
    UpdateGeometryInfo();
    resizeFrameToText();
}

void KwFigAnnotation::remapDependencies(KwIdTable *table)
{
    KwFigure::remapDependencies(table);
    const int labelled = styleRecord()->labelledId();
    const GADDependency &anchor =
        controlPoints().size() > 0 ? controlPoints().at(0).dependency() : GADDependency();
    if (!anchor.isFree() && anchor.parentID1() != -1) {
        styleRecord()->setLabelledId(anchor.parentID1());
        return;
    }
    const int at = table && labelled != -1 ? table->indexOfOld(labelled) : -1;
    styleRecord()->setLabelledId(at >= 0 ? table->newIds[std::size_t(at)] : -1);
}

QString KwFigAnnotation::shortTemplate() const
{
    return KwFigure::tr("Annotation");
}

QString KwFigAnnotation::infoTemplate() const
{
    return KwFigure::tr("");
}

// --- Undo

KwUndoEdit<KwEditDataAnnotation>::KwUndoEdit(KwFigAnnotation *figure)
    : m_Figure(figure), m_Address(figure ? reinterpret_cast<quintptr>(&figure->style()) : 0)
{
    if (figure)
        m_Copy = figure->style();
}

void KwUndoEdit<KwEditDataAnnotation>::describe(QString &text) const
{
    text += QStringLiteral("UndoEdit %1 \r\n").arg(qint64(m_Address));
}

void KwUndoEdit<KwEditDataAnnotation>::swap()
{
    auto *figure = qobject_cast<KwFigAnnotation *>(m_Figure.figure());
    if (!figure)
        return;
    const KwEExtent measured = figure->annotation().textSize();
    KwEditDataAnnotation current;
    current = figure->style();
    *figure->editStyle() = m_Copy;
    m_Copy = current;
    figure->setChanged(true);
    figure->UpdateGeometryInfo();
    // A text of another size (an edit of the text undone) takes a frame of its size at the
    // same corner; a frame whose text kept its size stands as it was.
    if (!(figure->annotation().textSize() == measured))
        figure->resizeFrameToText();
}
