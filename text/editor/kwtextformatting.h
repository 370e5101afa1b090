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
struct KwTextFormatWidgets
{
    QTextEdit *text = nullptr;
    QFontComboBox *name = nullptr;
    KwFontSizeCombo *size = nullptr;
    KwColorButton *colour = nullptr;
    QPushButton *bold = nullptr;
    QPushButton *italic = nullptr;
    QPushButton *equation = nullptr; // underlined text is equation text
    QPushButton *strikeOut = nullptr;
    QPushButton *increase = nullptr;
    QPushButton *decrease = nullptr;
    QPushButton *left = nullptr;
    QPushButton *centre = nullptr;
    QPushButton *right = nullptr;
};

// The row of a host whose form names its widgets as both hosts' forms do.
template <class Host>
KwTextFormatWidgets formatWidgetsOf(const Host &host)
{
    KwTextFormatWidgets row;
    row.text = host.textEdit();
    row.name = host.fontName();
    row.size = host.fontSizeBox();
    row.colour = host.fontColorButton();
    row.bold = host.bold();
    row.italic = host.italic();
    row.equation = host.equation();
    row.strikeOut = host.strikeOut();
    row.increase = host.increase();
    row.decrease = host.decrease();
    row.left = host.justifyLeftButton();
    row.centre = host.justifyCentreButton();
    row.right = host.justifyRightButton();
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
