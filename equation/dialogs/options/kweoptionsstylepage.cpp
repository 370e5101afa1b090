/*
 * Builds the style settings page from picture buttons, check boxes and a tab width field, and
 * transfers them to and from the options record. The check boxes come from a table that pairs each
 * with a getter and a setter, and both transfers loop over it. The picture groups are built by one
 * helper and transferred by the shared choice mapping. The tab width is handled on its own,
 * because its text may be unreadable.
 */
#include "equation/dialogs/options/kweoptionsstylepage.h"

#include "equation/dialogs/options/kweoptionmapping.h"
#include "equation/dialogs/kwedialogform.h"
#include "equation/options/kweoptions.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwnumberfield.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

using namespace KwEDialogForm;

namespace {
struct StylePictureRow
{
    // Object name of the button, the only thing that tells it apart in code, as no pointer to it
    // is kept.
    const char *name;
    // Resource path of the picture. The button has no text, so this is all the user sees of the
    // choice.
    const char *icon;
};

struct SwitchRow
{
    // Object name of the check box. The constructor sets it and both transfers find the box by it,
    // so the name has to stay unique on the page.
    const char *name;
    // Only marked for translation here; the constructor passes it to tr(). The context given in
    // the macro must be the class name, or tr() would not find the translation.
    const char *text;
    // Getter and setter of the same option. They are members of KwEOptionsFields and are called on
    // the KwEOptions record through ->*.
    bool (KwEOptionsFields::*field)() const;
    void (KwEOptionsFields::*setField)(bool);
};

// The first four form the column at the right; "Align Equal Signs" sits under the tab width.
const SwitchRow switchRows[] = {
    {"formatMixedNumerals", QT_TRANSLATE_NOOP("KwEOptionsStylePage", "Format Mixed Numerals"),
     &KwEOptionsFields::shrinkNonAlgebraicFractions,
     &KwEOptionsFields::setShrinkNonAlgebraicFractions},
    {"raiseDecimalPoint", QT_TRANSLATE_NOOP("KwEOptionsStylePage", "Raise Decimal Point"),
     &KwEOptionsFields::raiseDecimal,
     &KwEOptionsFields::setRaiseDecimal},
    {"wipeBackground", QT_TRANSLATE_NOOP("KwEOptionsStylePage", "Wipe Background"),
     &KwEOptionsFields::wipeBackground,
     &KwEOptionsFields::setWipeBackground},
    {"convertEquationNumbers", QT_TRANSLATE_NOOP("KwEOptionsStylePage", "Convert (1), (2) etc"),
     &KwEOptionsFields::useWingdings,
     &KwEOptionsFields::setUseWingdings},
    {"alignEqual", QT_TRANSLATE_NOOP("KwEOptionsStylePage", "Align Equal Signs"),
     &KwEOptionsFields::alignEquals,
     &KwEOptionsFields::setAlignEquals},
};

// Makes a titled group with one picture button per row, in row order. The buttons are children of
// the group, so each group keeps its own single selection, independent of the other groups on the
// page. The caller still has to put the returned group into a layout.
QGroupBox *pictureGroup(QWidget *page, const char *name, const QString &title, const char *layout,
                        std::initializer_list<StylePictureRow> rows, const QSize &iconSize)
{
    auto *group = named(new QGroupBox(title, page), name);
    QBoxLayout *column = vertical(layout, group);
    for (const StylePictureRow &row : rows) {
        auto *button = named(new QRadioButton(group), row.name);
        button->setIcon(QIcon(QLatin1String(row.icon)));
        // A default-constructed QSize is invalid, so passing QSize() keeps the icon size of the
        // current widget style, as the multiplication group does.
        if (iconSize.isValid())
            button->setIconSize(iconSize);
        column->addWidget(button);
    }
    return group;
}
}

