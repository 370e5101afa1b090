/*
 * Ties an input widget to a name, a sentence on what it takes and a predicate that tries its text.
 * The mark functions for the various kinds differ in sentence and predicate and end in mark(),
 * which hangs the object under the widget as a child. To check a dialog, firstUnreadable() goes
 * through the marked fields in focus order and returns the first whose typed text fails; refusal()
 * words the message and select() brings the field into view. The text is fetched from the widget
 * at each question, so no copy can go stale.
 */
#include "foundation/widgets/kwnumberfield.h"

#include "foundation/number/kwemptyvalue.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/units/kwangle.h"
#include "foundation/units/kwlength.h"
#include "foundation/units/kwscale.h"
#include "foundation/widgets/kwpencontrols.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>

#include <algorithm>
#include <cmath>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("KwNumberField", text);
}

// The examples of the messages in this machine's decimals.
QString decimal(double value)
{
    return numberToText(value);
}

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

bool isNumber(double value)
{
    // Unreadable texts come back as the marker emptyValue, so a value less than 1 away from it
    // counts as no number, as do infinity and NaN.
    return std::isfinite(value) && std::fabs(value - emptyValue) >= 1.0;
}

QString unitName(int unit)
{
    switch (unit) {
    case KwLength::Millimetres:
        return tr("millimetres");
    case KwLength::Points:
        return tr("points");
    case KwLength::Inches:
        return tr("inches");
    default:
        return tr("centimetres");
    }
}

} // namespace

KwNumberField::KwNumberField(QWidget *field, const QString &name, const QString &accepts, Reads reads)
    : QObject(field), m_name(name), m_accepts(accepts), m_reads(std::move(reads))
{
    // firstUnreadable() searches by this object name, so the two must stay the same.
    setObjectName(QStringLiteral("numberField"));
}

KwNumberField *KwNumberField::mark(QWidget *field, const QString &name, const QString &accepts,
                                   Reads reads)
{
    if (!field)
        return nullptr;
    // A widget keeps one mark: marking it again drops the earlier name and predicate.
    delete of(field);
    return new KwNumberField(field, name, accepts, std::move(reads));
}

