#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QPushButton>

class QColorDialog;

// A push button showing a colour swatch; a click opens Qt's colour dialog. The 16 custom
// colours of the dialog are shared by every colour button through the settings array
// "CustomColors".
class KwColorButton : public QPushButton
{
    Q_OBJECT
public:
    explicit KwColorButton(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    // Shows the colour; emits nothing.
    void setColor(const QColor &color);
    // Swatch inset in pixels, as computed by the last paint.
    double inset() const { return m_inset; }
    bool flag() const { return m_flag; }
    void setFlag(bool flag) { m_flag = flag; }

signals:
    void colorChange();

public slots:
    void changeColor();
    // Sets QColorDialog's standard colours, which every colour dialog shares.
    void setStandardColors(QColorDialog *dialog);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    double m_inset = 5;
    bool m_flag = true;
};
