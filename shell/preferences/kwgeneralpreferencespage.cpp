/*
 * Builds the page of bitmap resolutions and moves values between its controls and a
 * KwGraphicCollection. The constructor remembers the collection's resolutions and PNG switch,
 * fills the lists and then loads the controls from the collection. Storing writes the controls
 * back, and reverting puts the remembered values into the collection instead. Each list item
 * carries its number as item data, so loading and storing go by that number and not by the visible
 * text.
 */
#include "shell/preferences/kwgeneralpreferencespage.h"

#include "shell/graphics/kwgraphiccollection.h"

#include <QtCore/QMetaObject>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace {
// One entry of the resolution lists: the source text, translated when the lists are filled, and
// the number that goes into the collection.
struct Choice
{
    const char *text;
    int dpi;
};

// The order here is the item order of all three resolution lists. QT_TRANSLATE_NOOP only marks a
// text for the translators; the tr() call in the constructor looks the translation up.
const Choice resolutionChoices[] = {
    {QT_TRANSLATE_NOOP("KwGeneralPreferencesPage", "72 (Web Images)"), 72},
    {"96", 96},
    {"150", 150},
    {QT_TRANSLATE_NOOP("KwGeneralPreferencesPage", "220 (PowerPoint)"), 220},
    {QT_TRANSLATE_NOOP("KwGeneralPreferencesPage", "300 (Default)"), 300},
    {"450", 450},
    {QT_TRANSLATE_NOOP("KwGeneralPreferencesPage", "600 (High Resolution)"), 600},
    {"720", 720},
    {"1200", 1200},
};

// View zoom from 100 % to 300 % in steps of 25 %.
constexpr int zoomSteps = 9;

QComboBox *makeCombo(const char *name, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    return combo;
}

QLabel *makeLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// findData gives -1 for a value that is not in the list, and setCurrentIndex(-1) leaves the box
// without a selection.
void selectData(QComboBox *combo, const QVariant &value)
{
    combo->setCurrentIndex(combo->findData(value));
}
} // namespace

KwGeneralPreferencesPage::KwGeneralPreferencesPage(KwGraphicCollection *collection, QWidget *parent,
                                                   Form form)
    : KwPropertiesPage(parent)
    , m_collection(collection)
    , m_form(form)
{
    // Taken before any control can store a value, so that revert has the original ones. Without a
    // collection the zeros stay, and revert returns before using them.
    if (m_collection) {
        m_held = {m_collection->copyResolution(), m_collection->exportResolution(),
                  m_collection->oleResolution(), m_collection->transparentPNG()};
    }
    setWindowTitle(tr("Bitmap Resolutions"));
    resize(241, 149);

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);

    auto *formLayout = new QFormLayout();
    formLayout->setObjectName(QStringLiteral("formLayout"));
    formLayout->setSpacing(6);
    m_copyResolution = makeCombo("copyResolution", this);
    m_exportResolution = makeCombo("exportResolution", this);
    m_oleResolution = makeCombo("oleResolution", this);
    formLayout->addRow(makeLabel("label", tr("Clipboard Images"), this), m_copyResolution);
    formLayout->addRow(makeLabel("label_2", tr("Save As BMP/PNG"), this), m_exportResolution);
    formLayout->addRow(makeLabel("label_3", tr("Inserted Object"), this), m_oleResolution);
    verticalLayout->addLayout(formLayout);

    m_transparentPNG = new QCheckBox(tr("Transparent PNG"), this);
    m_transparentPNG->setObjectName(QStringLiteral("transparentPNG"));
    verticalLayout->addWidget(m_transparentPNG);

    auto *horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    m_viewZoomLabel = makeLabel("label_4", tr("View Zoom"), this);
    m_viewZoom = makeCombo("viewZoom", this);
    horizontalLayout->addWidget(m_viewZoomLabel);
    horizontalLayout->addWidget(m_viewZoom);
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    QMetaObject::connectSlotsByName(this);

    for (QComboBox *combo : {m_copyResolution, m_exportResolution, m_oleResolution}) {
        for (const Choice &choice : resolutionChoices)
            combo->addItem(tr(choice.text), choice.dpi);
    }
    // Steps 0 to 8 give 100 to 300: step 3 shows "175%" and carries 1.75. Quarters are exact in
    // binary floating point, so findData can match a scale by equality.
    for (int step = 0; step < zoomSteps; ++step) {
        const int percent = 100 + 25 * step;
        m_viewZoom->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    }
    // The drawing program sets its zoom elsewhere.
    if (m_form == Form::Drawing) {
        // Hidden, but still created and filled: updateWidgets selects an entry in the box for both
        // forms, while updateOptions stores it for the equation form only.
        m_viewZoom->hide();
        m_viewZoomLabel->hide();
    }
    // Comes last because an entry can only be selected once the lists are filled.
    updateWidgets();
}

void KwGeneralPreferencesPage::updateWidgets()
{
    if (!m_collection)
        return;
    // A stored value outside the list matches no item: the box then shows no entry, and
    // applying leaves the collection's value as it is (see updateOptions).
    selectData(m_copyResolution, m_collection->copyResolution());
    selectData(m_exportResolution, m_collection->exportResolution());
    selectData(m_oleResolution, m_collection->oleResolution());
    selectData(m_viewZoom, m_collection->viewScale());
    m_transparentPNG->setChecked(m_collection->transparentPNG());
}

void KwGeneralPreferencesPage::updateOptions()
{
    if (!m_collection)
        return;
    // With no entry selected, currentData() is invalid and toInt() gives 0. A collection value of
    // 200, which the list lacks, would be overwritten with 0 without this check.
    if (m_copyResolution->currentIndex() >= 0)
        m_collection->setCopyResolution(m_copyResolution->currentData().toInt());
    if (m_exportResolution->currentIndex() >= 0)
        m_collection->setExportResolution(m_exportResolution->currentData().toInt());
    if (m_oleResolution->currentIndex() >= 0)
        m_collection->setOleResolution(m_oleResolution->currentData().toInt());
    m_collection->setTransparentPNG(m_transparentPNG->isChecked());
    if (m_form == Form::Equation && m_viewZoom->currentIndex() >= 0)
        m_collection->setViewScale(m_viewZoom->currentData().toDouble());
}

// The collection is set at once, without waiting for update(). The locked box keeps its entry, so
// later calls of updateOptions store 720 again. The values for revert were taken in the
// constructor, so revert still brings back the earlier resolution.
void KwGeneralPreferencesPage::fixInsertedObjectResolution()
{
    // Item 7 of the list.
    constexpr int insertedObjectDpi = 720;
    if (m_collection)
        m_collection->setOleResolution(insertedObjectDpi);
    m_oleResolution->setCurrentIndex(m_oleResolution->findData(insertedObjectDpi));
    m_oleResolution->setEnabled(false);
}

// Writes to the collection only. The controls keep what they show, so a later update() would store
// those values again unless updateWidgets() runs first.
void KwGeneralPreferencesPage::revert()
{
    if (!m_collection)
        return;
    m_collection->setCopyResolution(m_held.copyResolution);
    m_collection->setExportResolution(m_held.exportResolution);
    m_collection->setOleResolution(m_held.oleResolution);
    m_collection->setTransparentPNG(m_held.transparentPNG);
}

void KwGeneralPreferencesPage::update()
{
    // Storing has to come first: loading first would replace the user's edits with the
    // collection's old values.
    updateOptions();
    updateWidgets();
}
