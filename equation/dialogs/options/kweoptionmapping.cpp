#include "equation/dialogs/options/kweoptionmapping.h"

#include "equation/options/kweoptions.h"
#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QStringList>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QWidget>

#include <cmath>
#include <limits>

namespace KwEOptionMapping {

namespace {
using O = Option;

const Choice styleRows[] = {
    {O::MultiplyStyle, "multiplication0", 0},
    {O::MultiplyStyle, "multiplication1", 1},
    {O::MultiplyStyle, "multiplication2", 2},
    {O::NegativeNumberStyle, "negative0", 0},
    {O::NegativeNumberStyle, "negative1", 1},
    {O::NegativeNumberStyle, "negative2", 2},
    {O::PermCombStyle, "combperm0", 0},
    {O::PermCombStyle, "combperm1", 1},
    {O::PermCombStyle, "combperm2", 2},
    {O::IntegralStyle, "integral0", 0},
    {O::IntegralStyle, "integral1", 1},
};

const Choice vectorRows[] = {
    {O::DoubleCaps, "DCIgnore", 0},
    {O::DoubleCaps, "DCVectors", 1},
    {O::DoubleCaps, "DCLineSegments", 2},
    {O::DoubleCaps, "DCLines", 3},
    {O::DisplayVect, "LCBold", 0},
    {O::DisplayVect, "LCLineBelow", 1},
    {O::DisplayVect, "LCTildeBelow", 2},
    {O::DisplayVect, "LCArrow", 3},
    {O::LowerCase, "LCIgnore", 0},
    {O::LowerCase, "LCBestGuess", 1},
    {O::LowerCase, "LCSelectLetters", 2},
    {O::ArrowHeadStyle, "arrowLines", 1},
    {O::ArrowHeadStyle, "arrowTriangle", 0},
};

const Choice matrixRows[] = {
    {O::MatrixAlign, "left", 0},
    {O::MatrixAlign, "center", 1},
    {O::MatrixAlign, "right", 2},
};

// The first combination picture (4 raised before the C) is style 2, not 0.
const Choice interviewRows[] = {
    {O::PermCombStyle, "comb1", 2},
    {O::PermCombStyle, "comb2", 0},
    {O::PermCombStyle, "comb3", 1},
    {O::IntegralStyle, "integral1", 0},
    {O::IntegralStyle, "integral2", 1},
    {O::RaiseDecimal, "decimal1", 0},
    {O::RaiseDecimal, "decimal2", 1},
    {O::NegativeNumberStyle, "negative1", 0},
    {O::NegativeNumberStyle, "negative2", 1},
    {O::NegativeNumberStyle, "negative3", 2},
    {O::MultiplyStyle, "multiply1", 0},
    {O::MultiplyStyle, "multiply2", 1},
    {O::MultiplyStyle, "multiply3", 2},
    {O::DisplayVect, "vector1", 0},
    {O::DisplayVect, "vector2", 1},
    {O::DisplayVect, "vector3", 2},
    {O::DisplayVect, "vector4", 3},
};

const FamilyChoice familyRows[] = {
    {"cambria", "Cambria"},
    {"timesNewRoman", "Times New Roman"},
    {"arialHelvetica", "Helvetica"},
};

template <int N>
ChoiceTable tableOf(const Choice (&rows)[N])
{
    return ChoiceTable{rows, N};
}

// The getter and setter of an option's integer field; RaiseDecimal, a boolean, has none.
using F = KwEOptionsFields;
struct IntField
{
    int (F::*get)() const;
    void (F::*set)(int);
};

IntField intField(Option option)
{
    switch (option) {
    case O::MultiplyStyle: return {&F::multiplyStyle, &F::setMultiplyStyle};
    case O::NegativeNumberStyle: return {&F::negativeNumberStyle, &F::setNegativeNumberStyle};
    case O::PermCombStyle: return {&F::permCombStyle, &F::setPermCombStyle};
    case O::IntegralStyle: return {&F::integralStyle, &F::setIntegralStyle};
    case O::DisplayVect: return {&F::displayVect, &F::setDisplayVect};
    case O::DoubleCaps: return {&F::doubleCaps, &F::setDoubleCaps};
    case O::LowerCase: return {&F::lowerCase, &F::setLowerCase};
    case O::ArrowHeadStyle: return {&F::arrowHeadStyle, &F::setArrowHeadStyle};
    case O::MatrixAlign: return {&F::matrixAlign, &F::setMatrixAlign};
    case O::RaiseDecimal: break;
    }
    return {nullptr, nullptr};
}
}

ChoiceTable stylePageChoices() { return tableOf(styleRows); }
ChoiceTable vectorPageChoices() { return tableOf(vectorRows); }
ChoiceTable matrixPageChoices() { return tableOf(matrixRows); }
ChoiceTable interviewChoices() { return tableOf(interviewRows); }

const FamilyChoice *interviewFamilies(int *count)
{
    *count = int(sizeof familyRows / sizeof familyRows[0]);
    return familyRows;
}

int value(const KwEOptions &options, Option option)
{
    if (option == O::RaiseDecimal)
        return options.raiseDecimal() ? 1 : 0;
    return (options.*intField(option).get)();
}

void setValue(KwEOptions &options, Option option, int value)
{
    if (option == O::RaiseDecimal)
        options.setRaiseDecimal(value != 0);
    else
        (options.*intField(option).set)(value);
}

void setButtonChecked(QAbstractButton *button, bool checked)
{
    if (!button || button->isChecked() == checked)
        return;
    // An exclusive group refuses to clear its checked button.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(exclusive);
}

void showChoices(QWidget *page, const KwEOptions &options, ChoiceTable table)
{
    for (int i = 0; i < table.count; ++i) {
        const Choice &row = table.rows[i];
        auto *button = page->findChild<QAbstractButton *>(QLatin1String(row.name));
        setButtonChecked(button, value(options, row.option) == row.value);
    }
}

void storeChoices(QWidget *page, KwEOptions &options, ChoiceTable table)
{
    QList<Option> stored;
    for (int i = 0; i < table.count; ++i) {
        const Choice &row = table.rows[i];
        if (stored.contains(row.option))
            continue;
        auto *button = page->findChild<QAbstractButton *>(QLatin1String(row.name));
        if (button && button->isChecked()) {
            setValue(options, row.option, row.value);
            stored.append(row.option);
        }
    }
}

bool readNumber(const QString &text, double *value)
{
    const double number = textToNumber(text, true);
    if (number == emptyValue || !std::isfinite(number))
        return false;
    *value = number;
    return true;
}

bool readTruncated(const QString &text, double factor, int *value)
{
    double number = 0.0;
    if (!readNumber(text, &number))
        return false;
    double scaled = number * factor;
    scaled = std::trunc(scaled + (scaled < 0 ? -1e-9 : 1e-9));
    if (scaled > std::numeric_limits<int>::max() || scaled < std::numeric_limits<int>::min())
        return false;
    *value = int(scaled);
    return true;
}

QString macroListToText(const QString &list)
{
    QString text = list;
    bool nameNext = true;
    for (QChar &c : text) {
        if (c == QLatin1Char('%')) {
            c = nameNext ? QChar(0x00bb) : QLatin1Char('\n');
            nameNext = !nameNext;
        }
    }
    return text;
}

QString macroTextToList(const QString &text)
{
    // A blank line holds no shortcut; stored as a separator it would shift every later
    // name into the place of an expansion. The page shows the factory list with a blank
    // last line, where a new shortcut is typed after a Return.
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeAll(QString());
    QString list = lines.join(QLatin1Char('\n'));
    list.replace(QLatin1Char('\n'), QLatin1Char('%'));
    list.replace(QLatin1Char('\t'), QLatin1Char('%'));
    list.replace(QChar(0x00bb), QLatin1Char('%'));
    while (list.endsWith(QLatin1Char('%')))
        list.chop(1);
    return list;
}

QString unitsListToText(const QString &list)
{
    QString text = list;
    return text.replace(QLatin1Char(','), QLatin1Char('\n'));
}

QString unitsTextToList(const QString &text)
{
    QString list = text;
    return list.replace(QLatin1Char('\n'), QLatin1Char(','));
}

}
