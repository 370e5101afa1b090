/*
 * Builds and drives a group of font controls: family, size, two style toggles and colour. A caller
 * constructs the group, places its layout, fills it with load and reads it back with save, which
 * joins font and colour. The group holds no font of its own: the widgets are its state, so font
 * takes the held font as the source of a size when the text gives none.
 */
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
constexpr double fallbackFontPoints = 12.0;

// One flag picks the whole look: true gives an upright bold face, false an italic one of normal
// weight, so the letter shows what its toggle does.
QPushButton *fontToggleButton(const QString &name, const QString &text, const QString &tip,
                              bool bold, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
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

KwFontControls::KwFontControls(QWidget *parent)
    : name(new QFontComboBox(parent)), size(new KwFontSizeCombo(parent)),
      bold(fontToggleButton(QStringLiteral("Bold"), QStringLiteral("B"), QWidget::tr("Bold font"),
                            true, parent)),
      italic(fontToggleButton(QStringLiteral("Italic"), QStringLiteral("i"),
                              QWidget::tr("Italic font"), false, parent)),
      colourButton(new KwColorButton(parent))
{
    name->setObjectName(QStringLiteral("FontName"));
    name->setToolTip(QWidget::tr("Font name"));
    size->setObjectName(QStringLiteral("FontSize"));
    size->setEditable(true);
    size->setToolTip(QWidget::tr("Font size"));
    colourButton->setObjectName(QStringLiteral("FontColor"));
    colourButton->setText(QString());
    colourButton->setToolTip(QWidget::tr("Font color"));
}

QVBoxLayout *KwFontControls::layout() const
{
    auto *row = new QHBoxLayout;
    row->addWidget(size);
    row->addWidget(bold);
    row->addWidget(italic);
    row->addWidget(colourButton);
    auto *column = new QVBoxLayout;
    column->addWidget(name);
    column->addLayout(row);
    return column;
}

void KwFontControls::load(const QFont &font, const QColor &colour)
{
    name->setCurrentFont(font);
    // A font set in pixels has no point size and answers -1 to both calls.
    const double points = font.pointSize() > 0 ? font.pointSize() : font.pointSizeF();
    size->setEditText(numberToText(points, -1));
    bold->setChecked(font.bold());
    italic->setChecked(font.italic());
    colourButton->setColor(colour);
}

QFont KwFontControls::font(const QFont &held) const
{
    QFont font = name->currentFont();
    KwLength length(KwLength::Points);
    length.setText(size->currentText());
    const double points = length.points();
    // 14 or 1000 is taken; 0, 1000.5 or a text that is no number goes to the held size. A held
    // font set in pixels answers -1 there, so it gets 12.
    if (std::isfinite(points) && points > 0.0 && points <= largestFontPoints)
        font.setPointSizeF(points);
    else
        font.setPointSizeF(held.pointSizeF() > 0.0 ? held.pointSizeF() : fallbackFontPoints);
    font.setBold(bold->isChecked());
    font.setItalic(italic->isChecked());
    return font;
}

QColor KwFontControls::colour() const
{
    return colourButton->color();
}

void KwFontControls::save(QFont &font, QColor &colour) const
{
    // The old font is read for its size before the result replaces it. The parameters hide the
    // methods of the same name, hence this->.
    font = this->font(font);
    colour = this->colour();
}

void KwFontControls::connectChanges(QWidget *receiver) const
{
    // The receiver is also the context of each connection, so Qt drops them when it is destroyed
    // and the captured pointer is not used afterwards.
    auto repaint = [receiver] { receiver->update(); };
    QObject::connect(name, QOverload<int>::of(&QComboBox::currentIndexChanged), receiver, repaint);
    QObject::connect(size, QOverload<int>::of(&QComboBox::currentIndexChanged), receiver, repaint);
    QObject::connect(size, &QComboBox::editTextChanged, receiver, repaint);
    QObject::connect(colourButton, &KwColorButton::colorChange, receiver, repaint);
    // clicked follows a press by the user, not setChecked, so load causes no repaint through the
    // two toggles.
    QObject::connect(bold, &QPushButton::clicked, receiver, repaint);
    QObject::connect(italic, &QPushButton::clicked, receiver, repaint);
}
