/*
 * Builds the page of drawing options and moves their values between its widgets and QSettings. The
 * constructor makes the widgets and then calls loadFromSettings, which first notes what is stored
 * under each of pageKeys and then fills the widgets. update() passes to updateOptions, which
 * writes the widgets back, marks the page as stored and has KwDrawSettings read again. revert()
 * undoes such a write from the noted values, so a key that updateOptions writes must also be in
 * pageKeys, or a cancel leaves its new value behind.
 */
#include "draw/preferences/kwdrawpreferencespage.h"

#include "figures/framework/kwdrawsettings.h"
#include "foundation/widgets/kwcolorbutton.h"

#include <QtCore/QSettings>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

namespace {
// The selection tolerance in drawing units: "Increase Selection Area" widens it.
constexpr int normalTolerance = 500;
constexpr int increasedTolerance = 750;

// These colours show while the settings hold none. The first updateOptions writes them out like
// chosen ones, so a later change here does not reach users who have stored the page.
const QColor defaultWorkingLineColor(200, 200, 200, 255);
const QColor defaultDarkWorkingLineColor(150, 150, 150, 255);
const QColor defaultAttractedColor(255, 0, 0, 255);

// Unit codes of the measurement settings, in the combo's order.
struct LinearUnit
{
    const char *text;
    // Goes into the combo as item data and into the settings; it is not the row number: "inch" is
    // row 2 but has code 4.
    int code;
};
// Rows can be reordered freely, since load and save go by code, but a changed code would give
// stored settings another meaning.
const LinearUnit linearUnits[] = {{"mm", 1}, {"cm", 2}, {"inch", 4}, {"point", 3}};
// Must be one of the codes above (2 is "cm"), or a user without a stored unit would see an empty
// combo.
constexpr int defaultLengthUnit = 2;

// Every key updateOptions writes.
const char *const pageKeys[] = {
    "Global/SelectTolerance", "Global/DrawBoundingRect", "Global/WorkingLineColor",
    "Global/DarkWorkingLineColor", "Global/AttractedColor", "Global/CPSize",
    "Measurement/Length", "Word/wdWrapType", "Galleries/Location", "Default/Location",
};

// The parent decides which buttons exclude each other: Qt makes radio buttons with the same parent
// widget exclusive, so each set needs its own group box.
QRadioButton *radio(const char *name, const QString &text, QWidget *parent, QBoxLayout *layout)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    layout->addWidget(button);
    return button;
}

// Puts the label in column 0 and the button in column 1 of the given row. The tool tip goes
// through the page's tr() because a free function has none, which keeps the text in the page's
// translation context.
KwColorButton *colorRow(QGridLayout *grid, int row, const char *labelName, const QString &text,
                        const char *buttonName, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(labelName));
    grid->addWidget(label, row, 0);
    auto *button = new KwColorButton(parent);
    button->setObjectName(QLatin1String(buttonName));
    button->setText(QString());
    button->setToolTip(KwDrawPreferencesPage::tr("Font color"));
    grid->addWidget(button, row, 1);
    return button;
}
} // namespace

