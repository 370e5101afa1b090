#pragma once

#include <QtWidgets/QComboBox>

// Point marks; item data is the point style.
class KwPointStyleCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit KwPointStyleCombo(QWidget *parent = nullptr);
    // Puts "None" (item data 0) first.
    void addNoneItem();
};