KwNumberField *KwNumberField::of(const QWidget *field)
{
    // The mark is parented to its widget, so a deeper search could wrongly return the mark of a
    // field inside a container.
    return field ? field->findChild<KwNumberField *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool KwNumberField::readsAsNumber(const QString &text)
{
    return !isBlank(text) && isNumber(textToNumber(text, true));
}

bool KwNumberField::readsAsAngle(const QString &text)
{
    return isNumber(degreesFromText(text));
}

KwNumberField *KwNumberField::markNumber(QWidget *field, const QString &name, bool emptyReads)
{
    return mark(field, name,
                tr("It takes a number such as %1, 3/4, -2 or pi/2.").arg(decimal(2.5)),
                [emptyReads](const QString &text) {
                    return (emptyReads && isBlank(text)) || readsAsNumber(text);
                });
}

KwNumberField *KwNumberField::markWholeNumber(QWidget *field, const QString &name, int low, int high,
                                              bool emptyReads)
{
    // The predicate outlives this call, so it captures low, high and emptyReads by value.
    return mark(field, name, tr("It takes a whole number from %1 to %2.").arg(low).arg(high),
                [=](const QString &text) {
                    if (emptyReads && isBlank(text))
                        return true;
                    if (!readsAsNumber(text))
                        return false;
                    const double value = textToNumber(text, true);
                    // The value is tested, not the spelling: "4/2" gives 2 and passes for 1 to 10,
                    // while "7/2" gives 3.5, differs from its truncation 3 and is refused.
                    return value == std::trunc(value) && value >= low && value <= high;
                });
}

KwNumberField *KwNumberField::markLength(QWidget *field, const QString &name, int unit)
{
    return mark(field, name,
                tr("It takes a length such as %1cm, 12mm, 36pt or 1in; a number alone is in %2.")
                    .arg(decimal(2.5), unitName(unit)),
                [unit](const QString &text) {
                    if (isBlank(text))
                        return false;
                    KwLength length(unit);
                    length.setText(text);
                    // The value is taken in the field's own unit, where the empty marker has not
                    // been scaled and isNumber() can recognise it.
                    return isNumber(length.valueInUnit());
                });
}

KwNumberField *KwNumberField::markPoints(QWidget *field, const QString &name, double low,
                                         bool lowIncluded, double high)
{
    const QString range = lowIncluded ? tr("from %1 to %2 points").arg(decimal(low), decimal(high))
                                      : tr("above %1 and up to %2 points").arg(decimal(low), decimal(high));
    return mark(field, name,
                tr("It takes a size %1, such as %2 or with its unit: %3mm.")
                    .arg(range, decimal(1.5), decimal(0.5)),
                [=](const QString &text) {
                    double points = 0;
                    if (isBlank(text) || !readPoints(text, &points))
                        return false;
                    // Both bounds are compared in points after conversion: with high 25, "10mm" is
                    // about 28.3 points and is refused although 10 is below 25.
                    return (lowIncluded ? points >= low : points > low) && points <= high;
                });
}

KwNumberField *KwNumberField::markAngle(QWidget *field, const QString &name, bool emptyReads)
{
    return mark(field, name,
                tr("It takes an angle in degrees such as 45, %1\u00b0 or -90.").arg(decimal(22.5)),
                [emptyReads](const QString &text) {
                    return (emptyReads && isBlank(text)) || readsAsAngle(text);
                });
}

KwNumberField *KwNumberField::markScale(QWidget *field, const QString &name)
{
    return mark(field, name, tr("It takes a scale such as 1:100, 1/50 or 2:1."),
                [](const QString &text) {
                    if (isBlank(text))
                        return true;
                    KwScale scale(QString(), 0.0);
                    scale.setText(text);
                    // A factor of 0 after setText counts as unreadable, and so does an infinite
                    // one or NaN.
                    return scale.factor() != 0.0 && std::isfinite(scale.factor());
                });
}

QWidget *KwNumberField::field() const
{
    return qobject_cast<QWidget *>(parent());
}

QLineEdit *KwNumberField::edit() const
{
    QWidget *widget = field();
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        return line;
    // A combo box that is not editable has no line edit, so this gives null; text() is then empty
    // and wasTyped() false.
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->lineEdit();
    return nullptr;
}

QString KwNumberField::text() const
{
    const QLineEdit *line = edit();
    return line ? line->text() : QString();
}

bool KwNumberField::wasTyped() const
{
    const QLineEdit *line = edit();
    // Qt sets the modified flag when the user edits and clears it on setText(), which is how
    // loaded values are told from typed ones.
    return line && line->isModified();
}

bool KwNumberField::reads() const
{
    // A mark without a predicate accepts whatever the field holds.
    return !m_reads || m_reads(text());
}

QString KwNumberField::shownName() const
{
    // A dialog's pens and fonts are told apart by the group that holds them.
    for (const QWidget *up = field(); up && !up->isWindow(); up = up->parentWidget()) {
        if (const auto *group = qobject_cast<const QGroupBox *>(up)) {
            QString title = group->title();
            // The ampersand marks the shortcut letter and would otherwise show up in the message.
            title.remove(QLatin1Char('&'));
            // "&Normal Pen" with the name "Line width" gives "Normal Pen, Line width"; a name
            // "Normal pen width" already contains the title, case aside, and stays alone.
            if (!title.isEmpty() && !m_name.contains(title, Qt::CaseInsensitive))
                return tr("%1, %2").arg(title, m_name);
            // The search ends at the nearest group box, even when its title is empty or already in
            // the name.
            break;
        }
    }
    return m_name;
}

QString KwNumberField::refusal() const
{
    // The three texts are filled in by one arg() call, so a "%1" typed by the user is not taken
    // for a placeholder.
    return tr("%1: \"%2\" cannot be read. %3").arg(shownName(), text(), m_accepts);
}

void KwNumberField::select() const
{
    QWidget *widget = field();
    QLineEdit *line = edit();
    if (!widget || !line)
        return;
    // The page has to be current before the focus is set, as a widget on a hidden page cannot take
    // it at once. QLineEdit does not select its text for OtherFocusReason, hence selectAll() at
    // the end.
    reveal(widget);
    widget->setFocus(Qt::OtherFocusReason);
    line->selectAll();
}

KwNumberField *KwNumberField::firstUnreadable(const QWidget *root)
{
    if (!root)
        return nullptr;
    QList<KwNumberField *> fields = root->findChildren<KwNumberField *>(QStringLiteral("numberField"));
    // The window's focus chain gives the order the Tab key visits the fields in.
    QHash<const QWidget *, int> place;
    const QWidget *window = root->window();
    const QWidget *step = window;
    // The chain is a ring, so the walk ends at the first widget met twice; the count is a further
    // bound on its length.
    for (int i = 0; step && i < 100000; ++i) {
        if (place.contains(step))
            break;
        place.insert(step, i);
        step = step->nextInFocusChain();
    }
    // Fields missing from the chain get INT_MAX and sort last; the stable sort leaves equal places
    // in the order findChildren() gave.
    std::stable_sort(fields.begin(), fields.end(), [&place](KwNumberField *a, KwNumberField *b) {
        return place.value(a->field(), INT_MAX) < place.value(b->field(), INT_MAX);
    });
    for (KwNumberField *f : qAsConst(fields)) {
        const QWidget *widget = f->field();
        // Hidden fields are not skipped, since a bad text may sit on another tab; select() turns
        // to that page. isEnabled() is also false when an ancestor is disabled.
        if (widget && widget->isEnabled() && f->wasTyped() && !f->reads())
            return f;
    }
    return nullptr;
}

void KwNumberField::reveal(QWidget *field)
{
    // Climbing from the field, child is the page itself once its parent is a stack, and outer
    // stacks are switched in the same pass. A QTabWidget keeps its pages in an inner
    // QStackedWidget; going through the tab widget keeps its tab bar in step.
    for (QWidget *child = field; child && !child->isWindow(); child = child->parentWidget()) {
        QWidget *up = child->parentWidget();
        if (auto *stack = qobject_cast<QStackedWidget *>(up)) {
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                tabs->setCurrentWidget(child);
            else
                stack->setCurrentWidget(child);
        }
    }
    // Scrolling comes after the pages are switched, from the innermost area outwards. field must
    // not be null here; select() checks that before calling.
    for (QWidget *up = field->parentWidget(); up; up = up->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(up))
            area->ensureWidgetVisible(field);
        // parentWidget() leads on from a dialog to the window that owns it, whose scroll areas
        // must stay put.
        if (up->isWindow())
            break;
    }
}
