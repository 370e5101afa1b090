/*
 * Supplies the parts that graph option pages share: the test and storing rule for axis texts, a
 * note that names unusable entries, the controls of an axis title, and a scaled equation preview.
 * One test, usableAxisText, decides what is marked, what the note reports and what axisTextToStore
 * lets through, so the three agree. The title controls are loaded from plain values and stored
 * back into either the end title or the mid title of an axis.
 */
#include "graph/pages/kwpagecontrols.h"

#include "graph/plane/kwaxissteps.h"
#include "graph/plane/kwoptionaxis5.h"

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"

#include "foundation/number/kwemptyvalue.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwnumberfield.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------- range texts

bool usableAxisText(const QString &text, bool step)
{
    // The axis reads its ends and steps without the grave accent or the degree sign that
    // ask for degree steps.
    QString number = axisNumberText(text);
    number.remove(QChar(0x60));
    // An empty step reads as 0, as the axis reads it.
    if (step && number.trimmed().isEmpty())
        return true;
    // Infinite and undefined results are refused along with texts that hold no number.
    const double value = textToNumber(number, true);
    if (value == emptyValue || !std::isfinite(value))
        return false;
    // The sign matters only for steps: -2 is a usable range end but not a usable step.
    return !step || value >= 0;
}

// The condition groups as (equal or usable), then typed or held. With "10" held, a typed "20" is
// returned, and a text that fails the test gives "10" again. An unchanged text passes untested, so
// a held text comes back as it was.
QString axisTextToStore(const QLineEdit *edit, const QString &held, bool step)
{
    const QString typed = edit->text();
    return typed == held || usableAxisText(typed, step) ? typed : held;
}

// The label has no parent yet. It has to be placed in a page's layout before refresh has anything
// to report, since a parentless widget made visible opens as a window of its own.
KwPageRangeNote::KwPageRangeNote(const char *name)
    : m_label(new QLabel)
{
    m_label->setObjectName(QLatin1String(name));
    m_label->setWordWrap(true);
    m_label->setStyleSheet(QStringLiteral("color: #b00000"));
    m_label->hide();
}

// The edit's pointer is kept and read at each refresh, so a watched edit must live as long as
// refreshes can happen. The connection uses the label as its context and ends with it; until then
// this object must stay where it is, because the lambda holds its address.
void KwPageRangeNote::watch(QLineEdit *edit, const QString &what, bool step)
{
    m_watched.append({edit, what, step});
    const QString accepts = step
        ? QCoreApplication::translate("KwNumberField",
                                      "It takes a step of 0 or more such as 2, %1, pi/6 or 90\u00b0; 0 or "
                                      "nothing leaves its ticks out.").arg(numberToText(0.5))
        : QCoreApplication::translate("KwNumberField", "It takes a number such as -10, %1, 2pi or 360\u00b0.")
              .arg(numberToText(2.5));
    KwNumberField::mark(edit, what, accepts, [step](const QString &text) { return usableAxisText(text, step); });
    QObject::connect(edit, &QLineEdit::textChanged, m_label, [this]() { refresh(); });
}

// Rebuilds the whole note from all watched edits, so correcting one entry removes only its own
// line. QLineEdit clears its modified flag on setText, which is how loaded texts are told from
// typed ones.
void KwPageRangeNote::refresh()
{
    QStringList lines;
    for (const Watched &w : qAsConst(m_watched)) {
        // A text the page loaded is stored back as it stands, whatever it holds.
        if (!w.edit->isModified() || usableAxisText(w.edit->text(), w.step))
            continue;
        // The entry has already failed the test, so a finite number here points to a negative
        // step, such as -2.
        const double value = textToNumber(w.edit->text(), true);
        const QString why = value == emptyValue || !std::isfinite(value)
                ? QCoreApplication::translate("KwPageRangeNote", "\"%1\" is not a number").arg(w.edit->text())
                : QCoreApplication::translate("KwPageRangeNote", "a step cannot be negative");
        // Both values go into a single arg call, so a "%2" typed by the user and quoted in the
        // reason is not taken for a placeholder.
        lines << QCoreApplication::translate("KwPageRangeNote", "%1: %2; the previous value is kept.")
                         .arg(w.what, why);
    }
    m_label->setText(lines.join(QChar(10)));
    m_label->setVisible(!lines.isEmpty());
}

