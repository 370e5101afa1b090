#pragma once

#include <QtCore/QString>

class KwColorButton;
class KwLineStyleCombo;
class KwLineWidthCombo;
class KwPen;
class QBoxLayout;
class QWidget;

// One pen of a dialog or option page: a style combo, an editable width combo and a
// colour button. The figure dialogs store through storeKeepingHeld, the graph and
// statistics pages through storeWidthText or storeAsPoints.
class KwPenControls
{
public:
    // The widgets named prefix + "Style", "Width" and "Color", children of parent.
    KwPenControls(QWidget *parent, const QString &prefix);
    // The widgets named as given; without a parent the layout they go into adopts them.
    KwPenControls(const QString &styleName, const QString &widthName, const QString &colorName,
                  QWidget *parent = nullptr);

    // Style, width and colour in one row.
    QBoxLayout *rowLayout() const;
    // The style combo and the colour button side by side above the width combo.
    QBoxLayout *stackedLayout() const;

    // Style, width text and colour.
    void load(const KwPen &pen) const;
    // Colour, the width text as typed ("1.5mm" stays in millimetres; the pen reads it) and
    // the current style; without a current style item (a dash no item shows) the pen's
    // style stays.
    void storeWidthText(KwPen &pen) const;
    // As storeWidthText, but the width is read and given to the pen as points; a width that
    // holds no number or lies outside 0 to 25 points keeps the width held.
    void storeAsPoints(KwPen &pen) const;
    // Colour, and what the other two controls hold a usable value for: a style no item
    // carries keeps the pen's style, and a width that holds no number or lies outside 0 to
    // 25 points (stored pens are repaired to that range when read) keeps its width.
    void storeKeepingHeld(KwPen &pen) const;
    // held with storeKeepingHeld applied, for a record that gives its pens by value.
    KwPen storedKeepingHeld(const KwPen &held) const;
    void setEnabled(bool on) const;

    KwLineStyleCombo *style() const { return m_style; }
    KwLineWidthCombo *width() const { return m_width; }
    KwColorButton *colour() const { return m_colour; }


private:
    KwLineStyleCombo *m_style;
    KwLineWidthCombo *m_width;
    KwColorButton *m_colour;
};

// A length text read in points (a bare number is points; "mm", "cm", "pt", an inch mark
// choose other units). False for a text that holds no number.
bool readPoints(const QString &text, double *points);
