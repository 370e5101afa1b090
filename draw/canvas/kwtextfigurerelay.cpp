/*
 * Connects drawing code that knows figures and annotations by their base classes with the concrete
 * text box and annotation figure, which it finds by casting; a figure of another class is answered
 * with false, -1 or an empty string, or is left alone. One editor panel and one toolbar serve the
 * figures in turn: beginEditing attaches them and endEditing detaches them. The tip is switched on
 * with setTipDisplayed, placed by layOutTip, then painted by drawTip. keepTipForMenu copies it
 * into a second annotation, which menuAnnotation hands out.
 */
#include "draw/canvas/kwtextfigurerelay.h"

#include "figures/framework/kwfigure.h"
#include "figurestext/kwfigannotation.h"
#include "figurestext/kwfigtext.h"

#include "text/annotation/kwannotation.h"
#include "text/editor/kwtexteditor.h"
#include "text/toolbar/kwannotationminitoolbar.h"

#include <QtCore/QDebug>

namespace {
constexpr int relayTextBoxType = 23;
constexpr int relayAnnotationType = 68;
}

// Both annotations exist from the start, so the tip and menu methods use them without a null
// check.
KwTextFigureRelay::KwTextFigureRelay()
    : m_Tip(std::make_unique<KwAnnotation>()),
      m_Menu(std::make_unique<KwAnnotation>())
{
}

void KwTextFigureRelay::makeEditors()
{
    // The flag is tested, not the pointers: a QPointer turns null when a window deletes its
    // widget, and a null test would then make a second one.
    if (m_editorsMade)
        return;
    m_editorsMade = true;
    m_Panel = new KwTextEditor;
    m_Toolbar = new KwAnnotationMiniToolbar;
}

KwTextFigureRelay::~KwTextFigureRelay()
{
    // A widget with a parent is deleted by that parent, so deleting it here as well would be a
    // double delete.
    if (m_Panel && !m_Panel->parent())
        delete m_Panel;
    if (m_Toolbar && !m_Toolbar->parent())
        delete m_Toolbar;
}

bool KwTextFigureRelay::placeAt(KwFigure *annotationFigure, KwFigureAnnotation *annotation,
                                KwFigure *labelled)
{
    // Both casts come before any change, so a mismatch leaves the figure as it was.
    auto *figure = qobject_cast<KwFigAnnotation *>(annotationFigure);
    auto *given = dynamic_cast<KwAnnotation *>(annotation);
    if (!figure || !given)
        return false;
    figure->placeAt(*given);
    if (labelled) {
        figure->editStyle()->setLabelledId(int(labelled->uniqueId()));
        labelled->refreshAnnotation(&figure->annotation());
        // The codes' values give the text its length: the frame fits it.
        figure->fitFrameToText();
    }
    return true;
}

int KwTextFigureRelay::labelledFigure(const KwFigure *figure) const
{
    const auto *note = qobject_cast<const KwFigAnnotation *>(figure);
    return note ? note->style().labelledId() : -1;
}

void KwTextFigureRelay::setLabelledFigure(KwFigure *figure, int id)
{
    if (auto *note = qobject_cast<KwFigAnnotation *>(figure))
        note->editStyle()->setLabelledId(id);
}

void KwTextFigureRelay::reloadOptions(KwFigure *annotationFigure)
{
    if (auto *figure = qobject_cast<KwFigAnnotation *>(annotationFigure)) {
        KwOptionsAnnotation options;
        options.loadDefaults(QStringLiteral("Annotation"));
        // setOptions replaces the whole set, so the figure's own move-with-point choice is carried
        // into the defaults first.
        options.setMoveWithPoint(figure->annotation().options().moveWithPoint());
        figure->annotation().setOptions(options);
    }
}

QString KwTextFigureRelay::rectanglePenText(const KwFigure *annotationFigure) const
{
    const auto *figure = qobject_cast<const KwFigAnnotation *>(annotationFigure);
    if (!figure)
        return QString();
    // The result is width text, a space and the style number: width text "1" with Qt::DashLine (2)
    // gives "1 2".
    const KwPen &pen = figure->annotation().options().rectPen();
    return pen.widthText() + QLatin1Char(' ') + QString::number(int(pen.style()));
}

