#pragma once

#include <QtWidgets/QComboBox>

// Axis break glyphs; item data is the break style 0-5.
class KwBreakCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit KwBreakCombo(QWidget *parent = nullptr);
};
