#pragma once

#include <QtWidgets/QComboBox>

// The anchor styles 0 to 7 as pictures, each with its style as item data ("None" for 0);
// style 8 (no anchor) has no item.
class KwAnchorStyleCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit KwAnchorStyleCombo(QWidget *parent = nullptr);
};
