#include "figures/dialogs/kwfontcontrols.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/units/kwlength.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"

#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

// Larger sizes are no label a page can show.
constexpr double largestFontPoints = 1000.0;

QPushButton *fontToggleButton(const QString &text, const QString &tip, bool bold, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setCheckable(true);
    button->setFixedSize(27, 23);
    QFont face(QStringLiteral("Times New Roman"), 13);
    face.setWeight(bold ? QFont::Bold : QFont::Normal);
    face.setItalic(!bold);
    button->setFont(face);
    button->setToolTip(tip);
    return button;
}

} // namespace

KwFontRow::KwFontRow(QWidget *parent)
{
    name = new QFontComboBox(parent);
    name->setObjectName(QStringLiteral("FontName"));
    name->setToolTip(QWidget::tr("Font name"));
    size = new KwFontSizeCombo(parent);
    size->setObjectName(QStringLiteral("FontSize"));
    size->setEditable(true);
    size->setToolTip(QWidget::tr("Font size"));
    bold = fontToggleButton(QStringLiteral("B"), QWidget::tr("Bold font"), true, parent);
    bold->setObjectName(QStringLiteral("Bold"));
    italic = fontToggleButton(QStringLiteral("i"), QWidget::tr("Italic font"), false, parent);
    italic->setObjectName(QStringLiteral("Italic"));
    colorButton = new KwColorButton(parent);
    colorButton->setObjectName(QStringLiteral("FontColor"));
    colorButton->setText(QString());
    colorButton->setToolTip(QWidget::tr("Font color"));
}

void KwFontRow::load(const QFont &font, const QColor &color)
{
    name->setCurrentFont(font);
    const double points = font.pointSizeF() > 0.0 ? font.pointSizeF() : font.pointSize();
    size->setEditText(numberToText(double(int(points)), -1));
    bold->setChecked(font.bold());
    italic->setChecked(font.italic());
    colorButton->setColor(color);
}

QFont KwFontRow::font(const QFont &held) const
{
    QFont font = name->currentFont();
    KwLength length(KwLength::Points);
    length.setText(size->currentText());
    const double points = length.points();
    if (std::isfinite(points) && points > 0.0 && points <= largestFontPoints)
        font.setPointSizeF(points);
    else
        font.setPointSizeF(held.pointSizeF() > 0.0 ? held.pointSizeF() : 12.0);
    font.setBold(bold->isChecked());
    font.setItalic(italic->isChecked());
    return font;
}

QColor KwFontRow::color() const
{
    return colorButton->color();
}

QVBoxLayout *KwFontRow::makeLayout() const
{
    auto *row = new QHBoxLayout;
    row->addWidget(size);
    row->addWidget(bold);
    row->addWidget(italic);
    row->addWidget(colorButton);
    auto *column = new QVBoxLayout;
    column->addWidget(name);
    column->addLayout(row);
    return column;
}
