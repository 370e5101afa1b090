#pragma once

#include <QtWidgets/QComboBox>

// Fill styles; item data is the Qt::BrushStyle value.
class KwShadeStyleCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit KwShadeStyleCombo(QWidget *parent = nullptr);

    // Never narrower than the widest name beside its picture: "Solid Shading" lost its
    // last letters where a dialog's layout squeezed the box to its picture.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QSize withWidestName(QSize size) const;
};
