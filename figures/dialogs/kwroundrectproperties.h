#pragma once

#include "figures/dialogs/kwfiguredialog.h"

class KwEditDataRoundRect;
class QLineEdit;

// "Rounded Rectangle Properties": the corner radius as a length in the measurement unit,
// and "Set As Default", which save turns into the record's saved default.
class KwRoundRectProperties : public KwFigureDialog
{
    Q_OBJECT

public:
    explicit KwRoundRectProperties(QWidget *parent = nullptr);

    void load(const KwEditDataRoundRect *record);
    // The radius read back as a length; the default saved when it was asked for.
    void save(KwEditDataRoundRect *record);

private:
    QLineEdit *m_radius;
};
