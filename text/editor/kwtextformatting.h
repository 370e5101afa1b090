#pragma once

#include <QtCore/QObject>

class KwColorButton;
class KwFontSizeCombo;
class QFontComboBox;
class QPushButton;
class QTextEdit;

// The formatting row of a rich-text host: the widgets that format one text area's
// selection. Both hosts (the text editor panel and the annotation dialog) build their own
// form and hand the widgets over.
class KwTextFormatWidgets
{
public:
    QTextEdit *text() const { return m_text; }
    void setText(QTextEdit *value) { m_text = value; }
    QFontComboBox *name() const { return m_name; }
    void setName(QFontComboBox *value) { m_name = value; }
    KwFontSizeCombo *size() const { return m_size; }
    void setSize(KwFontSizeCombo *value) { m_size = value; }
    KwColorButton *colour() const { return m_colour; }
    void setColour(KwColorButton *value) { m_colour = value; }
    QPushButton *bold() const { return m_bold; }
    void setBold(QPushButton *value) { m_bold = value; }
    QPushButton *italic() const { return m_italic; }
    void setItalic(QPushButton *value) { m_italic = value; }
    QPushButton *equation() const { return m_equation; }
    void setEquation(QPushButton *value) { m_equation = value; }
    QPushButton *strikeOut() const { return m_strikeOut; }
    void setStrikeOut(QPushButton *value) { m_strikeOut = value; }
    QPushButton *increase() const { return m_increase; }
    void setIncrease(QPushButton *value) { m_increase = value; }
    QPushButton *decrease() const { return m_decrease; }
    void setDecrease(QPushButton *value) { m_decrease = value; }
    QPushButton *left() const { return m_left; }
    void setLeft(QPushButton *value) { m_left = value; }
    QPushButton *centre() const { return m_centre; }
    void setCentre(QPushButton *value) { m_centre = value; }
    QPushButton *right() const { return m_right; }
    void setRight(QPushButton *value) { m_right = value; }

private:
    QTextEdit *m_text = nullptr;
    QFontComboBox *m_name = nullptr;
    KwFontSizeCombo *m_size = nullptr;
    KwColorButton *m_colour = nullptr;
    QPushButton *m_bold = nullptr;
    QPushButton *m_italic = nullptr;
    QPushButton *m_equation = nullptr; // underlined text is equation text
    QPushButton *m_strikeOut = nullptr;
    QPushButton *m_increase = nullptr;
    QPushButton *m_decrease = nullptr;
    QPushButton *m_left = nullptr;
    QPushButton *m_centre = nullptr;
    QPushButton *m_right = nullptr;
};

// The row of a host whose form names its widgets as both hosts' forms do.
template <class Host>
KwTextFormatWidgets formatWidgetsOf(const Host &host)
{
    KwTextFormatWidgets row;
    row.setText(host.textEdit());
    row.setName(host.fontName());
    row.setSize(host.fontSizeBox());
    row.setColour(host.fontColorButton());
    row.setBold(host.bold());
    row.setItalic(host.italic());
    row.setEquation(host.equation());
    row.setStrikeOut(host.strikeOut());
    row.setIncrease(host.increase());
    row.setDecrease(host.decrease());
    row.setLeft(host.justifyLeftButton());
    row.setCentre(host.justifyCentreButton());
    row.setRight(host.justifyRightButton());
    return row;
}

// Connects the row (and Ctrl+B / Ctrl+I in the text area's window) so that each control
// formats the selection, or the format at the cursor without one; after every change it
// emits changed(), on which the host sends its text out. While the row shows a format,
// its controls' signals format nothing.
class KwTextFormatting : public QObject
{
    Q_OBJECT

public:
    KwTextFormatting(const KwTextFormatWidgets &widgets, QObject *parent);

    // The format at the cursor in the row. An emptied text has lost its format: with
    // keepEquationOnEmpty the Equation toggle then keeps saying whether typing there is
    // an equation.
    void showCurrentFormat(bool keepEquationOnEmpty);
    // Set while the host fills the row itself.
    void setShowing(bool showing) { m_showing = showing; }
    bool isShowing() const { return m_showing; }

signals:
    void changed();

public slots:
    void setBold(bool on);
    void setItalic(bool on);
    void setEquation(bool on);
    void setStrikeOut(bool on);
    void alignLeft();
    void alignCentre();
    void alignRight();
    void applyFamily();
    void applyColour();
    // A size that reads as no size keeps the one the text has.
    void applySize();
    void increaseSize();
    void decreaseSize();

private:
    void merge(const class QTextCharFormat &format, bool takeFocus = true);
    void align(Qt::Alignment alignment);
    void stepSize(bool up);

    KwTextFormatWidgets m_w;
    bool m_showing = false;
};
