#pragma once

#include <QtWidgets/QComboBox>

// Fill styles; item data is the Qt::BrushStyle value.
class KwShadeStyleCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit KwShadeStyleCombo(QWidget *parent = nullptr);
};