KwEOptionsStylePage::KwEOptionsStylePage(KwEOptions *options, QWidget *parent)
    : KwEOptionsPage(options, parent)
{
    setUpForm("KwEOptionsStylePage", QSize(410, 411), tr("Styles"));
    QBoxLayout *outer = vertical("verticalLayout_8", this);

    QBoxLayout *top = horizontal("horizontalLayout_2");
    QBoxLayout *left = vertical("verticalLayout_5");
    left->addWidget(pictureGroup(this, "groupBox", tr("Multiplication"), "verticalLayout",
                                 {{"multiplication0", ":/Options/mult1.png"},
                                  {"multiplication1", ":/Options/mult2.png"},
                                  {"multiplication2", ":/Options/mult3.png"}},
                                 QSize()));
    QBoxLayout *pair = horizontal("horizontalLayout");
    pair->addWidget(pictureGroup(this, "groupBox_2", tr("Negative Numbers"), "verticalLayout_2",
                                 {{"negative0", ":/Options/negStyle1.png"},
                                  {"negative1", ":/Options/negStyle2.png"},
                                  {"negative2", ":/Options/negStyle3.png"}},
                                 QSize(24, 24)));
    pair->addWidget(pictureGroup(this, "groupBox_3", tr("Combination/Permutation"), "verticalLayout_3",
                                 {{"combperm0", ":/Options/CPStyle1.png"},
                                  {"combperm1", ":/Options/CPStyle2.png"},
                                  {"combperm2", ":/Options/CPStyle3.png"}},
                                 QSize(24, 24)));
    left->addLayout(pair);
    top->addLayout(left);
    // The icons here are twice as tall as wide, 24 by 48, unlike the square 24 by 24 of the two
    // groups above.
    top->addWidget(pictureGroup(this, "groupBox_4", tr("Integrals"), "verticalLayout_4",
                                {{"integral0", ":/Options/integralStyle1.png"},
                                 {"integral1", ":/Options/integralStyle2.png"}},
                                QSize(24, 48)));
    outer->addLayout(top);

    QBoxLayout *bottom = horizontal("horizontalLayout_5");
    QBoxLayout *fields = vertical("verticalLayout_7");
    QBoxLayout *tabRow = horizontal("horizontalLayout_3");
    tabRow->addWidget(named(new QLabel(tr("Tab Width (px) "), this), "label"));
    m_tabWidth = named(new QLineEdit(this), "tabWidth");
    // One digit required, two more allowed.
    m_tabWidth->setInputMask(QStringLiteral("009"));
    // The upper limit of 999 agrees with the input mask, which leaves room for three digits.
    KwNumberField::markWholeNumber(m_tabWidth, tr("Tab Width (px)"), 0, 999);
    tabRow->addWidget(m_tabWidth);
    tabRow->addItem(horizontalSpacer());
    fields->addLayout(tabRow);
    QBoxLayout *alignRow = horizontal("horizontalLayout_4");
    // Picks "alignEqual" by its position. A row inserted before it in switchRows would shift it,
    // so this index and the bound of the loop below must change together with the table.
    alignRow->addWidget(named(new QCheckBox(tr(switchRows[4].text), this), switchRows[4].name));
    alignRow->addItem(horizontalSpacer());
    fields->addLayout(alignRow);
    bottom->addLayout(fields);
    QBoxLayout *switches = vertical("verticalLayout_6");
    // Takes rows 0 to 3, leaving out row 4, which was placed above.
    for (int i = 0; i < 4; ++i)
        switches->addWidget(named(new QCheckBox(tr(switchRows[i].text), this), switchRows[i].name));
    bottom->addLayout(switches);
    outer->addLayout(bottom);
}

void KwEOptionsStylePage::updateWidgets()
{
    if (!m_options)
        return;
    KwEOptionMapping::showChoices(this, *m_options, KwEOptionMapping::stylePageChoices());
    // findChild() searches by object name through all descendants, so the boxes can be moved to
    // another layout or group without changing this loop.
    for (const SwitchRow &row : switchRows)
        findChild<QCheckBox *>(QLatin1String(row.name))->setChecked((m_options->*row.field)());
    m_tabWidth->setText(numberToText(m_options->tabWidth()));
}

void KwEOptionsStylePage::updateOptions()
{
    if (!m_options)
        return;
    for (const SwitchRow &row : switchRows)
        (m_options->*row.setField)(findChild<QCheckBox *>(QLatin1String(row.name))->isChecked());
    // The scale is 1.0 because the tab width is kept in the unit shown, unlike the matrix gaps,
    // which are kept in hundredths. If the text cannot be read, the setter is skipped and the old
    // width stays.
    int tabWidth = 0;
    if (KwEOptionMapping::readTruncated(m_tabWidth->text(), 1.0, &tabWidth))
        m_options->setTabWidth(tabWidth);
    // Must use the same table as showChoices() in updateWidgets(), or a button would be loaded
    // from one value and stored as another.
    KwEOptionMapping::storeChoices(this, *m_options, KwEOptionMapping::stylePageChoices());
}
