#pragma once

#include <QtWidgets/QComboBox>

// Zoom factors: the text is the percentage, the item data the factor.
class KwZoomCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit KwZoomCombo(QWidget *parent = nullptr);
};
