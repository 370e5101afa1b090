/*
 * Edits how a pie is coloured and labelled through two independent radio groups, a check box and a
 * set of font controls. updateWidgets() fills them from the option record and updateData() writes
 * them back, so loading has to come before the first store. All values are graph-wide, with no
 * data set index involved. The font controls are created by one helper object, which also loads
 * and stores them, while the page only places them in its layout.
 */
#include "stats/pages/kwspagepie.h"

#include "stats/options/kwoptionstat3.h"
#include "stats/pages/kwsgraphpagetable.h"
#include "stats/pages/kwspagecontrols.h"

#include "graph/pages/kwpagecontrols.h"

#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QRadioButton *pieRadio(const char *name, const QString &text)
{
    auto *button = new QRadioButton(text);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Passing the box to the layout's constructor installs it there, so widgets added to the row later
// become children of that box.
QHBoxLayout *pieBoxRow(QGroupBox *box)
{
    auto *row = new QHBoxLayout(box);
    row->setSpacing(6);
    row->setContentsMargins(11, 11, 11, 11);
    return row;
}

// Taking the array by reference lets the compiler deduce its length, 2 for the display types and 3
// for the labels, so no count can get out of step. The buttons must exist before the call, as the
// arrays start out null. The column has no parent until the caller adds it to a row.
template <int N>
QVBoxLayout *pieRadioColumn(QRadioButton *(&buttons)[N])
{
    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    for (QRadioButton *button : buttons)
        column->addWidget(button);
    return column;
}

} // namespace

// The names given to the font controls tell its five parts apart; the widgets themselves are laid
// out further down.
KwSPagePie::KwSPagePie(KwOptionStat3 *options, QWidget *parent)
    : KwPropertiesPage(parent)
    , m_options(options)
    , m_font(std::make_unique<KwFontControls>(QStringLiteral("fontName"), QStringLiteral("fontSize"),
                                                  QStringLiteral("bold"), QStringLiteral("italic"),
                                                  QStringLiteral("color")))
{
    setupPageForm(this, "KwSPagePie", 426, 203);
    setWindowTitle(tr("Pie (Circle) Graph"));
    auto *main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("verticalLayout_4"));
    main->setSpacing(6);
    main->setContentsMargins(11, 11, 11, 11);

    auto *displayBox = new QGroupBox(tr("Display Type"));
    displayBox->setObjectName(QStringLiteral("groupBox"));
    // A button's place in its array is what showRadioChoice() and readRadioChoice() work with, so
    // a new order would change the meaning of stored values.
    m_displayType[0] = pieRadio("multipleColors", tr("Multiple Colors"));
    m_displayType[1] = pieRadio("colorGradient", tr("Color Gradient"));
    QHBoxLayout *displayRow = pieBoxRow(displayBox);
    displayRow->addLayout(pieRadioColumn(m_displayType));
    displayRow->addSpacerItem(new QSpacerItem(285, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    main->addWidget(displayBox);

    // A second group box is more than decoration: Qt makes radio buttons exclusive among siblings,
    // so with one shared parent, choosing a label style would clear the display type.
    auto *labelsBox = new QGroupBox(tr("Labels"));
    labelsBox->setObjectName(QStringLiteral("groupBox_2"));
    m_sectorShow[0] = pieRadio("labelsOnly", tr("Labels Only"));
    m_sectorShow[1] = pieRadio("addData", tr("Add Data"));
    m_sectorShow[2] = pieRadio("addPercentages", tr("Add Percentages"));
    m_angledText = new QCheckBox(tr("Angled Text"));
    m_angledText->setObjectName(QStringLiteral("angledText"));
    QHBoxLayout *labelsRow = pieBoxRow(labelsBox);
    labelsRow->addLayout(pieRadioColumn(m_sectorShow));
    labelsRow->addWidget(m_angledText);
    auto *fontColumn = new QVBoxLayout;
    fontColumn->setSpacing(6);
    fontColumn->addWidget(m_font->name());
    auto *fontRow = new QHBoxLayout;
    fontRow->setSpacing(2);
    fontRow->addWidget(m_font->size());
    fontRow->addWidget(m_font->bold());
    fontRow->addWidget(m_font->italic());
    fontRow->addWidget(m_font->colour());
    fontColumn->addLayout(fontRow);
    labelsRow->addLayout(fontColumn);
    main->addWidget(labelsBox);
    main->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

// Defined here because unique_ptr needs the complete KwFontControls to delete it, and the header
// only forward declares it.
KwSPagePie::~KwSPagePie() = default;

void KwSPagePie::update()
{
    // The form is stored before it is reloaded, so edits survive and the controls then show the
    // values the record holds.
    updateData();
    updateWidgets();
}

void KwSPagePie::updateWidgets()
{
    if (!m_options)
        return;
    m_font->load(m_options->generalAncillaryFont(), m_options->ancillaryColor());
    m_angledText->setChecked(m_options->pieGraphAngledText());
    // The counts 2 and 3 must match the array sizes in the header, both here and in updateData().
    showRadioChoice(m_displayType, 2, m_options->pieGraphDisplayType());
    showRadioChoice(m_sectorShow, 3, m_options->pieGraphSectorShow());
}

void KwSPagePie::updateData()
{
    if (!m_options)
        return;
    // The family combo's font replaces the stored one whole; a size that reads as no
    // length keeps the size held.
    QFont font = m_options->generalAncillaryFont();
    // Starts from the stored colour, as the font does, so that store() works on the current values
    // and whatever it leaves alone is written back unchanged.
    QColor colour = m_options->ancillaryColor();
    m_font->store(font, colour);
    m_options->setGeneralAncillaryFont(font);
    m_options->setAncillaryColor(colour);
    // The stored choice is handed over as the fallback, so it has to be read before the setter
    // replaces it; the argument order of the nested call ensures that.
    m_options->setPieGraphDisplayType(readRadioChoice(m_displayType, 2, m_options->pieGraphDisplayType()));
    m_options->setPieGraphSectorShow(readRadioChoice(m_sectorShow, 3, m_options->pieGraphSectorShow()));
    m_options->setPieGraphAngledText(m_angledText->isChecked());
}

// Makes the factory for this page available to other sources, which need not see the class itself.
template KwPropertiesPage *makeStatOptionsPage<KwSPagePie>(const KwSPageRequest &, const KwStatGraphKind &);