KwDrawPreferencesPage::KwDrawPreferencesPage(QWidget *parent)
    : KwPropertiesPage(parent)
{
    setObjectName(QStringLiteral("KwDrawPreferencesPage"));
    resize(310, 321);
    auto *verticalLayout_3 = new QVBoxLayout(this);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(6);
    verticalLayout_3->setContentsMargins(11, 11, 11, 11);

    // Made without a parent; addLayout below hands it to the page's main layout, which then owns
    // it. The other inner rows and grids work the same way.
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    auto *label = new QLabel(tr("Linear Measurement Unit"), this);
    label->setObjectName(QStringLiteral("label"));
    horizontalLayout->addWidget(label);
    m_linear = new QComboBox(this);
    m_linear->setObjectName(QStringLiteral("linear"));
    m_linear->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The code travels with each item, so loadFromSettings can find the row by code and
    // updateOptions can read currentData.
    for (const LinearUnit &unit : linearUnits)
        m_linear->addItem(QString::fromLatin1(unit.text), unit.code);
    horizontalLayout->addWidget(m_linear);
    verticalLayout_3->addLayout(horizontalLayout);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    verticalLayout_3->addWidget(line);

    auto *gridLayout = new QGridLayout;
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);
    auto *label_2 = new QLabel(tr("Default File Location"), this);
    label_2->setObjectName(QStringLiteral("label_2"));
    gridLayout->addWidget(label_2, 0, 0);
    m_defaultFileLocation = new QLineEdit(this);
    m_defaultFileLocation->setObjectName(QStringLiteral("defaultFileLocation"));
    gridLayout->addWidget(m_defaultFileLocation, 0, 1);
    auto *label_3 = new QLabel(tr("User Gallery Location"), this);
    label_3->setObjectName(QStringLiteral("label_3"));
    gridLayout->addWidget(label_3, 1, 0);
    m_userGalleryLocation = new QLineEdit(this);
    m_userGalleryLocation->setObjectName(QStringLiteral("userGalleryLocation"));
    gridLayout->addWidget(m_userGalleryLocation, 1, 1);
    verticalLayout_3->addLayout(gridLayout);

    auto *horizontalLayout_3 = new QHBoxLayout;
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(6);
    auto *groupBox = new QGroupBox(tr("Control Point Size"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *verticalLayout_2 = new QVBoxLayout(groupBox);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(6);
    verticalLayout_2->setContentsMargins(11, 11, 11, 11);
    m_smallCP = radio("smallCP", tr("Small"), groupBox, verticalLayout_2);
    m_medium = radio("medium", tr("Medium"), groupBox, verticalLayout_2);
    m_large = radio("large", tr("Large"), groupBox, verticalLayout_2);
    horizontalLayout_3->addWidget(groupBox);
    m_insertIntoWord = new QGroupBox(tr("Insert Into Word"), this);
    m_insertIntoWord->setObjectName(QStringLiteral("insertIntoWord"));
    auto *verticalLayout = new QVBoxLayout(m_insertIntoWord);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);
    m_wrapText = radio("wrapText", tr("Wrap Text"), m_insertIntoWord, verticalLayout);
    m_inFrontOfText = radio("inFrontOfText", tr("In Front Of Text"), m_insertIntoWord, verticalLayout);
    m_behindText = radio("behindText", tr("Behind Text"), m_insertIntoWord, verticalLayout);
    // Disabled on its own as well as through the group: Qt keeps an explicitly disabled child
    // disabled when its parent is enabled again, so enabling the group alone would free only the
    // other two buttons.
    m_wrapText->setEnabled(false);
    m_insertIntoWord->setEnabled(false);
    horizontalLayout_3->addWidget(m_insertIntoWord);
    verticalLayout_3->addLayout(horizontalLayout_3);

    auto *horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(6);
    m_increaseSelectionArea = new QCheckBox(tr("Increase Selection Area"), this);
    m_increaseSelectionArea->setObjectName(QStringLiteral("increaseSelectionArea"));
    horizontalLayout_2->addWidget(m_increaseSelectionArea);
    m_showBoundingRect = new QCheckBox(tr("Show Bounding Rectangle"), this);
    m_showBoundingRect->setObjectName(QStringLiteral("showBoundingRect"));
    horizontalLayout_2->addWidget(m_showBoundingRect);
    verticalLayout_3->addLayout(horizontalLayout_2);

    auto *gridLayout_2 = new QGridLayout;
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setSpacing(6);
    m_normalWorkingLines = colorRow(gridLayout_2, 0, "label_4", tr("Normal Working Lines"),
                                    "normalWorkingLines", this);
    m_darkWorkingLines = colorRow(gridLayout_2, 1, "label_5", tr("Dark Working Lines"),
                                  "darkWorkingLines", this);
    m_attractedFigures = colorRow(gridLayout_2, 2, "label_6", tr("Attracted Figures"),
                                  "attractedFigures", this);
    verticalLayout_3->addLayout(gridLayout_2);

    // The hidden group still takes part in loading and saving, so its buttons must exist: the wrap
    // type is read into them and written back from them.
    m_insertIntoWord->hide();
    // Has to come last, as it sets widgets made above without checking the pointers.
    loadFromSettings();
}

void KwDrawPreferencesPage::revert()
{
    // Nothing was written since the page was made or last reverted, so the settings are left
    // untouched.
    if (!m_stored)
        return;
    QSettings settings;
    for (const auto &held : qAsConst(m_held)) {
        // An invalid value stands for a key that was absent; removing it lets the built-in default
        // apply again.
        if (held.second.isValid())
            settings.setValue(held.first, held.second);
        else
            settings.remove(held.first);
    }
    settings.sync();
    // A second revert() now does nothing until updateOptions runs again; m_held is kept, so that
    // later write can be undone to the same values.
    m_stored = false;
    KwDrawSettings::readFromSettings();
}

