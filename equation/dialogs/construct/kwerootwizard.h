#pragma once

#include <QtWidgets/QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

class QGroupBox;

// The index and the radicand of an nth root, placed over a root sign drawn by the engine.
class KwERootWizard : public QDialog
{
    Q_OBJECT

public:
    explicit KwERootWizard(QWidget *parent = nullptr);

    QLineEdit *root() const { return m_root; }
    QLineEdit *subject() const { return m_subject; }
    QGroupBox *groupBox() const { return m_groupBox; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }
    QRect previewRect() const { return m_previewRect; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_root = nullptr;
    QLineEdit *m_subject = nullptr;
    QGroupBox *m_groupBox = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QRect m_previewRect;
};
