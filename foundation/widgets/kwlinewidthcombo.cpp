#include "foundation/widgets/kwlinewidthcombo.h"

namespace {
struct WidthRow
{
    const char *text;
    bool carriesData;
};

// The two widest entries have never carried item data; owners read them by their text.
const WidthRow widthRows[] = {
    {"0.25pt", true}, {"0.5pt", true}, {"0.75pt", true}, {"1pt", true},   {"1.25pt", true},
    {"1.5pt", true},  {"1.75pt", true}, {"2pt", true},   {"2.25pt", true}, {"2.5pt", true},
    {"2.75pt", true}, {"3pt", true},   {"3.25pt", true}, {"3.5pt", true}, {"3.75pt", true},
    {"4pt", true},    {"5pt", false},  {"6pt", false},
};
}

KwLineWidthCombo::KwLineWidthCombo(QWidget *parent)
    : QComboBox(parent)
{
    // As wide as its widest entry, also where a layout would squeeze it.
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setToolTip(tr("Line Width"));
    for (const WidthRow &row : widthRows) {
        const QString text = QString::fromLatin1(row.text);
        addItem(text, row.carriesData ? QVariant(text) : QVariant());
    }
}

namespace {

// A line edit's text starts two pixels in from each side and its cursor takes one more.
constexpr int lineEditMargins = 2 * 2 + 1;

QSize withEditMargins(const QComboBox &combo, QSize size)
{
    if (combo.isEditable())
        size.rwidth() += lineEditMargins;
    return size;
}

} // namespace

QSize KwLineWidthCombo::sizeHint() const
{
    return withEditMargins(*this, QComboBox::sizeHint());
}

QSize KwLineWidthCombo::minimumSizeHint() const
{
    return withEditMargins(*this, QComboBox::minimumSizeHint());
}

void KwLineWidthCombo::addZeroWidthItem()
{
    insertItem(0, QStringLiteral("0pt"));
}
