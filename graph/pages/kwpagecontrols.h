#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

class KwColorButton;
class KwFontSizeCombo;
class KwLineStyleCombo;
class KwLineWidthCombo;
class KwPen;
class QBoxLayout;
class QLayout;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QPainter;
class QRect;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The controls the axes, scales, grid and titles pages repeat, with the object names the
// pages give them. Loading emits nothing the pages listen to; storing writes only what a
// control holds a usable value for.

// A combo's item whose user-role data equals value, or no current item.
void showItemData(QComboBox *combo, int value);
// The current item's user-role data; fallback without a current item.
int currentItemData(const QComboBox *combo, int fallback);

// A length text read in points (a bare number is points; "mm", "cm", "pt", an inch mark
// choose other units). False for a text that holds no number.
bool readPoints(const QString &text, double *points);

// One pen: a style combo, an editable width combo and a colour button.
struct KwPagePenControls
{
    KwPagePenControls(const QString &styleName, const QString &widthName, const QString &colorName);

    // The style combo and the colour button side by side above the width combo.
    QBoxLayout *stackedLayout() const;
    // Style, width and colour in one row.
    QBoxLayout *rowLayout() const;

    // Colour, width text and style (no style shown for one no item carries).
    void load(const KwPen &pen) const;
    // The width read as points and set with setPoints; a width that holds no number or
    // lies outside 0 to 25 points, which no stored pen keeps, leaves the width held.
    // Without a current style item the style stored is no line.
    void storeAsPoints(KwPen &pen) const;
    // The width text given to the pen as it stands (the pen reads it).
    void storeWidthText(KwPen &pen) const;
    void setEnabled(bool on) const;

    KwLineStyleCombo *style;
    KwLineWidthCombo *width;
    KwColorButton *colour;
};

// A font: family, editable size, "B", "i" and a colour button.
struct KwPageFontControls
{
    KwPageFontControls(const QString &nameName, const QString &sizeName, const QString &boldName,
                       const QString &italicName, const QString &colorName);

    // The family above a row of size, bold, italic and colour.
    QBoxLayout *stackedLayout() const;
    // All five in one row.
    QBoxLayout *rowLayout() const;

    // The family, the whole point size, bold, italic and colour.
    void load(const QFont &font, const QColor &colour);
    // The font becomes the family combo's, with the typed size in points (a size that holds
    // no number, or none above 0 and up to 1000 points, keeps the size held), bold and
    // italic; the colour the button's. A family the combo could only show as a
    // substitute stays as it was while the user picks no other.
    void store(QFont &font, QColor &colour) const;

    QFontComboBox *name;
    KwFontSizeCombo *size;
    QPushButton *bold;
    QPushButton *italic;
    KwColorButton *colour;

private:
    QString m_loadedFamily;
    QString m_shownFamily;
};

// A title: its text, the "Eqn" box and its font.
struct KwPageTitleControls
{
    // The object names of the text, the "Eqn" box and the font controls.
    KwPageTitleControls(const QString &textName, const QString &eqnName, const QString &nameName,
                        const QString &sizeName, const QString &boldName, const QString &italicName,
                        const QString &colorName);

    void load(const QString &text, bool equation, const QFont &font, const QColor &colour);
    void store(QString &text, bool &equation, QFont &font, QColor &colour) const;

    QLineEdit *text;
    QCheckBox *equation;
    KwPageFontControls font;
};

// A group box with the given object name and caption holding layout.
QGroupBox *pageGroup(const char *name, const QString &caption, QLayout *layout);
QCheckBox *pageCheckBox(const char *name, const QString &caption);

// Typesets an equation source text centred in the rectangle, scaled to 0.9 of what
// fills it and at most 30 points: the previews of the function pages and overlay dialogs.
void paintEquationPreview(QPainter &painter, const QRect &area, const QString &text);
