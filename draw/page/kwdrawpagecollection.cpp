/*
 * Holds the zoom shared by the pages and gives null or empty defaults for the editor widgets. The
 * zoom is read from the settings at construction and written back by updateTransientZoom().
 */
#include "draw/page/kwdrawpagecollection.h"

#include "draw/page/kwdrawpage.h"

#include <QtCore/QSettings>

KwDrawPageCollection::KwDrawPageCollection(QWidget *parent)
    : KwGraphicCollection(parent)
{
    qRegisterMetaType<KwDrawTool>("KwDrawTool");
    m_currentZoom = QSettings().value(QStringLiteral("Current/Zoom"), 1.0).toDouble();
    // Text that is no number reads as 0, so it too ends up as 1.0.
    if (m_currentZoom <= 0)
        m_currentZoom = 1.0;
}

KwDrawPageCollection::~KwDrawPageCollection() = default;

KwDrawPage *KwDrawPageCollection::currentDrawing() const
{
    // Gives null as well when the current graphic is no KwDrawPage.
    return qobject_cast<KwDrawPage *>(currentGraphic());
}

QWidget *KwDrawPageCollection::textEditor()
{
    return nullptr;
}

QWidget *KwDrawPageCollection::annotationToolbar()
{
    return nullptr;
}

QWidget *KwDrawPageCollection::graphEditorToolbar() const
{
    return nullptr;
}

QWidget *KwDrawPageCollection::constantController()
{
    return nullptr;
}

void KwDrawPageCollection::focusTextEditor()
{
    // textEditor() is virtual, so an override may create the editor at this call.
    if (QWidget *editor = textEditor())
        editor->setFocus();
}

void KwDrawPageCollection::currentGraphFigure()
{
}

void KwDrawPageCollection::attachConstantController()
{
}

void KwDrawPageCollection::updateTransientZoom()
{
    QSettings settings;
    settings.setValue(QStringLiteral("Current/Zoom"), m_currentZoom);
}
