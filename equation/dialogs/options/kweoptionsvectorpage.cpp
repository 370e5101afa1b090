/*
 * Builds the vector settings page and keeps its controls enabled or disabled to suit the current
 * choices. Loading fills the controls from the options record and then sets the enabled states
 * from that same record, not from the buttons. For this reason a click on the recognition box or
 * on a recognition mode runs update(), which stores the page first and then reloads it. The radio
 * groups go through the shared choice mapping, while the two check boxes and the 26 letters are
 * transferred directly.
 */
#include "equation/dialogs/options/kweoptionsvectorpage.h"

#include "equation/dialogs/options/kweoptionmapping.h"
#include "equation/dialogs/kwedialogform.h"
#include "equation/options/kweoptions.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

using namespace KwEDialogForm;

namespace {
struct VectorPictureRow
{
    // Object name of the radio button. Names in these rows also appear in recognitionButtons, so
    // renaming one means changing both places.
    const char *button;
    const char *text;
    // Object name of the label that shows the picture, not a visible text.
    const char *label;
    const char *picture;
};

const VectorPictureRow doubleCapitalRows[] = {
    {"DCIgnore", QT_TRANSLATE_NOOP("KwEOptionsVectorPage", "Ignore"), "label", ":/Options/DCNone.png"},
    {"DCVectors", QT_TRANSLATE_NOOP("KwEOptionsVectorPage", "Vectors"), "label_2", ":/Options/DCVector.png"},
    {"DCLineSegments", QT_TRANSLATE_NOOP("KwEOptionsVectorPage", "Line Segments"), "label_3",
     ":/Options/DCLineSegment.png"},
    {"DCLines", QT_TRANSLATE_NOOP("KwEOptionsVectorPage", "Lines"), "label_4", ":/Options/DCLine.png"},
};

// How a lowercase vector is drawn. Which letters count as vectors is chosen in a separate group at
// the bottom of the page.
const VectorPictureRow displayRows[] = {
    {"LCBold", QT_TRANSLATE_NOOP("KwEOptionsVectorPage", "Bold"), "label_5", ":/Options/LCBold.png"},
    {"LCLineBelow", QT_TRANSLATE_NOOP("KwEOptionsVectorPage", "Line Below"), "label_6",
     ":/Options/LCLineBelow.png"},
    {"LCTildeBelow", QT_TRANSLATE_NOOP("KwEOptionsVectorPage", "Tilde Below"), "label_7",
     ":/Options/LCTildeBelow.png"},
    {"LCArrow", QT_TRANSLATE_NOOP("KwEOptionsVectorPage", "Arrow"), "label_8", ":/Options/LCArrow.png"},
};

// Buttons enabled only while vectors are recognised automatically.
const char *const recognitionButtons[] = {
    "LCIgnore", "LCBestGuess", "LCSelectLetters", "LCBold", "LCLineBelow", "LCTildeBelow",
    "LCArrow", "DCIgnore", "DCVectors", "DCLineSegments", "DCLines",
};

// The parent matters as well as the name: radio buttons with the same parent exclude one another,
// so each set of choices needs its own group box.
QRadioButton *radio(QWidget *parent, const char *name, const QString &text)
{
    return named(new QRadioButton(text, parent), name);
}

// Fills a grid with a button in column 0 and its picture in column 1 for each row. The parameter
// is a reference to an array of exactly four rows, so a table of another length does not compile
// until this size and the loop bound are changed. The grid has no parent yet; the caller adds it
// to the layout of the group.
QGridLayout *pictureGrid(QWidget *group, const char *name, const VectorPictureRow (&rows)[4])
{
    auto *grid = new QGridLayout;
    grid->setObjectName(QLatin1String(name));
    grid->setSpacing(6);
    for (int i = 0; i < 4; ++i) {
        // This is a free function, so tr() is called through the page class to get the translation
        // context used in the tables.
        QRadioButton *button = radio(group, rows[i].button, KwEOptionsVectorPage::tr(rows[i].text));
        button->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        grid->addWidget(button, i, 0);
        auto *picture = named(new QLabel(group), rows[i].label);
        picture->setPixmap(QPixmap(QLatin1String(rows[i].picture)));
        grid->addWidget(picture, i, 1);
    }
    return grid;
}
}

