/*
 * Builds the three widgets of one pen and moves values between them and a KwPen. load() fills the
 * widgets, and the store functions write back to the pen, differing in how they treat the width
 * text: passed on unchecked, converted to points, or checked in points and passed on as text. The
 * width field is marked with the range that the checked stores test, so what its mark accepts is
 * also stored.
 */
#include "foundation/widgets/kwpencontrols.h"

#include "foundation/number/kwemptyvalue.h"
#include "foundation/pen/kwpen.h"
#include "foundation/units/kwlength.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwcomboitemdata.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "foundation/widgets/kwnumberfield.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

// Stored pens are repaired to 0 to 25 points when read, so a wider one would not last.
constexpr double widestPenPoints = 25.0;

// Both ends belong to the range: 0 and 25 pass, 25.5 does not.
bool drawablePoints(double points)
{
    return points >= 0.0 && points <= widestPenPoints;
}

} // namespace

// Writes to points only on success, so a caller's value survives a false result. A bare "2" gives
// 2 and "1in" gives 72; a number as large as the limit below is refused like an unreadable text.
bool readPoints(const QString &text, double *points)
{
    KwLength length(KwLength::Points);
    length.setText(text);
    const double read = length.points();
    // An unreadable text reads as the empty marker times the unit's factor.
    if (!std::isfinite(read) || std::fabs(read) >= emptyValue / 1000.0)
        return false;
    *points = read;
    return true;
}

KwPenControls::KwPenControls(QWidget *parent, const QString &prefix)
    : KwPenControls(prefix + QStringLiteral("Style"), prefix + QStringLiteral("Width"),
                    prefix + QStringLiteral("Color"), parent)
{
}

KwPenControls::KwPenControls(const QString &styleName, const QString &widthName,
                             const QString &colorName, QWidget *parent)
    : m_style(new KwLineStyleCombo(parent)), m_width(new KwLineWidthCombo(parent)),
      m_colour(new KwColorButton(parent))
{
    m_style->setObjectName(styleName);
    m_style->setMinimumWidth(50);
    m_width->setObjectName(widthName);
    // Without this the combo has no line edit, and its mark would find neither text nor typing.
    m_width->setEditable(true);
    KwNumberField::markPoints(m_width, QCoreApplication::translate("KwPenControls", "Line width"), 0.0,
                              true, widestPenPoints);
    m_colour->setObjectName(colorName);
}

QBoxLayout *KwPenControls::rowLayout() const
{
    // The layout has no parent yet, so the caller owns it until it is put into a widget or another
    // layout.
    auto *row = new QHBoxLayout;
    row->addWidget(m_style);
    row->addWidget(m_width);
    row->addWidget(m_colour);
    return row;
}

QBoxLayout *KwPenControls::stackedLayout() const
{
    auto *top = new QHBoxLayout;
    top->addWidget(m_style);
    top->addWidget(m_colour);
    auto *column = new QVBoxLayout;
    column->addLayout(top);
    column->addWidget(m_width);
    return column;
}

void KwPenControls::load(const KwPen &pen) const
{
    showItemData(m_style, int(pen.style()));
    // Setting the text from here clears the line edit's modified flag, so a loaded width does not
    // count as typed.
    m_width->setEditText(pen.widthText());
    m_colour->setColor(pen.color());
}

void KwPenControls::storeWidthText(KwPen &pen) const
{
    pen.setColor(m_colour->color());
    // No range check here: the text goes to the pen whatever it holds.
    pen.setWidthText(m_width->currentText());
    pen.setStyle(Qt::PenStyle(currentItemData(m_style, int(pen.style()))));
}

void KwPenControls::storeAsPoints(KwPen &pen) const
{
    pen.setColor(m_colour->color());
    double points = 0;
    // "1mm" is stored as about 2.83 points, while "30" reads well but exceeds 25 and leaves the
    // pen's width alone.
    if (readPoints(m_width->currentText(), &points) && drawablePoints(points))
        pen.setPoints(points);
    pen.setStyle(Qt::PenStyle(currentItemData(m_style, int(pen.style()))));
}

KwPen KwPenControls::storedKeepingHeld(const KwPen &held) const
{
    KwPen pen = held;
    storeKeepingHeld(pen);
    return pen;
}

void KwPenControls::storeKeepingHeld(KwPen &pen) const
{
    double points = 0;
    // The range is tested in points but the text is handed over, so "1.5mm", about 4.25 points,
    // keeps its unit.
    if (readPoints(m_width->currentText(), &points) && drawablePoints(points))
        pen.setWidthText(m_width->currentText());
    pen.setStyle(Qt::PenStyle(currentItemData(m_style, int(pen.style()))));
    pen.setColor(m_colour->color());
}

void KwPenControls::setEnabled(bool on) const
{
    m_style->setEnabled(on);
    // A disabled width field is also passed over by KwNumberField::firstUnreadable().
    m_width->setEnabled(on);
    m_colour->setEnabled(on);
}
