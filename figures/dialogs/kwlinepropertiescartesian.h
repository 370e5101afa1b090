#pragma once

#include "foundation/widgets/kwcheckeddialog.h"

class QLabel;
class QLineEdit;

// "Enter Line Properties": two labelled entries with which a line's second point is
// given by numbers after the line is drawn (x and y, or length and angle).
class KwLinePropertiesCartesian : public KwCheckedDialog
{
    Q_OBJECT

public:
    explicit KwLinePropertiesCartesian(QWidget *parent = nullptr);

    // The labels and texts of the two entries: a length in the measuring unit, then a
    // length or an angle in degrees (left empty, an angle of 0).
    void setParameters(const QString &firstLabel, const QString &firstText, const QString &secondLabel,
                       const QString &secondText, bool secondIsAngle = false);
    QString firstText() const;
    QString secondText() const;

private:
    QLabel *m_firstLabel;
    QLineEdit *m_first;
    QLabel *m_secondLabel;
    QLineEdit *m_second;
};
