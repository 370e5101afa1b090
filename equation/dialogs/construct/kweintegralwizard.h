#pragma once

#include <QtWidgets/QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

class QFrame;

// The limits of a definite integral beside an integral sign drawn by the engine.
class KwEIntegralWizard : public QDialog
{
    Q_OBJECT

public:
    explicit KwEIntegralWizard(QWidget *parent = nullptr);

    QLineEdit *upper() const { return m_upper; }
    QLineEdit *lower() const { return m_lower; }
    QFrame *frame() const { return m_frame; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }
    // Where the last paint put the symbol, in dialog coordinates.
    QRect previewRect() const { return m_previewRect; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_upper = nullptr;
    QLineEdit *m_lower = nullptr;
    QFrame *m_frame = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QRect m_previewRect;
};
