/*
 * Builds a form of check boxes, smoothing buttons, a cycle length and a regression model group,
 * and moves values between it and the option record. updateWidgets() copies the record into the
 * form and updateData() copies the form back, so the form has to be loaded once before anything is
 * stored, or its initial state overwrites the record. The label switch is held once for the graph;
 * the other values go into the data sets. The model's equation is no widget content: it is painted
 * in paintEvent(), and a changed model needs a repaint.
 */
#include "stats/pages/kwspagelinegraph.h"

#include "stats/options/kwoptionstat3.h"
#include "stats/pages/kwsgraphpagetable.h"
#include "stats/pages/kwspagecontrols.h"
#include "stats/pages/kwsregressionmodelgroup.h"

#include "graph/pages/kwpagecontrols.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwnumberfield.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <climits>
#include <cmath>

namespace {

// One smoothing button: the object name it is found by and its untranslated caption. The caption
// is marked under the page's own context, so that tr() in the constructor finds its translation.
struct SmoothingRow
{
    const char *name;
    const char *text;
};

// In the order of the SmoothingType codes 0-3.
const SmoothingRow smoothingRows[KwSPageLineGraph::SmoothingCount] = {
    {"noSmoothing", QT_TRANSLATE_NOOP("KwSPageLineGraph", "None")},
    {"movingPointAverage", QT_TRANSLATE_NOOP("KwSPageLineGraph", "Moving Point Average")},
    {"seasonalised", QT_TRANSLATE_NOOP("KwSPageLineGraph", "Seasonalised")},
    {"regression", QT_TRANSLATE_NOOP("KwSPageLineGraph", "Regression")},
};

// The typed number truncated toward zero; one beyond what an int holds, or none, keeps
// the value held.
int typedWholeNumber(const QString &text, int held)
{
    const double value = readPageNumber(text, held);
    // Written as a negated "less than" so that NaN, which fails the comparison, also returns the
    // held value. The test comes before the cast because converting an out-of-range double to int
    // is undefined. For example "12.9" gives 12 and "-3.7" gives -3, while 3000000000 leaves the
    // held number.
    if (!(std::fabs(value) < double(INT_MAX)))
        return held;
    return int(std::trunc(value));
}

} // namespace

KwSPageLineGraph::KwSPageLineGraph(KwOptionStat3 *options, int dataSetIndex, QWidget *parent)
    : KwPropertiesPage(parent)
    , m_options(options)
    , m_dataSetIndex(pageDataSetIndex(dataSetIndex))
    , m_models(std::make_unique<KwSRegressionModelGroup>())
{
    setupPageForm(this, "KwSPageLineGraph", 356, 516);
    setWindowTitle(tr("Line Graph"));

    auto *main = new QVBoxLayout(this);
    main->setSpacing(6);
    main->setContentsMargins(11, 11, 11, 11);
    m_fillGaps = pageCheckBox("fillGaps", tr("Fill Gaps in Data"));
    m_showLines = pageCheckBox("showLines", tr("Show Lines"));
    m_showPoints = pageCheckBox("showPoints", tr("Show Data Points"));
    m_useLabels = pageCheckBox("useLabels", tr("Use Labels for x Axis"));
    main->addWidget(m_fillGaps);
    main->addWidget(m_showLines);
    main->addWidget(m_showPoints);
    main->addWidget(m_useLabels);

    auto *smoothingBox = new QGroupBox(tr("Smoothing Type"));
    smoothingBox->setObjectName(QStringLiteral("groupBox"));
    auto *smoothingRow = new QHBoxLayout(smoothingBox);
    smoothingRow->setSpacing(6);
    smoothingRow->setContentsMargins(11, 11, 11, 11);
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(2);
    for (int i = 0; i < SmoothingCount; ++i) {
        // The button's index is the smoothing code it stands for, so the rows cannot be reordered
        // without changing what stored codes mean. The buttons become children of the group box
        // once their layout is added to it, which keeps their exclusive choice apart from radio
        // buttons elsewhere on the page.
        m_smoothing[i] = new QRadioButton(tr(smoothingRows[i].text));
        m_smoothing[i]->setObjectName(QLatin1String(smoothingRows[i].name));
        buttons->addWidget(m_smoothing[i]);
    }
    smoothingRow->addLayout(buttons);
    auto *cycleRow = new QHBoxLayout;
    cycleRow->setSpacing(6);
    cycleRow->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *cycleLabel = new QLabel(tr("Cycle Length"));
    cycleLabel->setObjectName(QStringLiteral("label"));
    cycleRow->addWidget(cycleLabel);
    m_cycleLength = new QLineEdit(QStringLiteral("4"));
    m_cycleLength->setObjectName(QStringLiteral("cycleLength"));
    // The marked limits are the largest whole numbers that typedWholeNumber() accepts, since it
    // refuses INT_MAX itself.
    KwNumberField::markWholeNumber(m_cycleLength, tr("Cycle Length"), -(INT_MAX - 1), INT_MAX - 1);
    cycleRow->addWidget(m_cycleLength);
    smoothingRow->addLayout(cycleRow);
    main->addWidget(smoothingBox);

    auto *modelRow = new QHBoxLayout;
    modelRow->setSpacing(6);
    modelRow->addWidget(m_models->box());
    modelRow->addWidget(m_models->equation(), 1);
    main->addLayout(modelRow);

    m_models->connectTo(this);
}

