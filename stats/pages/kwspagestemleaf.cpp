/*
 * Edits the layout switches, stem limit, marks and font of a stem and leaf plot, all graph-wide.
 * updateWidgets() copies the option record into the form and updateData() writes it back,
 * correcting the stem count on the way. The form must be loaded before the first store, because
 * the starting texts and box states set by the constructor would otherwise go into the record. The
 * font widgets belong to a helper that loads and stores them as a group.
 */
#include "stats/pages/kwspagestemleaf.h"

#include "stats/options/kwoptionstat3.h"
#include "stats/pages/kwsgraphpagetable.h"
#include "stats/pages/kwspagecontrols.h"

#include "graph/pages/kwpagecontrols.h"

#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "foundation/widgets/kwnumberfield.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A label and its line edit at the right of a row.
QHBoxLayout *stemEditRow(const char *labelName, const QString &caption, const char *editName,
                     const QString &initial, QLineEdit **edit)
{
    // The new edit is handed back through the pointer argument so that the page can keep it in a
    // member. Neither the row nor its widgets have a parent yet; they get one when the caller adds
    // the row to the page's layout.
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *label = new QLabel(caption);
    label->setObjectName(QLatin1String(labelName));
    row->addWidget(label);
    *edit = new QLineEdit(initial);
    (*edit)->setObjectName(QLatin1String(editName));
    row->addWidget(*edit);
    return row;
}

} // namespace

KwSPageStemLeaf::KwSPageStemLeaf(KwOptionStat3 *options, QWidget *parent)
    : KwPropertiesPage(parent)
    , m_options(options)
    , m_font(std::make_unique<KwFontControls>(QStringLiteral("titleFontName"), QStringLiteral("titleFontSize"),
                                                  QStringLiteral("titleBold"), QStringLiteral("titleItalic"),
                                                  QStringLiteral("titleColor")))
{
    setupPageForm(this, "KwSPageStemLeaf", 273, 297);
    setWindowTitle(tr("Stem and Leaf"));
    auto *main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("verticalLayout"));
    main->setSpacing(6);
    main->setContentsMargins(11, 11, 11, 11);
    m_sortLeft = pageCheckBox("sortLeft", tr("Sort Data on Left Branch"));
    m_sortRight = pageCheckBox("sortRight", tr("Sort Data on Right Branch"));
    m_roundData = pageCheckBox("roundData", tr("Round Data"));
    main->addWidget(m_sortLeft);
    main->addWidget(m_sortRight);
    main->addWidget(m_roundData);
    main->addLayout(stemEditRow("label", tr("Max Number of Stems"), "maxStems", QStringLiteral("15"), &m_maxStems));
    // Has to follow the row above, which creates the edit that m_maxStems points to.
    KwNumberField::markNumber(m_maxStems, tr("Max Number of Stems"));
    m_allowSplit = pageCheckBox("allowSplit", tr("Allow Split Stems"));
    main->addWidget(m_allowSplit);
    main->addLayout(stemEditRow("label_2", tr("High Mark"), "highMark", QStringLiteral("H"), &m_highMark));
    // The texts "H" and "L", like the 15 above, are only what the form shows until updateWidgets()
    // replaces them, and they stay when there are no options.
    main->addLayout(stemEditRow("label_3", tr("Low Mark"), "lowMark", QStringLiteral("L"), &m_lowMark));
    m_reverse = pageCheckBox("reverseStemOrder", tr("Reverse Stem Order"));
    m_addSpaces = pageCheckBox("addSpaces", tr("Add Spaces"));
    main->addWidget(m_reverse);
    main->addWidget(m_addSpaces);
    main->addWidget(m_font->name());
    auto *fontRow = new QHBoxLayout;
    fontRow->setSpacing(2);
    fontRow->addWidget(m_font->size());
    fontRow->addWidget(m_font->bold());
    fontRow->addWidget(m_font->italic());
    fontRow->addWidget(m_font->colour());
    fontRow->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    main->addLayout(fontRow);
}

// Defined in this source, where KwFontControls is complete enough for unique_ptr to delete it.
KwSPageStemLeaf::~KwSPageStemLeaf() = default;

void KwSPageStemLeaf::update()
{
    // Storing first keeps the edits, and the reload then shows the corrected values: after typing
    // 200 the field reads 47.
    updateData();
    updateWidgets();
}

void KwSPageStemLeaf::updateWidgets()
{
    if (!m_options)
        return;
    const KwOptionStat3 &o = *m_options;
    m_sortLeft->setChecked(o.stemLeafSortDataLeft());
    m_sortRight->setChecked(o.stemLeafSortDataRight());
    m_roundData->setChecked(o.stemLeafRoundLeaf());
    m_allowSplit->setChecked(o.stemLeafAllowSplit());
    m_reverse->setChecked(o.stemLeafReverse());
    m_addSpaces->setChecked(o.stemLeafSpaces());
    // Shows the held count, which updateData() also uses when the text cannot be read.
    m_maxStems->setText(pageNumberText(o.stemLeafNumStems()));
    m_highMark->setText(o.stemLeafHigh());
    m_lowMark->setText(o.stemLeafLow());
    m_font->load(o.stemFont(), o.stemFontColor());
}

void KwSPageStemLeaf::updateData()
{
    if (!m_options)
        return;
    KwOptionStat3 &o = *m_options;
    o.setStemLeafSortDataLeft(m_sortLeft->isChecked());
    o.setStemLeafSortDataRight(m_sortRight->isChecked());
    o.setStemLeafRoundLeaf(m_roundData->isChecked());
    o.setStemLeafAllowSplit(m_allowSplit->isChecked());
    o.setStemLeafReverse(m_reverse->isChecked());
    o.setStemLeafSpaces(m_addSpaces->isChecked());
    // An unreadable count keeps the one held; any count is brought within 1 to 47.
    double stems = readPageNumber(m_maxStems->text(), o.stemLeafNumStems());
    // NaN has to be caught before the clamp, because it compares false with both limits and would
    // pass through, and converting it to int is undefined.
    if (std::isnan(stems))
        stems = o.stemLeafNumStems();
    // Clamping before the conversion keeps the value well inside an int, even for infinity. For
    // example 0.5 becomes 1, 12.9 becomes 12 and 200 becomes 47. The fallback is clamped too, so a
    // held count outside the limits is also corrected here.
    o.setStemLeafNumStems(int(std::trunc(std::clamp(stems, double(FewestStems), double(MostStems)))));
    // The marks are stored exactly as typed, so an emptied field stores an empty mark and no
    // default is put back.
    o.setStemLeafHigh(m_highMark->text());
    o.setStemLeafLow(m_lowMark->text());
    QFont font = o.stemFont();
    QColor colour = o.stemFontColor();
    // Works on copies of the stored font and colour, which go back into the record in the two
    // calls below.
    m_font->store(font, colour);
    o.setStemFont(font);
    o.setStemFontColor(colour);
}

// Creates the factory for this page in the one source that defines it, for other sources to link
// to.
template KwPropertiesPage *makeStatOptionsPage<KwSPageStemLeaf>(const KwSPageRequest &, const KwStatGraphKind &);
