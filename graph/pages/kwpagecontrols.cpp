#include "graph/pages/kwpagecontrols.h"

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/number/kwemptyvalue.h"
#include "foundation/pen/kwpen.h"
#include "foundation/units/kwlength.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"

#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Stored pens are repaired to 0 to 25 points when read, so a wider one would not last.
constexpr double widestPenPoints = 25.0;
constexpr double largestFontPoints = 1000.0;

QPushButton *fontToggle(const QString &name, const QString &caption, bool bold)
{
    auto *button = new QPushButton(caption);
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

void showItemData(QComboBox *combo, int value)
{
    combo->setCurrentIndex(combo->findData(value, Qt::UserRole, Qt::MatchExactly));
}

int currentItemData(const QComboBox *combo, int fallback)
{
    const QVariant data = combo->currentData(Qt::UserRole);
    return data.isValid() ? data.toInt() : fallback;
}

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

// ---------------------------------------------------------------- pen

KwPagePenControls::KwPagePenControls(const QString &styleName, const QString &widthName,
                                     const QString &colorName)
    : style(new KwLineStyleCombo)
    , width(new KwLineWidthCombo)
    , colour(new KwColorButton)
{
    style->setObjectName(styleName);
    width->setObjectName(widthName);
    width->setEditable(true);
    colour->setObjectName(colorName);
    colour->setText(QString());
}

QBoxLayout *KwPagePenControls::stackedLayout() const
{
    auto *top = new QHBoxLayout;
    top->addWidget(style);
    top->addWidget(colour);
    auto *column = new QVBoxLayout;
    column->addLayout(top);
    column->addWidget(width);
    return column;
}

QBoxLayout *KwPagePenControls::rowLayout() const
{
    auto *row = new QHBoxLayout;
    row->addWidget(style);
    row->addWidget(width);
    row->addWidget(colour);
    return row;
}

void KwPagePenControls::load(const KwPen &pen) const
{
    colour->setColor(pen.color());
    width->setEditText(pen.widthText());
    showItemData(style, int(pen.style()));
}

void KwPagePenControls::storeAsPoints(KwPen &pen) const
{
    pen.setColor(colour->color());
    double points = 0;
    if (readPoints(width->currentText(), &points) && points >= 0.0 && points <= widestPenPoints)
        pen.setPoints(points);
    pen.setStyle(Qt::PenStyle(currentItemData(style, int(Qt::NoPen))));
}

void KwPagePenControls::storeWidthText(KwPen &pen) const
{
    pen.setColor(colour->color());
    pen.setWidthText(width->currentText());
    pen.setStyle(Qt::PenStyle(currentItemData(style, int(Qt::NoPen))));
}

void KwPagePenControls::setEnabled(bool on) const
{
    style->setEnabled(on);
    width->setEnabled(on);
    colour->setEnabled(on);
}

// ---------------------------------------------------------------- font

KwPageFontControls::KwPageFontControls(const QString &nameName, const QString &sizeName,
                                       const QString &boldName, const QString &italicName,
                                       const QString &colorName)
    : name(new QFontComboBox)
    , size(new KwFontSizeCombo)
    , bold(fontToggle(boldName, QStringLiteral("B"), true))
    , italic(fontToggle(italicName, QStringLiteral("i"), false))
    , colour(new KwColorButton)
{
    name->setObjectName(nameName);
    size->setObjectName(sizeName);
    size->setEditable(true);
    colour->setObjectName(colorName);
    colour->setText(QString());
}

QBoxLayout *KwPageFontControls::stackedLayout() const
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

QBoxLayout *KwPageFontControls::rowLayout() const
{
    auto *row = new QHBoxLayout;
    row->addWidget(name, 1);
    row->addWidget(size);
    row->addWidget(bold);
    row->addWidget(italic);
    row->addWidget(colour);
    return row;
}

void KwPageFontControls::load(const QFont &font, const QColor &fontColour)
{
    name->setCurrentFont(font);
    m_loadedFamily = font.family();
    m_shownFamily = name->currentFont().family();
    // The whole point size: 10.5 points shows as 11.
    size->setEditText(numberToText(double(font.pointSize())));
    bold->setChecked(font.bold());
    italic->setChecked(font.italic());
    colour->setColor(fontColour);
}

void KwPageFontControls::store(QFont &font, QColor &fontColour) const
{
    const double held = font.pointSizeF();
    QFont chosen = name->currentFont();
    if (!m_shownFamily.isEmpty() && chosen.family() == m_shownFamily)
        chosen.setFamily(m_loadedFamily);
    double points = 0;
    if (readPoints(size->currentText(), &points) && points > 0.0 && points <= largestFontPoints)
        chosen.setPointSizeF(points);
    else if (held > 0.0)
        chosen.setPointSizeF(held);
    chosen.setBold(bold->isChecked());
    chosen.setItalic(italic->isChecked());
    font = chosen;
    fontColour = colour->color();
}

// ---------------------------------------------------------------- title

KwPageTitleControls::KwPageTitleControls(const QString &textName, const QString &eqnName,
                                         const QString &nameName, const QString &sizeName,
                                         const QString &boldName, const QString &italicName,
                                         const QString &colorName)
    : text(new QLineEdit)
    , equation(new QCheckBox(QStringLiteral("Eqn")))
    , font(nameName, sizeName, boldName, italicName, colorName)
{
    text->setObjectName(textName);
    equation->setObjectName(eqnName);
}

void KwPageTitleControls::load(const QString &title, bool isEquation, const QFont &titleFont,
                               const QColor &titleColour)
{
    font.load(titleFont, titleColour);
    text->setText(title);
    equation->setChecked(isEquation);
}

void KwPageTitleControls::store(QString &title, bool &isEquation, QFont &titleFont,
                                QColor &titleColour) const
{
    font.store(titleFont, titleColour);
    title = text->text();
    isEquation = equation->isChecked();
}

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

void paintEquationPreview(QPainter &painter, const QRect &area, const QString &text)
{
    if (text.isEmpty() || area.isEmpty())
        return;
    KwEOptions options(5);
    KwEquationEngine engine;
    engine.setText(text, options);
    const KwEExtent measured = engine.measure(&painter, options);
    if (measured.width <= 0 || measured.height <= 0)
        return;
    const double scale = 0.9 * std::min(double(area.width()) / measured.width,
                                        double(area.height()) / measured.height);
    QFont font = options.baseFont();
    const double points = std::min(font.pointSizeF() * scale, largestPreviewPoints);
    if (!(points > 0.0))
        return;
    font.setPointSizeF(points);
    options.setFontAndColor(font, options.FontColor);
    engine.setText(text, options);
    engine.hAlign = 4;
    engine.vAlign = 128;
    const QPoint centre = area.center();
    engine.draw(&painter, centre.x(), centre.y(), options);
}