KwFigureAnnotation *KwTextFigureRelay::menuAnnotation()
{
    return m_Menu.get();
}

QWidget *KwTextFigureRelay::textEditor()
{
    makeEditors();
    return m_Panel.data();
}

QWidget *KwTextFigureRelay::annotationToolbar()
{
    makeEditors();
    return m_Toolbar.data();
}

void KwTextFigureRelay::focusTextEditor()
{
    if (m_Panel)
        m_Panel->focusEditor();
}

bool KwTextFigureRelay::beginEditing(KwFigure *figure, KwFigurePage *page)
{
    if (!figure)
        return false;
    // attachEditor is handed the panel and toolbar, so they must be made before either branch
    // below.
    makeEditors();
    QRect rect;
    if (figure->type() == relayTextBoxType) {
        if (auto *box = qobject_cast<KwFigText *>(figure)) {
            box->setEditingCanvas(page);
            box->attachEditor(&rect, m_Panel.data(), m_Toolbar.data());
            return true;
        }
    } else if (figure->type() == relayAnnotationType) {
        if (auto *annotation = qobject_cast<KwFigAnnotation *>(figure)) {
            annotation->attachEditor(&rect, m_Panel.data(), m_Toolbar.data());
            return true;
        }
    }
    return false;
}

bool KwTextFigureRelay::endEditing(KwFigure *figure)
{
    // True is returned just for a text box left empty; an annotation gives false whether it holds
    // text or not.
    if (auto *box = qobject_cast<KwFigText *>(figure)) {
        box->detachEditor(nullptr);
        box->setEditingCanvas(nullptr);
        return box->isEmpty();
    }
    if (auto *annotation = qobject_cast<KwFigAnnotation *>(figure))
        annotation->detachEditor(nullptr);
    return false;
}

bool KwTextFigureRelay::editsWithToolbar(const KwFigure *figure) const
{
    return figure && figure->type() == relayAnnotationType;
}

bool KwTextFigureRelay::relayout(KwFigure *figure)
{
    auto *box = qobject_cast<KwFigText *>(figure);
    if (box)
        box->relayoutText();
    return box;
}

KwFigureAnnotation *KwTextFigureRelay::tipAnnotation()
{
    return m_Tip.get();
}

bool KwTextFigureRelay::isTipDisplayed() const
{
    return m_Tip->isDisplayed();
}

bool KwTextFigureRelay::setTipDisplayed(bool on)
{
    // Read before the change: switching on a hidden tip returns true, switching it on again
    // returns false.
    const bool was = m_Tip->isDisplayed();
    if (on)
        m_Tip->setDisplayed(true);
    else
        m_Tip->clear(true);
    return was != on;
}

void KwTextFigureRelay::setTipFigure(int id)
{
    m_Tip->setParam(id);
}

int KwTextFigureRelay::tipFigure() const
{
    return int(m_Tip->param());
}

void KwTextFigureRelay::layOutTip(QPainter *painter, double zoom, const QRectF &within,
                                  const std::function<bool(const QRectF &)> &blocked)
{
    // 3 mm right of the pointer and 6 mm below it (page units), where the page has room.
    if (m_Tip->isDisplayed())
        m_Tip->layOutBeside(painter, zoom, KwVector(300, 600), within, blocked);
}

void KwTextFigureRelay::drawTip(QPainter *painter) const
{
    const KwAnnotation &tip = *m_Tip;
    if (tip.isDisplayed())
        tip.paintLaidOut(painter, false);
}

void KwTextFigureRelay::keepTipForMenu()
{
    *m_Menu = *m_Tip;
    // Set after the assignment, so that it cannot overwrite them. The m_Menu object stays the same
    // one, so pointers from menuAnnotation stay valid.
    m_Menu->setDefaultFont(m_Tip->defaultFont());
    m_Menu->setFontColor(m_Tip->fontColor());
}
