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
};
