#pragma once

#include "foundation/widgets/kwcheckeddialog.h"

class KwColorButton;
class KwGrid;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSlider;

// "Grid Preferences": edits one page's grid. OK writes the fields into the grid; "Set As
// Default" writes them into the settings group "BackgroundGrid" for new pages and leaves
// the grid alone.
class KwGridPreferenceDlg : public KwCheckedDialog
{
    Q_OBJECT

public:
    KwGridPreferenceDlg(KwGrid *grid, QWidget *parent = nullptr);

    QLineEdit *sizeEdit() const { return m_size; }
    QCheckBox *isometricBox() const { return m_isometric; }
    QCheckBox *showGridBox() const { return m_showGrid; }
    KwColorButton *colorButton() const { return m_color; }
    QSlider *opacitySlider() const { return m_opacity; }
    QPushButton *setAsDefaultButton() const { return m_setAsDefault; }

public slots:
    void accept() override;
    void setAsDefault();

private:
    KwGrid *m_grid;
    QLineEdit *m_size = nullptr;
    QCheckBox *m_isometric = nullptr;
    QCheckBox *m_showGrid = nullptr;
    KwColorButton *m_color = nullptr;
    QSlider *m_opacity = nullptr;
    QPushButton *m_setAsDefault = nullptr;
};
