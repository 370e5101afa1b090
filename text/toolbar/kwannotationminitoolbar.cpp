/*
 * Builds a small panel for the lines, anchor style, background and move-with-point flag of one
 * annotation, and keeps panel and annotation in step. setAnnotation() fills the widgets from the
 * annotation's options; a change by the user runs updateFigure(), which writes the widgets back
 * through takeWidgets() and then emits needUpdate(). m_updating separates the two directions. The
 * annotation is held by plain pointer and not owned, so detachAnnotation() has to be called before
 * it goes away.
 */
#include "text/editor/kwtextform.h"
#include "text/kwtextlog.h"
#include "text/toolbar/kwannotationminitoolbar.h"

#include "text/annotation/kwannotation.h"
#include "text/toolbar/kwanchorstylecombo.h"
#include "text/toolbar/kwannotationstylewidgets.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"

#include <QtCore/QDebug>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

namespace {

using KwTextForm::named;


// The layout has no parent yet; the caller must add it to another layout, which then owns it.
QHBoxLayout *row(const char *name, int spacing)
{
    auto *layout = new QHBoxLayout;
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(spacing);
    return layout;
}

// A group box with a row of widgets inside (spacing 2, margins 2, 1, 2, 1).
template <typename Layout>
QGroupBox *group(const char *name, const QString &title, const char *layoutName,
                 std::initializer_list<QWidget *> widgets)
{
    auto *box = named(new QGroupBox(title), name);
    auto *layout = new Layout(box);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setSpacing(2);
    layout->setContentsMargins(2, 1, 2, 1);
    // Adding a widget to the box's layout also makes the box its parent, so the widgets created
    // without a parent are deleted with the panel.
    for (QWidget *w : widgets)
        layout->addWidget(w);
    return box;
}

} // namespace

KwAnnotationMiniToolbar::KwAnnotationMiniToolbar(QWidget *parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KwAnnotationMiniToolbar"));
    resize(341, 121);
    setWindowTitle(tr("KwAnnotationMiniToolbar"));

    m_penStyle = named(new KwLineStyleCombo, "penStyle");
    m_penStyle->setMinimumWidth(50);
    m_penWidth = named(new KwLineWidthCombo, "penWidth");
    KwAnnotationStyleWidgets::makeWidthEditable(m_penWidth);
    m_penColor = named(new KwColorButton, "penColor");
    m_anchorStyle = named(new KwAnchorStyleCombo, "anchorStyle");
    m_penStyle_2 = named(new KwLineStyleCombo, "penStyle_2");
    m_penStyle_2->setMinimumWidth(50);
    m_penWidth_2 = named(new KwLineWidthCombo, "penWidth_2");
    KwAnnotationStyleWidgets::makeWidthEditable(m_penWidth_2);
    m_penColor_2 = named(new KwColorButton, "penColor_2");
    m_ShadeColor = named(new KwColorButton, "ShadeColor");
    m_ShadeOpacity = named(new QSlider(Qt::Horizontal), "ShadeOpacity");
    m_moveWithPoint = named(new QCheckBox(tr("Move With Point ")), "moveWithPoint");
    m_availableParameters = named(new QPushButton(tr("Parameters")), "availableParameters");
    m_setAsDefaultButton = named(new QPushButton(tr("Set As Default")), "setAsDefault");
    for (QPushButton *button : {m_availableParameters, m_setAsDefaultButton}) {
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        button->setMaximumSize(16777215, 16777215);
    }

    auto *main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("verticalLayout"));
    main->setSpacing(1);
    main->setContentsMargins(2, 2, 2, 2);

    QHBoxLayout *first = row("horizontalLayout_3", 2);
    first->addWidget(group<QHBoxLayout>("anchorlineBox", tr("Anchor Line"), "horizontalLayout_7",
                                        {m_penStyle, m_penWidth, m_penColor}));
    first->addWidget(group<QVBoxLayout>("groupBox_10", tr("Anchor Style"), "verticalLayout_8",
                                        {m_anchorStyle}));
    main->addLayout(first);

    QHBoxLayout *second = row("horizontalLayout_4", 2);
    second->addWidget(group<QHBoxLayout>("groupBox_11", tr("Rectangle Line"),
                                         "horizontalLayout_11", {m_penStyle_2, m_penWidth_2, m_penColor_2}));
    QGroupBox *background = group<QHBoxLayout>("groupBox_12", tr("Background"),
                                               "horizontalLayout_12", {m_ShadeColor});
    auto *opacity = new QVBoxLayout;
    opacity->setObjectName(QStringLiteral("verticalLayout_9"));
    opacity->setSpacing(2);
    opacity->addWidget(m_ShadeOpacity);
    // The cast holds only because this group was built with QHBoxLayout as its template argument;
    // change both together.
    static_cast<QHBoxLayout *>(background->layout())->addLayout(opacity);
    second->addWidget(background);
    main->addLayout(second);

    QHBoxLayout *third = row("horizontalLayout", 1);
    third->addWidget(m_moveWithPoint);
    QHBoxLayout *buttons = row("horizontalLayout_2", 1);
    buttons->addWidget(m_availableParameters);
    buttons->addWidget(m_setAsDefaultButton);
    third->addLayout(buttons);
    main->addLayout(third);

    // The slider clamps values outside this range, so an opacity of 5 would show as 10.
    m_ShadeOpacity->setRange(10, 255);
    // Only the rectangle's line is given the zero width entry here; the anchor line's box is not.
    m_penWidth_2->addZeroWidthItem();

    // Connected after the boxes are filled, so building the form triggers no update. The casts
    // give the list one common element type.
    for (QComboBox *combo : {static_cast<QComboBox *>(m_penStyle), static_cast<QComboBox *>(m_penStyle_2),
                             static_cast<QComboBox *>(m_anchorStyle), static_cast<QComboBox *>(m_penWidth),
                             static_cast<QComboBox *>(m_penWidth_2)})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &KwAnnotationMiniToolbar::updateFigure);
    for (KwColorButton *button : {m_penColor, m_penColor_2, m_ShadeColor})
        connect(button, &KwColorButton::colorChange, this, &KwAnnotationMiniToolbar::updateFigure);
    // The figure is updated once when a drag ends, not for every value passed on the way.
    connect(m_ShadeOpacity, &QSlider::sliderReleased, this, &KwAnnotationMiniToolbar::updateFigure);
    connect(m_moveWithPoint, &QCheckBox::clicked, this, &KwAnnotationMiniToolbar::updateFigure);
    connect(m_setAsDefaultButton, &QPushButton::pressed, this, &KwAnnotationMiniToolbar::setAsDefault);
    connect(m_availableParameters, &QPushButton::pressed, this, &KwAnnotationMiniToolbar::parameters);
}

