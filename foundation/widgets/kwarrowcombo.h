#pragma once

#include <QtWidgets/QComboBox>

// The arrowheads of axes and overlays; item data is the arrow style 1-4.
class KwArrowCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit KwArrowCombo(QWidget *parent = nullptr);
};
