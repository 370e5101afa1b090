/*
 * Translates between option values and the controls that show them. Constant tables tie an option
 * key and a value to a button name; showChoices and storeChoices walk such a table in either
 * direction, reaching the option through value and setValue, which look the key up in the option
 * rows. The rest converts text: numbers typed by the user, and the macro and unit lists between
 * their stored form and one entry per line.
 */
#include "equation/dialogs/options/kweoptionmapping.h"

#include "equation/options/kweoptionrows.h"
#include "equation/options/kweoptions.h"
#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QStringList>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QWidget>

#include <cmath>
#include <limits>

namespace KwEOptionMapping {

namespace {

// Each value of an option has its own row, and the rows of one option stand together. The names
// must equal the buttons' object names, because a name that is not found is skipped silently.
const Choice styleRows[] = {
    {"MultiplyStyle", "multiplication0", 0},
    {"MultiplyStyle", "multiplication1", 1},
    {"MultiplyStyle", "multiplication2", 2},
    {"NegativeNumberStyle", "negative0", 0},
    {"NegativeNumberStyle", "negative1", 1},
    {"NegativeNumberStyle", "negative2", 2},
    {"PermCombStyle", "combperm0", 0},
    {"PermCombStyle", "combperm1", 1},
    {"PermCombStyle", "combperm2", 2},
    {"IntegralStyle", "integral0", 0},
    {"IntegralStyle", "integral1", 1},
};

// The value column decides, not the position: arrowLines comes first but stands for 1. Order
// matters only if two buttons of one option were checked at once.
const Choice vectorRows[] = {
    {"DoubleCaps", "DCIgnore", 0},
    {"DoubleCaps", "DCVectors", 1},
    {"DoubleCaps", "DCLineSegments", 2},
    {"DoubleCaps", "DCLines", 3},
    {"DisplayVect", "LCBold", 0},
    {"DisplayVect", "LCLineBelow", 1},
    {"DisplayVect", "LCTildeBelow", 2},
    {"DisplayVect", "LCArrow", 3},
    {"LowerCase", "LCIgnore", 0},
    {"LowerCase", "LCBestGuess", 1},
    {"LowerCase", "LCSelectLetters", 2},
    {"ArrowHeadStyle", "arrowLines", 1},
    {"ArrowHeadStyle", "arrowTriangle", 0},
};

const Choice matrixRows[] = {
    {"MatrixAlign", "left", 0},
    {"MatrixAlign", "center", 1},
    {"MatrixAlign", "right", 2},
};

// The first combination picture (4 raised before the C) is style 2, not 0.
const Choice interviewRows[] = {
    {"PermCombStyle", "comb1", 2},
    {"PermCombStyle", "comb2", 0},
    {"PermCombStyle", "comb3", 1},
    {"IntegralStyle", "integral1", 0},
    {"IntegralStyle", "integral2", 1},
    {"RaiseDecimal", "decimal1", 0},
    {"RaiseDecimal", "decimal2", 1},
    {"NegativeNumberStyle", "negative1", 0},
    {"NegativeNumberStyle", "negative2", 1},
    {"NegativeNumberStyle", "negative3", 2},
    {"MultiplyStyle", "multiply1", 0},
    {"MultiplyStyle", "multiply2", 1},
    {"MultiplyStyle", "multiply3", 2},
    {"DisplayVect", "vector1", 0},
    {"DisplayVect", "vector2", 1},
    {"DisplayVect", "vector3", 2},
    {"DisplayVect", "vector4", 3},
};

// The Arial/Helvetica button writes "Helvetica"; Arial is accepted only when the fields are
// filled.
const FamilyChoice familyRows[] = {
    {"cambria", "Cambria"},
    {"timesNewRoman", "Times New Roman"},
    {"arialHelvetica", "Helvetica"},
};

// Takes the row count from the array type, so a table can grow without a count to maintain. The
// rows are static, so the returned pointer stays valid.
template <int N>
ChoiceTable tableOf(const Choice (&rows)[N])
{
    return ChoiceTable{rows, N};
}

// The field of an option's record key: a whole number or a switch.
KwFieldRef choiceField(const KwEOptions &options, const char *option)
{
    const KwEOptionRow *row = KwEOptionRows::find(QLatin1String(option));
    // An unknown key gives a null int pointer, the case that value and setValue test for before
    // dereferencing.
    if (!row)
        return KwFieldRef(static_cast<int *>(nullptr));
    return KwFields::fieldOf<KwEOptionsFields>(row->field, options);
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

int value(const KwEOptions &options, const char *option)
{
    const KwFieldRef field = choiceField(options, option);
    // get_if yields a pointer to the stored pointer, hence the double dereference.
    if (bool *const *on = std::get_if<bool *>(&field))
        return **on ? 1 : 0;
    // number is null when the field has another type, *number when the key is unknown; both read
    // as 0.
    int *const *number = std::get_if<int *>(&field);
    return number && *number ? **number : 0;
}

void setValue(KwEOptions &options, const char *option, int value)
{
    const KwFieldRef field = choiceField(options, option);
    if (bool *const *on = std::get_if<bool *>(&field))
        **on = value != 0;
    else if (int *const *number = std::get_if<int *>(&field); number && *number)
        **number = value;
}

// Does nothing for a null button, which lets showChoices pass on the result of a failed search.
// While exclusivity is off, checking one button does not clear its siblings, so a caller must set
// every button of the group, as showChoices does.
void setButtonChecked(QAbstractButton *button, bool checked)
{
    if (!button || button->isChecked() == checked)
        return;
    // An exclusive group refuses to clear its checked button.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(checked);
    // Restored so that the user's clicks exclude each other again.
    button->setAutoExclusive(exclusive);
}

void showChoices(QWidget *page, const KwEOptions &options, ChoiceTable table)
{
    for (int i = 0; i < table.count; ++i) {
        const Choice &row = table.rows[i];
        auto *button = page->findChild<QAbstractButton *>(QLatin1String(row.name));
        // With MultiplyStyle at 1, multiplication1 is checked and multiplication0 and
        // multiplication2 are cleared. With a value of 7 all three are cleared.
        setButtonChecked(button, value(options, row.option) == row.value);
    }
}

void storeChoices(QWidget *page, KwEOptions &options, ChoiceTable table)
{
    // Options already set in this pass. The entries refer to the table's literals, so nothing is
    // copied.
    QList<QLatin1String> stored;
    for (int i = 0; i < table.count; ++i) {
        const Choice &row = table.rows[i];
        if (stored.contains(QLatin1String(row.option)))
            continue;
        auto *button = page->findChild<QAbstractButton *>(QLatin1String(row.name));
        // An option enters the list only when a checked button was found, so an unchecked first
        // row does not end the search for its option.
        if (button && button->isChecked()) {
            setValue(options, row.option, row.value);
            stored.append(QLatin1String(row.option));
        }
    }
}

bool readNumber(const QString &text, double *value)
{
    const double number = textToNumber(text, true);
    // emptyValue is the marker for text without a number. On failure *value stays untouched.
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
    // The nudge goes away from zero, so that -0.29 times 100 gives -29 as 0.29 gives 29. A value
    // clearly between two whole numbers, such as 28.7, still truncates to 28.
    scaled = std::trunc(scaled + (scaled < 0 ? -1e-9 : 1e-9));
    // Checked before the cast, because converting a double outside the range of int is undefined.
    // An infinite product is refused here too.
    if (scaled > std::numeric_limits<int>::max() || scaled < std::numeric_limits<int>::min())
        return false;
    *value = int(scaled);
    return true;
}

// Separators alternate between the one after a name and the one after an expansion: "a%b%c%d"
// becomes "a»b", a line break, then "c»d".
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
    // Removes empty lines only; one that holds a space is kept as an entry.
    lines.removeAll(QString());
    QString list = lines.join(QLatin1Char('\n'));
    list.replace(QLatin1Char('\n'), QLatin1Char('%'));
    list.replace(QLatin1Char('\t'), QLatin1Char('%'));
    list.replace(QChar(0x00bb), QLatin1Char('%'));
    // Ends the list without a separator: a last line "c»" with nothing after it is stored as "c".
    while (list.endsWith(QLatin1Char('%')))
        list.chop(1);
    return list;
}

QString unitsListToText(const QString &list)
{
    QString text = list;
    return text.replace(QLatin1Char(','), QLatin1Char('\n'));
}

// An empty line becomes an empty entry: "cm", a blank line and "km" give "cm,,km".
QString unitsTextToList(const QString &text)
{
    QString list = text;
    return list.replace(QLatin1Char('\n'), QLatin1Char(','));
}

}
