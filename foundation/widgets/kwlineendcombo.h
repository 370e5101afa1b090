#pragma once

#include <QtWidgets/QComboBox>

// Line-end marks; item data is the arrow style drawn at the end of a line.
class KwLineEndCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit KwLineEndCombo(QWidget *parent = nullptr);
};