KwEOptionsVectorPage::KwEOptionsVectorPage(KwEOptions *options, QWidget *parent)
    : KwEOptionsPage(options, parent)
{
    setUpForm("KwEOptionsVectorPage", QSize(426, 330), tr("Vectors"));
    QBoxLayout *outer = vertical("verticalLayout_2", this);

    QBoxLayout *switches = horizontal("horizontalLayout_2");
    m_autorecognition = named(new QCheckBox(tr("Attempt Automatic Recognition of Vectors"), this),
                              "autorecognition");
    m_detectColumnVectors = named(new QCheckBox(tr("Use Commas for Column Vectors"), this),
                                  "detectColumnVectors");
    switches->addWidget(m_autorecognition);
    switches->addWidget(m_detectColumnVectors);
    outer->addLayout(switches);

    auto *rule = named(new QFrame(this), "line");
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    outer->addWidget(rule);

    QBoxLayout *groups = horizontal("horizontalLayout");
    auto *doubleCaps = named(new QGroupBox(tr("Treat Double Capitals As"), this), "groupBox");
    // The buttons get the group box as parent and the grid goes into that box's own layout, so
    // parent and layout agree.
    vertical("verticalLayout", doubleCaps)->addLayout(pictureGrid(doubleCaps, "gridLayout_2", doubleCapitalRows));
    groups->addWidget(doubleCaps);
    auto *display = named(new QGroupBox(tr("Lowercase Vectors"), this), "groupBox_2");
    horizontal("horizontalLayout_4", display)->addLayout(pictureGrid(display, "gridLayout_3", displayRows));
    groups->addWidget(display);
    auto *arrows = named(new QGroupBox(tr("Arrow Style"), this), "groupBox_3");
    QBoxLayout *arrowColumn = vertical("verticalLayout_3", arrows);
    arrowColumn->addWidget(radio(arrows, "arrowTriangle", tr("Triangle")));
    arrowColumn->addWidget(radio(arrows, "arrowLines", tr("Lines")));
    groups->addWidget(arrows);
    outer->addLayout(groups);

    // The same title as the display group above.
    auto *recognition = named(new QGroupBox(tr("Lowercase Vectors"), this), "groupBox_4");
    QBoxLayout *recognitionRow = horizontal("horizontalLayout_3", recognition);
    QBoxLayout *modes = vertical("verticalLayout_4");
    QRadioButton *ignore = radio(recognition, "LCIgnore", tr("Ignore"));
    QRadioButton *bestGuess = radio(recognition, "LCBestGuess", tr("Best Guess"));
    QRadioButton *selectLetters = radio(recognition, "LCSelectLetters", tr("Select Letters"));
    modes->addWidget(ignore);
    modes->addWidget(bestGuess);
    modes->addWidget(selectLetters);
    recognitionRow->addLayout(modes);
    auto *letters = new QGridLayout;
    letters->setObjectName(QStringLiteral("gridLayout"));
    letters->setSpacing(6);
    // Letters run down the columns, four to a column; w and x span the last two columns.
    for (int k = 0; k < 26; ++k) {
        // Gives "a" for 0 up to "z" for 25. The letter serves as both the caption and the object
        // name.
        const QString letter(QChar('a' + k));
        m_letters[k] = new QCheckBox(letter, recognition);
        m_letters[k]->setObjectName(letter);
        const int columnSpan = (k == 22 || k == 23) ? 2 : 1;
        // Row is k % 4 and column is k / 4: w (22) lands in row 2, column 5, and x (23) in row 3,
        // column 5. The last column, 6, holds only y and z in rows 0 and 1, so the cells beside w
        // and x are free for the wider span.
        letters->addWidget(m_letters[k], k % 4, k / 4, 1, columnSpan);
    }
    recognitionRow->addLayout(letters);
    outer->addWidget(recognition);

    // The casts give the list a single element type, as it mixes a check box with radio buttons.
    // The signal is clicked, not toggled, because clicked is not emitted by setChecked(): the
    // reload in updateWidgets() therefore cannot trigger another update().
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(m_autorecognition),
                                    static_cast<QAbstractButton *>(selectLetters),
                                    static_cast<QAbstractButton *>(bestGuess),
                                    static_cast<QAbstractButton *>(ignore)})
        connect(button, &QAbstractButton::clicked, this, &KwEOptionsVectorPage::update);
}

void KwEOptionsVectorPage::updateWidgets()
{
    if (!m_options)
        return;
    m_autorecognition->setChecked(m_options->useAutomaticVectors());
    m_detectColumnVectors->setChecked(m_options->detectColumnVectors());
    KwEOptionMapping::showChoices(this, *m_options, KwEOptionMapping::vectorPageChoices());
    // The index is the letter's position in the alphabet, from 0 for a to 25 for z, and must match
    // the one used in updateOptions().
    for (int k = 0; k < 26; ++k)
        m_letters[k]->setChecked(m_options->letters(k));

    // Read from the record, so the states are right only if the record is current; update()
    // ensures this by storing before it reloads.
    const bool automatic = m_options->useAutomaticVectors();
    for (QCheckBox *box : m_letters)
        box->setEnabled(automatic && m_options->lowerCase() == 2);
    // The column vector box and the two arrow style buttons are not in this list, so they stay
    // usable when recognition is off.
    for (const char *name : recognitionButtons)
        findChild<QAbstractButton *>(QLatin1String(name))->setEnabled(automatic);
}

void KwEOptionsVectorPage::updateOptions()
{
    if (!m_options)
        return;
    // Everything is stored whether or not its control is enabled. Switching recognition off
    // therefore keeps the chosen modes and letters, and they are there again when it is switched
    // back on.
    m_options->setUseAutomaticVectors(m_autorecognition->isChecked());
    m_options->setDetectColumnVectors(m_detectColumnVectors->isChecked());
    // Has to run before the reload in update(), since the enabled state of the letters depends on
    // the stored lowercase mode.
    KwEOptionMapping::storeChoices(this, *m_options, KwEOptionMapping::vectorPageChoices());
    for (int k = 0; k < 26; ++k)
        m_options->setLetters(k, m_letters[k]->isChecked());
}
