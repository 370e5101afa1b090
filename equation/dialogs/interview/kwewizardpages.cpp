/*
 * Builds the picture pages of a wizard from one constant table. Each page class passes its row
 * number to the shared base constructor, which lays out the question and the radio buttons and
 * registers every button as a wizard field under its table name. No state is kept after
 * construction: the choice lives in the buttons and is reached through the fields. The field names
 * tie these pages to the interview table in kweoptionmapping.cpp, so a name changed here must
 * change there too.
 */
#include "equation/dialogs/interview/kwewizardpages.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {
// One page as plain data. fields[i] and pictures[i] describe the same button, so both arrays must
// keep the same order and length.
struct PicturePage
{
    const char *title;
    const char *question;
    const char *fields[4]; // nullptr ends a shorter row
    const char *pictures[4];
    int iconSize;
};

// In the order of the page classes; texts are translated in the context of QWizardPage.
const PicturePage pages[] = {{
    QT_TRANSLATE_NOOP("QWizardPage", "Combinations and Permutations"),
    QT_TRANSLATE_NOOP("QWizardPage", "How do you want combinations and permutations rendered?"),
    {"comb1", "comb2", "comb3", nullptr},
    {"KwEComb1.png", "KwEComb2.png", "KwEComb3.png", nullptr},
    160}, {
    QT_TRANSLATE_NOOP("QWizardPage", "Integral Style"),
    QT_TRANSLATE_NOOP("QWizardPage", "Pick the style of integral you wish to be the default?"),
    {"integral1", "integral2", nullptr, nullptr},
    {"KwEIntegral1.png", "KwEIntegral2.png", nullptr, nullptr},
    240}, {
    QT_TRANSLATE_NOOP("QWizardPage", "Decimal Point Location"),
    QT_TRANSLATE_NOOP("QWizardPage", "Do you want me to raise the decimal point? Locations that use , as "
                                     "a decimal point should leave this as lowered."),
    {"decimal1", "decimal2", nullptr, nullptr},
    {"KwEDecimal1.png", "KwEDecimal2.png", nullptr, nullptr},
    240}, {
    QT_TRANSLATE_NOOP("QWizardPage", "Multiplication Sign"),
    QT_TRANSLATE_NOOP("QWizardPage", "Which multiplication sign should I use as the default?"),
    {"multiply1", "multiply2", "multiply3", nullptr},
    {"KwEMultiply1.png", "KwEMultiply2.png", "KwEMultiply3.png", nullptr},
    160}, {
    QT_TRANSLATE_NOOP("QWizardPage", "Negative Numbers"),
    QT_TRANSLATE_NOOP("QWizardPage", "How should I display negative numbers?"),
    {"negative1", "negative2", "negative3", nullptr},
    {"KwENegative1.png", "KwENegative2.png", "KwENegative3.png", nullptr},
    160}, {
    QT_TRANSLATE_NOOP("QWizardPage", "Lowercase Vectors"),
    QT_TRANSLATE_NOOP("QWizardPage", "How should I display lowercase vectors?"),
    {"vector1", "vector2", "vector3", "vector4"},
    {"KwEVector1.png", "KwEVector2.png", "KwEVector3.png", "KwEVector4.png"},
    90}};
}

// index is used unchecked as a row of pages, so it must be 0 to 5; the constructors below pass
// constants in that range.
KwEWizardPicturePage::KwEWizardPicturePage(int index)
{
    const PicturePage &p = pages[index];
    setStyleSheet(QStringLiteral("QRadioButton::checked {background-color:rgb(220,255,220);}"));
    // The context must be the one the literals were marked with in the table; under another one no
    // translation is found and the English text shows.
    setTitle(QCoreApplication::translate("QWizardPage", p.title));
    auto *column = new QVBoxLayout;
    auto *question = new QLabel(QCoreApplication::translate("QWizardPage", p.question), this);
    question->setWordWrap(true);
    column->addWidget(question);
    auto *choices = new QGridLayout;
    // Both conditions are needed: the vector row fills all four places and has no nullptr to stop
    // at, while the integral row stops at i = 2.
    for (int i = 0; i < 4 && p.fields[i]; ++i) {
        // Radio buttons with the same parent exclude each other by default, so at most one per
        // page stays checked when the user clicks.
        auto *button = new QRadioButton(this);
        button->setObjectName(QLatin1String(p.fields[i]));
        // For comb1 this gives ":/Interview/Resources/KwEComb1.png". The button has no text, so
        // with a wrong picture name only a bare indicator would be left.
        button->setIcon(QIcon(QStringLiteral(":/Interview/Resources/") + QLatin1String(p.pictures[i])));
        button->setIconSize(QSize(p.iconSize, p.iconSize));
        choices->addWidget(button, 0, i);
        // For a button the field carries its checked state. The wizard knows the field once the
        // page has been added to it, so fields can be set or read only after that.
        registerField(QLatin1String(p.fields[i]), button);
    }
    column->addLayout(choices);
    setLayout(column);
}

// The numbers here and below are positions in pages; moving or inserting a table row means
// renumbering them.
KwEWizardPageCombination::KwEWizardPageCombination() : KwEWizardPicturePage(0) {}
KwEWizardPageIntegral::KwEWizardPageIntegral() : KwEWizardPicturePage(1) {}
KwEWizardPageDecimal::KwEWizardPageDecimal() : KwEWizardPicturePage(2) {}
KwEWizardPageMultiply::KwEWizardPageMultiply() : KwEWizardPicturePage(3) {}
KwEWizardPageNegative::KwEWizardPageNegative() : KwEWizardPicturePage(4) {}
KwEWizardPageVector::KwEWizardPageVector() : KwEWizardPicturePage(5) {}
