#pragma once

#include <QtWidgets/QComboBox>

// Font sizes in points, as texts without item data.
class KwFontSizeCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit KwFontSizeCombo(QWidget *parent = nullptr);
};
