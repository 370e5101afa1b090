#pragma once

#include <QtWidgets/QComboBox>

// Pen styles; item data is the Qt::PenStyle value.
class KwLineStyleCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit KwLineStyleCombo(QWidget *parent = nullptr);
};
