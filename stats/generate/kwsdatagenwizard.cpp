/*
 * Builds a form page row by row and turns its number fields into checked texts for a formula. A
 * page calls buildFrame first, since it makes the layout and names the settings group, then adds
 * grids and rows, and calls loadFields once its number rows exist. addNumberRow enters the line
 * edits in m_fields, which loading, committing, reading and storing share. Texts from the user and
 * from the settings pass through heldOrTyped, which falls back to the last accepted value. The
 * destructor stores the fields, so closing a page needs no extra call.
 */
#include "stats/generate/kwsdatagenwizard.h"

#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/util/kwfolders.h"
#include "foundation/widgets/kwnumberfield.h"

#include <QtCore/QSettings>
#include <QtGui/QFont>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

constexpr int inputWidth = 70;

QFrame *sunkenLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

KwSDataGenWizard::KwSDataGenWizard(QWidget *parent)
    : KwPropertiesPage(parent)
{
    setObjectName(QStringLiteral("KwSDataGenWizard"));
    resize(400, 300);
}

KwSDataGenWizard::~KwSDataGenWizard()
{
    // The line edits are children of the page and still alive here.
    storeFields();
}

QString KwSDataGenWizard::listSeparator()
{
    return QString(KwLocaleSeparators().listSeparator());
}

// Checks the form of the text by counting and converts nothing: "-.5" and "5." pass, while "-" has
// no digit, and "1.2.3", "+3" and "1e5" stop at a character not allowed there. Empty text fails as
// well.
bool KwSDataGenWizard::isReadableNumber(const QString &text)
{
    const QString t = text.trimmed();
    const QChar point = KwLocaleSeparators().decimalPoint();
    int i = 0;
    if (i < t.size() && t.at(i) == QLatin1Char('-'))
        ++i;
    int digits = 0;
    int points = 0;
    for (; i < t.size(); ++i) {
        const QChar ch = t.at(i);
        if (ch.unicode() >= '0' && ch.unicode() <= '9')
            ++digits;
        else if ((ch == QLatin1Char('.') || ch == point) && points == 0)
            ++points;
        else
            return false;
    }
    return digits > 0;
}

QString KwSDataGenWizard::heldOrTyped(const QString &typed, const QString &held, int low, int high,
                                      bool whole)
{
    if (!isReadableNumber(typed))
        return held;
    // A field without limits is not converted, so "3000000000" passes although it lies above
    // INT_MAX.
    if (low == INT_MIN && high == INT_MAX && !whole)
        return typed;
    QString t = typed.trimmed();
    t.replace(KwLocaleSeparators().decimalPoint(), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // With limits 1 to 10 and whole set, "2.0" is accepted, while "2.5" and "11" give held. Both
    // limits belong to the range.
    if (!ok || v < low || v > high || (whole && v != std::floor(v)))
        return held;
    return typed;
}

void KwSDataGenWizard::buildFrame(const QString &className, const QString &title,
                                  const QString &family, const QSize &size)
{
    m_group = className;
    setObjectName(className);
    setWindowTitle(className);
    resize(size);
    // The layout is installed on the page, which takes only one, so buildFrame runs once per page;
    // addGrid and finishFrame append to it.
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_layout->setSpacing(6);
    m_layout->setContentsMargins(11, 11, 11, 11);

    auto *titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("title"));
    QFont titleFont(QStringLiteral("Arial"), 14);
    titleFont.setBold(true);
    titleFont.setWeight(75);
    titleLabel->setFont(titleFont);
    titleLabel->setWordWrap(true);
    titleLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_layout->addWidget(titleLabel);

    auto *familyLabel = new QLabel(family, this);
    familyLabel->setObjectName(QStringLiteral("family"));
    familyLabel->setFont(QFont(QStringLiteral("Arial"), 12));
    familyLabel->setWordWrap(true);
    m_layout->addWidget(familyLabel);
    m_layout->addWidget(sunkenLine(this));
}

QGridLayout *KwSDataGenWizard::addGrid(const QString &name)
{
    auto *grid = new QGridLayout;
    grid->setObjectName(name);
    grid->setSpacing(6);
    m_layout->addLayout(grid);
    return grid;
}