KwAnnotationMiniToolbar::~KwAnnotationMiniToolbar()
{
    qCDebug(kwTextLog) << "KwAnnotationMiniToolbar destructor";
}

// A null annotation is ignored and the previous one stays attached; detachAnnotation() is the way
// to let go of it.
void KwAnnotationMiniToolbar::setAnnotation(KwAnnotation *a)
{
    if (!a)
        return;
    m_annotation = a;
    // Filling the widgets fires their change signals. Without the flag, the first one would run
    // takeWidgets() while later widgets still show the previous annotation, and its rectangle pen
    // and background would be written into this one.
    m_updating = true;
    const KwOptionsAnnotation &o = a->options();
    // Without an anchor there is nothing for these four controls to style; takeWidgets() leaves
    // the anchor options alone in the same case.
    const bool anchored = o.anchorType() != KwOptionsAnnotation::noAnchor;
    for (QWidget *w : {static_cast<QWidget *>(m_anchorStyle), static_cast<QWidget *>(m_penStyle),
                       static_cast<QWidget *>(m_penWidth), static_cast<QWidget *>(m_penColor)})
        w->setEnabled(anchored);
    KwAnnotationStyleWidgets::showPen(o.anchorPen(), m_penStyle, m_penWidth, m_penColor);
    KwAnnotationStyleWidgets::selectByData(m_anchorStyle, o.anchorType());
    KwAnnotationStyleWidgets::showPen(o.rectPen(), m_penStyle_2, m_penWidth_2, m_penColor_2);
    KwAnnotationStyleWidgets::showBrush(o.rectBrush(), m_ShadeColor, m_ShadeOpacity);
    m_moveWithPoint->setChecked(o.moveWithPoint());
    m_updating = false;
}

// The widgets keep showing the last values, but changing them or pressing Set As Default then does
// nothing.
void KwAnnotationMiniToolbar::detachAnnotation()
{
    m_annotation = nullptr;
}

// Needs an attached annotation; both callers check for it first.
void KwAnnotationMiniToolbar::takeWidgets()
{
    // Starts from a copy of the current options, so that settings without a widget here survive,
    // and stores the result in one call at the end.
    KwOptionsAnnotation o = m_annotation->options();
    o.setMoveWithPoint(m_moveWithPoint->isChecked());
    if (o.anchorType() != KwOptionsAnnotation::noAnchor) {
        o.setAnchorPen(KwAnnotationStyleWidgets::shownPen(o.anchorPen(), m_penStyle, m_penWidth, m_penColor));
        const QVariant style = m_anchorStyle->currentData();
        // With no item selected the data is invalid, and toInt() would give 0, turning the anchor
        // style into "None"; the old style is kept instead.
        if (style.isValid())
            o.setAnchorType(style.toInt());
    }
    o.setRectPen(KwAnnotationStyleWidgets::shownPen(o.rectPen(), m_penStyle_2, m_penWidth_2, m_penColor_2));
    o.setRectBrush(KwAnnotationStyleWidgets::shownBrush(m_ShadeColor, m_ShadeOpacity));
    m_annotation->setOptions(o);
}

void KwAnnotationMiniToolbar::updateFigure()
{
    if (m_updating || !m_annotation)
        return;
    takeWidgets();
    // Emitted after the options are stored, so a receiver that reads them gets the new values.
    emit needUpdate();
}

void KwAnnotationMiniToolbar::setAsDefault()
{
    if (!m_annotation)
        return;
    // The widgets are taken first, so that the defaults saved match what the panel shows.
    takeWidgets();
    // The same options go to both groups, so the defaults of the two are replaced together. The
    // beep marks the end of saving.
    m_annotation->options().saveDefaults(QStringLiteral("Annotation"));
    m_annotation->options().saveDefaults(QStringLiteral("GraphAnnotation"));
    KwDialogs::instance()->beep();
}

// Lists the annotation's replacement pairs one to a line: code N with replacement 5 gives "N   =
// 5". Pairs with an empty code are left out, and with no annotation the message opens with empty
// text.
void KwAnnotationMiniToolbar::parameters()
{
    QString text;
    if (m_annotation) {
        for (const KwAnnoReplace &pair : m_annotation->replacements()) {
            if (!pair.code.isEmpty())
                text += pair.code + QStringLiteral("   =   ") + pair.replace + QStringLiteral("\r\n");
        }
    }
    KwDialogs::instance()->message(nullptr, KwDialogs::Icon::Information, tr("Available Parameters"),
                                   text, QMessageBox::Ok, QMessageBox::Ok);
}
