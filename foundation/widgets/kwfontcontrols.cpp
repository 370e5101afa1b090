#include "foundation/widgets/kwfontcontrols.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "foundation/widgets/kwpencontrols.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Larger sizes are no label a page can show.
constexpr double largestFontPoints = 1000.0;
constexpr double fallbackFontPoints = 12.0;

QPushButton *fontToggle(const QString &name, const QString &caption, bool bold, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setFixedSize(27, 23);
    QFont face(QStringLiteral("Times New Roman"), 13);
    face.setBold(bold);
    face.setItalic(!bold);
    button->setFont(face);
    return button;
}

} // namespace

KwFontControls::KwFontControls(QWidget *parent)
    : KwFontControls(QStringLiteral("FontName"), QStringLiteral("FontSize"), QStringLiteral("Bold"),
                     QStringLiteral("Italic"), QStringLiteral("FontColor"), parent)
{
    name->setToolTip(QWidget::tr("Font name"));
    size->setToolTip(QWidget::tr("Font size"));
    bold->setToolTip(QWidget::tr("Bold font"));
    italic->setToolTip(QWidget::tr("Italic font"));
    colour->setToolTip(QWidget::tr("Font color"));
}

KwFontControls::KwFontControls(const QString &nameName, const QString &sizeName,
                               const QString &boldName, const QString &italicName,
                               const QString &colorName, QWidget *parent)
    : name(new QFontComboBox(parent)), size(new KwFontSizeCombo(parent)),
      bold(fontToggle(boldName, QStringLiteral("B"), true, parent)),
      italic(fontToggle(italicName, QStringLiteral("i"), false, parent)),
      colour(new KwColorButton(parent))
{
    name->setObjectName(nameName);
    size->setObjectName(sizeName);
    size->setEditable(true);
    // A typed size stands as typed: completing it from the items would turn 7 into 72.
    size->setCompleter(nullptr);
    colour->setObjectName(colorName);
}

QBoxLayout *KwFontControls::stackedLayout() const
{
    auto *row = new QHBoxLayout;
    row->addWidget(size);
    row->addWidget(bold);
    row->addWidget(italic);
    row->addWidget(colour);
    auto *column = new QVBoxLayout;
    column->addWidget(name);
    column->addLayout(row);
    return column;
}

QBoxLayout *KwFontControls::rowLayout() const
{
    auto *row = new QHBoxLayout;
    row->addWidget(name, 1);
    row->addWidget(size);
    row->addWidget(bold);
    row->addWidget(italic);
    row->addWidget(colour);
    return row;
}

void KwFontControls::load(const QFont &font, const QColor &fontColour)
{
    name->setCurrentFont(font);
    m_loadedFamily = font.family();
    m_shownFamily = name->currentFont().family();
    // A font sized in pixels has no whole point size.
    const double points = font.pointSize() > 0 ? font.pointSize() : font.pointSizeF();
    size->setEditText(numberToText(points));
    bold->setChecked(font.bold());
    italic->setChecked(font.italic());
    colour->setColor(fontColour);
}

QFont KwFontControls::chosenFont(const QFont &held) const
{
    QFont chosen = name->currentFont();
    if (!m_shownFamily.isEmpty() && chosen.family() == m_shownFamily)
        chosen.setFamily(m_loadedFamily);
    double points = 0;
    if (readPoints(size->currentText(), &points) && points > 0.0 && points <= largestFontPoints)
        chosen.setPointSizeF(points);
    else
        chosen.setPointSizeF(held.pointSizeF() > 0.0 ? held.pointSizeF() : fallbackFontPoints);
    chosen.setBold(bold->isChecked());
    chosen.setItalic(italic->isChecked());
    return chosen;
}

void KwFontControls::store(QFont &font, QColor &fontColour) const
{
    font = chosenFont(font);
    fontColour = colour->color();
}

void KwFontControls::connectChanges(QWidget *receiver) const
{
    auto repaint = [receiver] { receiver->update(); };
    QObject::connect(name, QOverload<int>::of(&QComboBox::currentIndexChanged), receiver, repaint);
    QObject::connect(size, QOverload<int>::of(&QComboBox::currentIndexChanged), receiver, repaint);
    QObject::connect(size, &QComboBox::editTextChanged, receiver, repaint);
    QObject::connect(colour, &KwColorButton::colorChange, receiver, repaint);
    QObject::connect(bold, &QPushButton::clicked, receiver, repaint);
    QObject::connect(italic, &QPushButton::clicked, receiver, repaint);
}