// Defined here, where KwSRegressionModelGroup is complete; the header only forward declares it,
// and unique_ptr needs the full type to delete it.
KwSPageLineGraph::~KwSPageLineGraph() = default;

void KwSPageLineGraph::update()
{
    // Storing comes first: reloading first would replace the user's edits with the old values. The
    // reload then shows what was really kept, such as the held cycle length after unusable input.
    updateData();
    updateWidgets();
}

void KwSPageLineGraph::updateWidgets()
{
    if (!m_options)
        return;
    const KwOptionDataSet &set = m_options->dataSet(shownDataSet(m_dataSetIndex));
    m_fillGaps->setChecked(set.fillGaps());
    m_showLines->setChecked(set.showLine());
    m_showPoints->setChecked(set.showPoints());
    m_useLabels->setChecked(m_options->lineGraphUseLabelsForX());
    showRadioChoice(m_smoothing, SmoothingCount, set.smoothingType());
    m_models->load(set.regressionModel());
    m_cycleLength->setText(numberToText(set.cycleLen(), 0));
    // Qualified on purpose: a plain update() is this page's override, which would store the form
    // and call updateWidgets() again without end.
    QWidget::update();
}

void KwSPageLineGraph::updateData()
{
    if (!m_options)
        return;
    m_options->setLineGraphUseLabelsForX(m_useLabels->isChecked());
    // The bounds are inclusive. For the index -1 the one form is written to all 24 sets, so values
    // that differed between them become alike even if the user changed just one box.
    const KwSDataSetRange edited = editedDataSets(m_dataSetIndex);
    for (int i = edited.first(); i <= edited.last(); ++i) {
        KwOptionDataSet &set = m_options->dataSet(i);
        set.setFillGaps(m_fillGaps->isChecked());
        set.setShowLine(m_showLines->isChecked());
        set.setShowPoints(m_showPoints->isChecked());
        // The fallbacks here and below come from the set being written, not from the set shown, so
        // an unreadable cycle length leaves differing lengths as they were.
        set.setSmoothingType(readRadioChoice(m_smoothing, SmoothingCount, set.smoothingType()));
        set.setRegressionModel(m_models->stored(set.regressionModel()));
        set.setCycleLen(typedWholeNumber(m_cycleLength->text(), set.cycleLen()));
    }
}

void KwSPageLineGraph::updateEquation()
{
    // Repaints without storing anything; the record changes in updateData().
    QWidget::update();
}

void KwSPageLineGraph::paintEvent(QPaintEvent *event)
{
    // The base class paints first so that the equation lies on top of whatever it draws.
    KwPropertiesPage::paintEvent(event);
    m_models->paintEquation(this);
}

// Instantiates the factory for this page here, where the class is complete, so that other sources
// can link to it.
template KwPropertiesPage *makeStatOptionsPage<KwSPageLineGraph>(const KwSPageRequest &, const KwStatGraphKind &);
