#pragma once

#include <QtWidgets/QComboBox>

// Line-middle marks; item data is the arrow style drawn centred in a line.
class KwLineMidCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit KwLineMidCombo(QWidget *parent = nullptr);
};