void KwDrawPreferencesPage::loadFromSettings()
{
    QSettings settings;
    m_held.clear();
    // Runs before beginGroup because pageKeys holds full paths: inside the group "Global/CPSize"
    // would be looked up as "Global/Global/CPSize".
    for (const char *key : pageKeys) {
        const QString name = QLatin1String(key);
        m_held.append({name, settings.contains(name) ? settings.value(name) : QVariant()});
    }
    settings.beginGroup(QStringLiteral("Global"));
    // Any tolerance other than 500 shows as increased: a stored 600 ticks the box, and the next
    // save turns it into 750.
    m_increaseSelectionArea->setChecked(
        settings.value(QStringLiteral("SelectTolerance"), normalTolerance).toInt() != normalTolerance);
    m_showBoundingRect->setChecked(settings.value(QStringLiteral("DrawBoundingRect"), false).toBool());
    m_normalWorkingLines->setColor(
        settings.value(QStringLiteral("WorkingLineColor"), defaultWorkingLineColor).value<QColor>());
    m_darkWorkingLines->setColor(
        settings.value(QStringLiteral("DarkWorkingLineColor"), defaultDarkWorkingLineColor)
            .value<QColor>());
    m_attractedFigures->setColor(
        settings.value(QStringLiteral("AttractedColor"), defaultAttractedColor).value<QColor>());
    const int cpSize = settings.value(QStringLiteral("CPSize"), 5).toInt();
    // With no stored size the fallback 5 picks Small. A stored 8 matches none of the three, so a
    // new page shows no button checked.
    m_smallCP->setChecked(cpSize == 5);
    m_medium->setChecked(cpSize == 7);
    m_large->setChecked(cpSize == 10);
    // The keys that follow are full paths again, so the group must be closed first.
    settings.endGroup();

    // findData gives -1 for a code of no item: the combo then shows no selection.
    m_linear->setCurrentIndex(m_linear->findData(
        settings.value(QStringLiteral("Measurement/Length"), defaultLengthUnit).toInt()));

    // A missing key counts as 0 and checks Wrap Text, so the next save stores 0.
    const int wrap = settings.value(QStringLiteral("Word/wdWrapType"), 0).toInt();
    m_wrapText->setChecked(wrap == 0);
    m_inFrontOfText->setChecked(wrap == 6);
    m_behindText->setChecked(wrap == 5);

    // A missing location shows as an empty field, and updateOptions then stores that empty text,
    // so the key exists from then on.
    m_userGalleryLocation->setText(settings.value(QStringLiteral("Galleries/Location")).toString());
    m_defaultFileLocation->setText(settings.value(QStringLiteral("Default/Location")).toString());
}

// Does nothing: the widgets are filled once, when the page is made, and do not follow later
// changes to the settings.
void KwDrawPreferencesPage::updateWidgets()
{
}

void KwDrawPreferencesPage::setDefaultFocus()
{
}

// Stores the page. It hides QWidget::update(), so calling update() on the page writes the settings
// and does not ask for a repaint.
void KwDrawPreferencesPage::update()
{
    updateOptions();
}

// Writes the fields whether or not they were changed, without checking the two folder texts.
void KwDrawPreferencesPage::updateOptions()
{
    // Set before the first write, so that revert() knows there is something to undo.
    m_stored = true;
    QSettings settings;
    settings.beginGroup(QStringLiteral("Global"));
    settings.setValue(QStringLiteral("SelectTolerance"),
                      m_increaseSelectionArea->isChecked() ? increasedTolerance : normalTolerance);
    settings.setValue(QStringLiteral("DrawBoundingRect"), m_showBoundingRect->isChecked());
    settings.setValue(QStringLiteral("WorkingLineColor"), m_normalWorkingLines->color());
    settings.setValue(QStringLiteral("DarkWorkingLineColor"), m_darkWorkingLines->color());
    settings.setValue(QStringLiteral("AttractedColor"), m_attractedFigures->color());
    // A stored size or wrap type that no button shows stays as it is.
    if (m_smallCP->isChecked())
        settings.setValue(QStringLiteral("CPSize"), 5);
    else if (m_medium->isChecked())
        settings.setValue(QStringLiteral("CPSize"), 7);
    else if (m_large->isChecked())
        settings.setValue(QStringLiteral("CPSize"), 10);
    // Closed before the measurement, wrap and location keys, which would otherwise land under
    // "Global".
    settings.endGroup();

    // With no unit selected the stored code stays as it is.
    if (m_linear->currentIndex() >= 0)
        settings.setValue(QStringLiteral("Measurement/Length"), m_linear->currentData().toInt());
    if (m_wrapText->isChecked())
        settings.setValue(QStringLiteral("Word/wdWrapType"), 0);
    else if (m_inFrontOfText->isChecked())
        settings.setValue(QStringLiteral("Word/wdWrapType"), 6);
    else if (m_behindText->isChecked())
        settings.setValue(QStringLiteral("Word/wdWrapType"), 5);
    settings.setValue(QStringLiteral("Galleries/Location"), m_userGalleryLocation->text());
    settings.setValue(QStringLiteral("Default/Location"), m_defaultFileLocation->text());
    // Pushes the values to the settings storage before the drawing settings are read again below.
    settings.sync();

    KwDrawSettings::readFromSettings();
}
