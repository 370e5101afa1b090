#include "foundation/widgets/kwpencontrols.h"

#include "foundation/number/kwemptyvalue.h"
#include "foundation/pen/kwpen.h"
#include "foundation/units/kwlength.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwcomboitemdata.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

// Stored pens are repaired to 0 to 25 points when read, so a wider one would not last.
constexpr double widestPenPoints = 25.0;

bool drawablePoints(double points)
{
    return points >= 0.0 && points <= widestPenPoints;
}

} // namespace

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
    : style(new KwLineStyleCombo(parent)), width(new KwLineWidthCombo(parent)),
      colour(new KwColorButton(parent))
{
    style->setObjectName(styleName);
    style->setMinimumWidth(50);
    width->setObjectName(widthName);
    width->setEditable(true);
    colour->setObjectName(colorName);
}

QBoxLayout *KwPenControls::rowLayout() const
{
    auto *row = new QHBoxLayout;
    row->addWidget(style);
    row->addWidget(width);
    row->addWidget(colour);
    return row;
}

QBoxLayout *KwPenControls::stackedLayout() const
{
    auto *top = new QHBoxLayout;
    top->addWidget(style);
    top->addWidget(colour);
    auto *column = new QVBoxLayout;
    column->addLayout(top);
    column->addWidget(width);
    return column;
}

void KwPenControls::load(const KwPen &pen) const
{
    showItemData(style, int(pen.style()));
    width->setEditText(pen.widthText());
    colour->setColor(pen.color());
}

void KwPenControls::storeWidthText(KwPen &pen) const
{
    pen.setColor(colour->color());
    pen.setWidthText(width->currentText());
    pen.setStyle(Qt::PenStyle(currentItemData(style, int(Qt::NoPen))));
}

void KwPenControls::storeAsPoints(KwPen &pen) const
{
    pen.setColor(colour->color());
    double points = 0;
    if (readPoints(width->currentText(), &points) && drawablePoints(points))
        pen.setPoints(points);
    pen.setStyle(Qt::PenStyle(currentItemData(style, int(Qt::NoPen))));
}

void KwPenControls::storeKeepingHeld(KwPen &pen) const
{
    double points = 0;
    if (readPoints(width->currentText(), &points) && drawablePoints(points))
        pen.setWidthText(width->currentText());
    pen.setStyle(Qt::PenStyle(currentItemData(style, int(pen.style()))));
    pen.setColor(colour->color());
}

void KwPenControls::setEnabled(bool on) const
{
    style->setEnabled(on);
    width->setEnabled(on);
    colour->setEnabled(on);
}
