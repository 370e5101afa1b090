#pragma once

#include <QtWidgets/QComboBox>

// Line-start marks; item data is the arrow style drawn at the start of a line.
class KwLineStartCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit KwLineStartCombo(QWidget *parent = nullptr);
};
