/*
 * Builds the histogram form and copies its five settings to and from the options. Both
 * constructors run buildForm, and a derived page can then append to m_layout. Because update calls
 * the virtual updateData and updateWidgets, the click handler connected here also serves the
 * settings a derived page adds. The group width passes through the automatic-number functions,
 * where the first combo item stands for -1.
 */
#include "stats/pages/kwspagehistogram.h"

#include "stats/options/kwoptionstat3.h"
#include "stats/pages/kwsgraphpagetable.h"
#include "stats/pages/kwspagecontrols.h"

#include "graph/pages/kwpagecontrols.h"

#include "foundation/widgets/kwnumberfield.h"

#include <QtGui/QDoubleValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// A loaded width selects an item only if pageNumberText spells it the same way, so an entry
// written as 2.50 would not be found for 2.5. Other widths appear as edited text.
const char *const widthItems[] = {"0.1", "0.25", "0.5", "1", "2.5", "5", "10",
                                  "25", "50", "100", "250", "500", "1000"};

QLabel *pageLabel(const char *name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

KwSPageHistogram::KwSPageHistogram(KwOptionStat3 *options, QWidget *parent)
    : KwPropertiesPage(parent)
    , m_options(options)
{
    setupPageForm(this, "KwSPageHistogram", 271, 287);
    setWindowTitle(tr("Histogram"));
    buildForm();
}

// Leaves the window title to the derived class, which also passes the form name and size.
KwSPageHistogram::KwSPageHistogram(KwOptionStat3 *options, const char *formName, int width, int height,
                                   QWidget *parent)
    : KwPropertiesPage(parent)
    , m_options(options)
{
    setupPageForm(this, formName, width, height);
    buildForm();
}

void KwSPageHistogram::buildForm()
{
    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(6);
    m_layout->setContentsMargins(11, 11, 11, 11);

    m_autoStart = pageCheckBox("autoStart", tr("Auto"));
    m_autoStart->setLayoutDirection(Qt::RightToLeft);
    m_start = new QLineEdit;
    m_start->setObjectName(QStringLiteral("start"));
    m_start->setMaximumWidth(50);
    auto *startRow = new QHBoxLayout;
    startRow->setSpacing(6);
    startRow->addWidget(pageLabel("label_2", tr("Groups Start At")));
    startRow->addStretch();
    startRow->addWidget(m_autoStart);
    startRow->addWidget(m_start);
    m_layout->addLayout(startRow);

    m_defaultWidth = new QComboBox;
    m_defaultWidth->setObjectName(QStringLiteral("defaultWidth"));
    m_defaultWidth->setEditable(true);
    // A typed width stands as typed: completing it from the items would turn 2 into 2.5
    // and 0 (automatic) into 0.1.
    m_defaultWidth->setCompleter(nullptr);
    // "Auto" must stay the first item: loading selects index 0 for -1, and reading and checking
    // compare the text with item 0.
    m_defaultWidth->addItem(tr("Auto"));
    for (const char *item : widthItems)
        m_defaultWidth->addItem(QLatin1String(item));
    auto *widthRow = new QHBoxLayout;
    widthRow->setSpacing(6);
    widthRow->addWidget(pageLabel("label", tr("Group Width")));
    KwNumberField::markNumber(m_start, tr("Groups Start At"));
    // The first item chooses the width itself.
    KwNumberField::mark(m_defaultWidth, tr("Group Width"),
                        tr("It takes a width such as 2 or %1, or %2.").arg(pageNumberText(0.5), m_defaultWidth->itemText(0)),
                        [combo = m_defaultWidth](const QString &text) {
                            // The first item is accepted by its own text, since "Auto" does not
                            // read as a number. The comparison uses the item as translated, just
                            // as readAutoNumber does.
                            return (combo->count() > 0 && text == combo->itemText(0)) || KwNumberField::readsAsNumber(text);
                        });
    widthRow->addStretch();
    widthRow->addWidget(m_defaultWidth);
    m_layout->addLayout(widthRow);

    m_useAlternativeAxes = pageCheckBox("useAlternativeAxes", tr("Use Alternative Axes"));
    m_layout->addWidget(m_useAlternativeAxes);
    m_layout->addStretch();

    static const char *const names[4] = {"actualF", "percentageF", "relativeF", "densityF"};
    const QString texts[4] = {tr("Absolute Frequencies (actual f)"), tr("Percentage Frequencies (0 to 100)"),
                              tr("Relative Frequencies (0 to 1)"), tr("Frequency Density (h = f/w)")};
    // The button order is the stored number, from 0 for absolute frequencies to 3 for density.
    m_layout->addWidget(radioChoiceGroup("groupBox", tr("Show Frequencies As"), m_showFreq, names, texts));
    m_layout->addStretch();

    // The validator limits typing to -100000 to 100000 with up to ten decimals. The page is its
    // parent and deletes it.
    m_start->setValidator(new QDoubleValidator(-100000, 100000, 10, this));
    // Reacts to clicked because setChecked in updateWidgets does not emit it, so loading the page
    // cannot trigger a store.
    connect(m_autoStart, &QCheckBox::clicked, this, [this](bool) { update(); });
}

void KwSPageHistogram::update()
{
    updateData();
    updateWidgets();
}

void KwSPageHistogram::updateWidgets()
{
    if (!m_options)
        return;
    const KwOptionStat3 &o = *m_options;
    // A width of 2.5 selects its item, while 3 is not listed and becomes the edited text; -1
    // selects "Auto".
    showAutoNumber(m_defaultWidth, o.histogramWidth());
    showRadioChoice(m_showFreq, o.histogramShowFreq());
    m_autoStart->setChecked(o.histogramAutoStartGroups());
    // The start value is shown even while "Auto" is on; the field is then only disabled.
    m_start->setText(pageNumberText(o.histogramStartGroups()));
    m_start->setEnabled(!o.histogramAutoStartGroups());
    m_useAlternativeAxes->setChecked(o.useLabelBasedAxes());
}

void KwSPageHistogram::updateData()
{
    if (!m_options)
        return;
    KwOptionStat3 &o = *m_options;
    o.setHistogramWidth(readAutoNumber(m_defaultWidth, o.histogramWidth()));
    o.setHistogramShowFreq(readRadioChoice(m_showFreq, o.histogramShowFreq()));
    // The start is stored whether or not "Auto" is ticked, so the number is still there when the
    // box is unticked. An empty field keeps the stored start.
    o.setHistogramStartGroups(readPageNumber(m_start->text(), o.histogramStartGroups()));
    o.setHistogramAutoStartGroups(m_autoStart->isChecked());
    o.setUseLabelBasedAxes(m_useAlternativeAxes->isChecked());
}

// Instantiates the page factory for this class here, where the class is complete and its
// constructor is known.
template KwPropertiesPage *makeStatOptionsPage<KwSPageHistogram>(const KwSPageRequest &, const KwStatGraphKind &);
