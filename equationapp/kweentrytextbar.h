#pragma once

#include <QtWidgets/QWidget>

class QPushButton;
class QTextEdit;

// The row in which an entry is typed: a rich-text edit and its Clear button. It has no
// logic of its own; the button bar drives its text edit.
class KwEEntryTextBar : public QWidget
{
    Q_OBJECT

public:
    explicit KwEEntryTextBar(QWidget *parent = nullptr);

    QTextEdit *textEdit() const { return m_textEdit; }
    QPushButton *clearButton() const { return m_clear; }

    void setTabStopWidth(int pixels);

private:
    QTextEdit *m_textEdit = nullptr;
    QPushButton *m_clear = nullptr;
};
