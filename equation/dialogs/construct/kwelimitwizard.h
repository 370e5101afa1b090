#pragma once

#include <QtWidgets/QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

class QGroupBox;

// The variable and the limit it tends to, placed over a "lim" drawn by the engine.
class KwELimitWizard : public QDialog
{
    Q_OBJECT

public:
    explicit KwELimitWizard(QWidget *parent = nullptr);

    QLineEdit *variable() const { return m_variable; }
    QLineEdit *limit() const { return m_limit; }
    QGroupBox *groupBox() const { return m_groupBox; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }
    QRect previewRect() const { return m_previewRect; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_variable = nullptr;
    QLineEdit *m_limit = nullptr;
    QGroupBox *m_groupBox = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QRect m_previewRect;
};
