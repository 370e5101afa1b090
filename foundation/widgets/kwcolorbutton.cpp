/*
 * Draws a button with a colour swatch and lets a click change the colour in a dialog.
 * changeColor() loads the custom colours from the settings, sets the standard colours and runs the
 * dialog; only when that is accepted does it take the colour, emit colorChange() and write the
 * custom colours back. Both colour sets go through static functions of QColorDialog, so they
 * outlive the single dialog.
 */
#include "foundation/widgets/kwcolorbutton.h"

#include "foundation/seams/kwdialogs.h"

#include <QtCore/QSettings>
#include <QtGui/QPainter>
#include <QtWidgets/QColorDialog>

#include <algorithm>

namespace {
const char customColorsArray[] = "CustomColors";
const char customColorKey[] = "color";
constexpr int customColorCount = 16;

struct StandardColorRow
{
    int index;
    int red, green, blue;
};

// Standard colours replaced in Qt's palette; the others keep Qt's defaults.
const StandardColorRow standardColorRows[] = {
    {0, 0, 0, 0},
    {1, 128, 128, 128},
    {2, 160, 160, 160},
    {3, 200, 200, 200},
    {4, 230, 230, 230},
    {5, 255, 255, 255},
    {13, 0, 0, 255},
    {47, 220, 255, 230},
};
}

KwColorButton::KwColorButton(QWidget *parent)
    : QPushButton(parent)
    , m_color(QStringLiteral("blue"))
{
    setText(QString());
    connect(this, &QPushButton::clicked, this, &KwColorButton::changeColor);
    update();
}

void KwColorButton::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void KwColorButton::changeColor()
{
    QColorDialog dialog(m_color, this);
    // Qt's own dialog shows the custom and standard colours set below; a platform's native dialog
    // need not.
    dialog.setOption(QColorDialog::DontUseNativeDialog);

    QSettings settings;
    settings.beginReadArray(QLatin1String(customColorsArray));
    for (int i = 0; i < customColorCount; ++i) {
        settings.setArrayIndex(i);
        const QVariant stored = settings.value(QLatin1String(customColorKey), QColor(Qt::white));
        // An entry not held as a QColor is read as text, such as a colour name or "#rrggbb".
        const QColor colour = stored.userType() == QMetaType::QColor ? stored.value<QColor>()
                                                                     : QColor(stored.toString());
        QColorDialog::setCustomColor(i, colour);
    }
    settings.endArray();

    setStandardColors(&dialog);

    if (KwDialogs::instance()->exec(&dialog) != QDialog::Accepted)
        return;

    m_color = dialog.currentColor();
    update();
    emit colorChange();

    settings.beginWriteArray(QLatin1String(customColorsArray));
    for (int i = 0; i < customColorCount; ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QLatin1String(customColorKey), QColorDialog::customColor(i));
    }
    settings.endArray();
    settings.sync();
}

void KwColorButton::setStandardColors(QColorDialog *dialog)
{
    Q_UNUSED(dialog);
    for (const StandardColorRow &row : standardColorRows)
        QColorDialog::setStandardColor(row.index, QColor(row.red, row.green, row.blue));
}

void KwColorButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    // A quarter of the height, but at least 5 pixels: a height of 32 gives 8, one of 16 gives 5.
    const int inset = std::max(5, height() / 4);
    m_inset = inset;
    QColor swatch = m_color;
    // The alpha is changed on a copy, so a translucent colour is painted opaque while color()
    // still returns its own alpha.
    swatch.setAlpha(255);
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(swatch, Qt::SolidPattern));
    painter.drawRect(QRect(inset, inset, width() - 2 * inset, height() - 2 * inset));
}
