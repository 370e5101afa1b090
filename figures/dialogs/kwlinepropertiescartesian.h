#pragma once

#include <QtWidgets/QDialog>

class QLabel;
class QLineEdit;

// "Enter Line Properties": two labelled entries with which a line's second point is
// given by numbers after the line is drawn (x and y, or length and angle).
class KwLinePropertiesCartesian : public QDialog
{
    Q_OBJECT

public:
    explicit KwLinePropertiesCartesian(QWidget *parent = nullptr);

    void setParameters(const QString &firstLabel, const QString &firstText, const QString &secondLabel,
                       const QString &secondText);
    QString firstText() const;
    QString secondText() const;

private:
    QLabel *m_firstLabel;
    QLineEdit *m_first;
    QLabel *m_secondLabel;
    QLineEdit *m_second;
};
