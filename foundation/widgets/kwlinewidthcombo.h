#pragma once

#include <QtWidgets/QComboBox>

// Line widths as texts such as "1pt"; entries up to "4pt" carry their text as item data.
class KwLineWidthCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit KwLineWidthCombo(QWidget *parent = nullptr);
    // Puts "0pt" (no item data) first, for lines that may be switched off.
    void addZeroWidthItem();

    // Room for the widest entry in the line edit of the editable box, whose margins and
    // cursor the combo box does not count: "0.25pt" lost its last pixel.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