// ---------------------------------------------------------------- title

KwPageTitleControls::KwPageTitleControls(const QString &textName, const QString &eqnName,
                                         const QString &nameName, const QString &sizeName,
                                         const QString &boldName, const QString &italicName,
                                         const QString &colorName)
    : m_text(new QLineEdit)
    , m_equation(new QCheckBox(QStringLiteral("Eqn")))
    , m_font(nameName, sizeName, boldName, italicName, colorName)
{
    m_text->setObjectName(textName);
    m_equation->setObjectName(eqnName);
}

void KwPageTitleControls::load(const QString &title, bool isEquation, const QFont &titleFont,
                               const QColor &titleColour)
{
    m_font.load(titleFont, titleColour);
    m_text->setText(title);
    m_equation->setChecked(isEquation);
}

// The arguments are read as well as written: the font controls receive the caller's font and
// colour to work on, so these should hold the current values.
void KwPageTitleControls::store(QString &title, bool &isEquation, QFont &titleFont,
                                QColor &titleColour) const
{
    m_font.store(titleFont, titleColour);
    title = m_text->text();
    isEquation = m_equation->isChecked();
}

// The locals start from the axis's held values, go through store, and are then handed to the
// setters.
void KwPageTitleControls::storeEndTitle(KwOptionAxis5 &axis) const
{
    QString title = axis.notateEnd();
    bool isEquation = axis.notateEndEqn();
    QFont titleFont = axis.notateEndFont();
    QColor titleColour = axis.notateEndColor();
    store(title, isEquation, titleFont, titleColour);
    axis.setNotateEnd(title);
    axis.setNotateEndEqn(isEquation);
    axis.setNotateEndFont(titleFont);
    axis.setNotateEndColor(titleColour);
}

// Takes the same path as storeEndTitle but touches only the mid title, so one set of controls can
// serve either.
void KwPageTitleControls::storeMidTitle(KwOptionAxis5 &axis) const
{
    QString title = axis.notateMid();
    bool isEquation = axis.notateMidEqn();
    QFont titleFont = axis.notateMidFont();
    QColor titleColour = axis.notateMidColor();
    store(title, isEquation, titleFont, titleColour);
    axis.setNotateMid(title);
    axis.setNotateMidEqn(isEquation);
    axis.setNotateMidFont(titleFont);
    axis.setNotateMidColor(titleColour);
}

// setLayout makes the group the owner of the layout and the parent of the widgets in it.
QGroupBox *pageGroup(const char *name, const QString &caption, QLayout *layout)
{
    auto *group = new QGroupBox(caption);
    group->setObjectName(QLatin1String(name));
    group->setLayout(layout);
    return group;
}

QCheckBox *pageCheckBox(const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(QLatin1String(name));
    return box;
}

namespace {
constexpr double largestPreviewPoints = 30.0;
}

// Measures the equation at the base font size, then lays it out again at a size that fits the
// area. A 200 by 50 area and a 100 by 20 equation give ratios 2 and 2.5; the smaller times 0.9 is
// 1.8, so 12 points become 21.6.
void paintEquationPreview(QPainter &painter, const QRect &area, const QString &text)
{
    if (text.isEmpty() || area.isEmpty())
        return;
    KwEOptions options(5);
    KwEquationEngine engine;
    engine.setText(text, options);
    const KwEExtent measured = engine.measure(&painter, options);
    // An equation without extent has nothing to show and would make the divisions below fail.
    if (measured.width <= 0 || measured.height <= 0)
        return;
    const double scale = 0.9 * std::min(double(area.width()) / measured.width,
                                        double(area.height()) / measured.height);
    QFont font = options.baseFont();
    const double points = std::min(font.pointSizeF() * scale, largestPreviewPoints);
    // Written as a negated comparison so that NaN is refused too. A font sized in pixels reports
    // -1 points and also ends here.
    if (!(points > 0.0))
        return;
    font.setPointSizeF(points);
    options.setFontAndColor(font, options.fontColor());
    // The text is set again because the first call used the options before their font was scaled.
    engine.setText(text, options);
    engine.setHAlign(4);
    engine.setVAlign(128);
    const QPoint centre = area.center();
    engine.layOutAndPaint(&painter, centre.x(), centre.y(), options);
}