void KwSDataGenWizard::finishFrame(const QString &description, bool spacer, int spacerHeight)
{
    m_layout->addWidget(sunkenLine(this));
    auto *label = new QLabel(description, this);
    label->setObjectName(QStringLiteral("description"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    m_layout->addWidget(label);
    if (spacer)
        m_layout->addItem(new QSpacerItem(20, spacerHeight, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

QLabel *KwSDataGenWizard::addCaption(QGridLayout *grid, int row, const QString &caption, bool alignRight)
{
    auto *label = new QLabel(caption, this);
    if (alignRight)
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, row, 0);
    return label;
}

QLineEdit *KwSDataGenWizard::addNumberRow(QGridLayout *grid, int row, const QString &caption,
                                          const QString &name, const QString &key,
                                          const QString &defaultText, int low, int high, bool whole)
{
    QLabel *label = addCaption(grid, row, caption);
    auto *edit = new QLineEdit(defaultText, this);
    edit->setObjectName(name);
    edit->setMaximumWidth(inputWidth);
    label->setBuddy(edit);
    grid->addWidget(edit, row, 1);
    Field field;
    field.edit = edit;
    field.key = key;
    // held is handed out unchecked whenever a text is refused, so the default must itself be a
    // readable number within the limits.
    field.held = defaultText;
    field.low = low;
    field.high = high;
    field.whole = whole;
    m_fields.push_back(field);
    // The edit is captured and not its Field, because m_fields moves its elements when a later row
    // makes it grow.
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] { commitField(edit); });
    const bool ranged = low != INT_MIN || high != INT_MAX;
    const QString accepts = ranged ? (whole ? tr("It takes a whole number from %1 to %2.")
                                            : tr("It takes a number from %1 to %2."))
                                         .arg(low)
                                         .arg(high)
                                   : whole ? tr("It takes a whole number such as 12.")
                                           : tr("It takes a number such as %1 or -2.").arg(numberToText(2.5));
    // An unreadable text makes heldOrTyped return the null string, which equals an empty text; the
    // isReadableNumber test is what refuses an empty field.
    KwNumberField *number = KwNumberField::mark(edit, caption, accepts, [=](const QString &text) {
        return heldOrTyped(text, QString(), low, high, whole) == text && isReadableNumber(text);
    });
    // Left with a text it cannot take, the field shows its last value again.
    number->setPutsBackWhenLeft(true);
    return edit;
}

QComboBox *KwSDataGenWizard::addColumnRow(QGridLayout *grid, int row, const QString &caption,
                                          const QString &name)
{
    QLabel *label = addCaption(grid, row, caption);
    auto *combo = new QComboBox(this);
    combo->setObjectName(name);
    combo->setMaximumWidth(inputWidth);
    // The index of an entry is the column number, 0 for A to 25 for Z, which preselect and
    // comboColumn rely on.
    combo->addItems(QStringLiteral("A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R,S,T,U,V,W,X,Y,Z")
                            .split(QLatin1Char(',')));
    label->setBuddy(combo);
    grid->addWidget(combo, row, 1);
    return combo;
}

QSpinBox *KwSDataGenWizard::addDecimalsRow(QGridLayout *grid, int row)
{
    QLabel *label = addCaption(grid, row, tr("Decimal Places"));
    auto *spin = new QSpinBox(this);
    spin->setObjectName(QStringLiteral("dp"));
    spin->setMaximumWidth(inputWidth);
    spin->setRange(-2, 8);
    spin->setValue(2);
    label->setBuddy(spin);
    grid->addWidget(spin, row, 1);
    return spin;
}

void KwSDataGenWizard::preselect(QComboBox *combo, int column)
{
    // -1 gives A, 3 gives D, and 26 clears the selection, after which comboColumn returns -1.
    if (column < 0)
        combo->setCurrentIndex(0);
    else
        combo->setCurrentIndex(column < combo->count() ? column : -1);
}

int KwSDataGenWizard::comboColumn(const QComboBox *combo)
{
    return combo ? combo->currentIndex() : -1;
}

// Runs after the number rows are added: a field added later keeps its default and an empty loaded
// value.
void KwSDataGenWizard::loadFields()
{
    QSettings settings(transientSettingsPath(), QSettings::IniFormat);
    settings.beginGroup(m_group);
    for (Field &field : m_fields) {
        if (field.key.isEmpty())
            continue;
        const QString stored = settings.value(field.key, field.held).toString();
        field.held = heldOrTyped(stored, field.held, field.low, field.high, field.whole);
        // The checked value is remembered, not the stored text, so a stored text that was refused
        // does not count as a change in storeFields.
        field.loaded = field.held;
        // setText does not emit editingFinished, so commitField is not called from here.
        field.edit->setText(field.held);
    }
    settings.endGroup();
}

// The pointer leads into m_fields and holds until another row is added. A null edit finds nothing.
const KwSDataGenWizard::Field *KwSDataGenWizard::fieldOf(const QLineEdit *edit) const
{
    for (const Field &field : m_fields)
        if (field.edit == edit)
            return &field;
    return nullptr;
}

QString KwSDataGenWizard::fieldText(const QLineEdit *edit) const
{
    const Field *field = fieldOf(edit);
    if (!field)
        return edit ? edit->text() : QString();
    // Works on the text of the moment, so a value still being typed counts before editing ends;
    // held is left alone.
    return heldOrTyped(edit->text(), field->held, field->low, field->high, field->whole);
}

void KwSDataGenWizard::commitField(QLineEdit *edit)
{
    for (Field &field : m_fields) {
        if (field.edit != edit)
            continue;
        // With 5 held, "7" becomes the new held value, while "abc" gives 5 back and the edit shows
        // it again.
        field.held = heldOrTyped(edit->text(), field.held, field.low, field.high, field.whole);
        if (edit->text() != field.held)
            edit->setText(field.held);
        return;
    }
}

void KwSDataGenWizard::storeFields()
{
    if (m_group.isEmpty())
        return;
    // Writing the file costs a sync to disk; what was read back unchanged stays as it is
    // (a missing key reads as the default again).
    bool changed = false;
    for (const Field &field : m_fields)
        changed = changed || (!field.key.isEmpty() && fieldText(field.edit) != field.loaded);
    if (!changed)
        return;
    QSettings settings(transientSettingsPath(), QSettings::IniFormat);
    settings.beginGroup(m_group);
    // Once one field has changed, all fields with a key are written, not just that one.
    for (const Field &field : m_fields) {
        if (!field.key.isEmpty())
            settings.setValue(field.key, fieldText(field.edit));
    }
    settings.endGroup();
    settings.sync();
}

QString KwSDataGenWizard::call(const QString &head, const QStringList &arguments)
{
    // head brings its own opening parenthesis: "F(" with "A" and "2" gives "F(A,2)" where the list
    // separator is a comma, and no arguments give "F()".
    return head + arguments.join(listSeparator()) + QLatin1Char(')');
}
