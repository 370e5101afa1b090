/*
 * Creates the controls for a font's name, size, bold, italic and colour, and moves these values
 * between the controls and the caller. load() fills the controls and remembers both the family it
 * was given and the one the combo shows; chosenFont() compares against them to return an untouched
 * family as it was loaded. store() writes the chosen font and colour into the caller's objects,
 * and connectChanges() repaints a widget as the controls change.
 */
#include "foundation/widgets/kwfontcontrols.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "foundation/widgets/kwnumberfield.h"
#include "foundation/widgets/kwpencontrols.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Larger sizes are no label a page can show.
constexpr double largestFontPoints = 1000.0;
// Used when neither the typed size nor the held font gives a size in points, as with a font sized
// in pixels.
constexpr double fallbackFontPoints = 12.0;

QPushButton *fontToggle(const QString &name, const QString &caption, bool bold, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setFixedSize(27, 23);
    QFont face(QStringLiteral("Times New Roman"), 13);
    face.setBold(bold);
    // The bold button's caption is upright and the other's is italic, so each shows its own
    // effect.
    face.setItalic(!bold);
    button->setFont(face);
    return button;
}

} // namespace

KwFontControls::KwFontControls(QWidget *parent)
    : KwFontControls(QStringLiteral("FontName"), QStringLiteral("FontSize"), QStringLiteral("Bold"),
                     QStringLiteral("Italic"), QStringLiteral("FontColor"), parent)
{
    // Only this constructor sets tooltips; the one taking object names leaves them empty.
    m_name->setToolTip(QWidget::tr("Font name"));
    m_size->setToolTip(QWidget::tr("Font size"));
    m_bold->setToolTip(QWidget::tr("Bold font"));
    m_italic->setToolTip(QWidget::tr("Italic font"));
    m_colour->setToolTip(QWidget::tr("Font color"));
}

KwFontControls::KwFontControls(const QString &nameName, const QString &sizeName,
                               const QString &boldName, const QString &italicName,
                               const QString &colorName, QWidget *parent)
    : m_name(new QFontComboBox(parent)), m_size(new KwFontSizeCombo(parent)),
      m_bold(fontToggle(boldName, QStringLiteral("B"), true, parent)),
      m_italic(fontToggle(italicName, QStringLiteral("i"), false, parent)),
      m_colour(new KwColorButton(parent))
{
    m_name->setObjectName(nameName);
    m_size->setObjectName(sizeName);
    m_size->setEditable(true);
    // A typed size stands as typed: completing it from the items would turn 7 into 72.
    m_size->setCompleter(nullptr);
    KwNumberField::markPoints(m_size, QCoreApplication::translate("KwFontControls", "Font size"), 0.0,
                              false, largestFontPoints);
    m_colour->setObjectName(colorName);
}

QBoxLayout *KwFontControls::stackedLayout() const
{
    // The row has no parent until it is added to the column, and the column has none on return:
    // the caller must install it in a widget or another layout.
    auto *row = new QHBoxLayout;
    row->addWidget(m_size);
    row->addWidget(m_bold);
    row->addWidget(m_italic);
    row->addWidget(m_colour);
    auto *column = new QVBoxLayout;
    column->addWidget(m_name);
    column->addLayout(row);
    return column;
}

QBoxLayout *KwFontControls::rowLayout() const
{
    auto *row = new QHBoxLayout;
    row->addWidget(m_name, 1);
    row->addWidget(m_size);
    row->addWidget(m_bold);
    row->addWidget(m_italic);
    row->addWidget(m_colour);
    return row;
}

void KwFontControls::load(const QFont &font, const QColor &fontColour)
{
    m_name->setCurrentFont(font);
    m_loadedFamily = font.family();
    // The combo may show another family than the one loaded, for example when that font is not
    // installed, so the shown name is read back for chosenFont().
    m_shownFamily = m_name->currentFont().family();
    // A font sized in pixels has no whole point size.
    const double points = font.pointSize() > 0 ? font.pointSize() : font.pointSizeF();
    m_size->setEditText(numberToText(points));
    m_bold->setChecked(font.bold());
    m_italic->setChecked(font.italic());
    m_colour->setColor(fontColour);
}

QFont KwFontControls::chosenFont(const QFont &held) const
{
    // held supplies nothing but a size to fall back on; the rest comes from the controls.
    QFont chosen = m_name->currentFont();
    // While the combo still shows the family load() left there, the loaded name is returned, so a
    // substitute never replaces it unasked.
    if (!m_shownFamily.isEmpty() && chosen.family() == m_shownFamily)
        chosen.setFamily(m_loadedFamily);
    double points = 0;
    // Only sizes above 0 and up to 1000 points are taken. Typing 0 or 2000 over a held size of
    // 10.5 keeps 10.5.
    if (readPoints(m_size->currentText(), &points) && points > 0.0 && points <= largestFontPoints)
        chosen.setPointSizeF(points);
    else
        chosen.setPointSizeF(held.pointSizeF() > 0.0 ? held.pointSizeF() : fallbackFontPoints);
    chosen.setBold(m_bold->isChecked());
    chosen.setItalic(m_italic->isChecked());
    return chosen;
}

void KwFontControls::store(QFont &font, QColor &fontColour) const
{
    // The caller's font goes in as held before it is overwritten, so its size survives an unusable
    // entry.
    font = chosenFont(font);
    fontColour = m_colour->color();
}

void KwFontControls::connectChanges(QWidget *receiver) const
{
    // receiver is also the context of each connection, so they end when it is destroyed and the
    // captured pointer is not used afterwards.
    auto repaint = [receiver] { receiver->update(); };
    QObject::connect(m_name, QOverload<int>::of(&QComboBox::currentIndexChanged), receiver, repaint);
    QObject::connect(m_size, QOverload<int>::of(&QComboBox::currentIndexChanged), receiver, repaint);
    // Typing a size need not change the current index, so the edited text has its own connection.
    QObject::connect(m_size, &QComboBox::editTextChanged, receiver, repaint);
    QObject::connect(m_colour, &KwColorButton::colorChange, receiver, repaint);
    // setChecked() does not emit clicked, so load() causes no repaint through these two buttons.
    QObject::connect(m_bold, &QPushButton::clicked, receiver, repaint);
    QObject::connect(m_italic, &QPushButton::clicked, receiver, repaint);
}
