#pragma once

#include "text/editor/kwequationmode.h"

#include "foundation/util/kwlentpointer.h"

#include <QtCore/QChar>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtWidgets/QWidget>

class KwColorButton;
class KwEOptions;
class KwFontSizeCombo;
class KwMathHelperMenus;
class KwTextFormatting;
class QAction;
class QCheckBox;
class QFontComboBox;
class QPushButton;
class QTextEdit;
class QToolButton;

// The drawing program's panel for editing the formatted text of a text box or an
// annotation figure in place: the text area, the font and style rows and the mathematics
// helpers. Underlined text is equation text. The panel draws nothing: after every change
// it sends the whole text as HTML and as plain text, with the equation mode, through
// needUpdate to the figure being edited. The canvas's collection owns one for its
// lifetime; a figure lends it its equation options while it is edited, and takes them
// back when the edit ends or the figure goes.
class KwTextEditor : public QWidget
{
    Q_OBJECT

public:
    explicit KwTextEditor(QWidget *parent = nullptr);
    ~KwTextEditor() override;

    // "Font" (default Times New Roman 12 pt) and "FontColor" (black) of group; later
    // setAsDefault writes there.
    void loadDefaults(const QString &group);
    void clearToDefaultFormat();
    // Loads a stored text. Text beyond the rich-text bounds (KwRichTextDocument) is not
    // loaded, since Qt's editor would take minutes or overflow the stack laying it out:
    // the editor shows why, read-only, and sends nothing back until loadDefaults starts
    // the next text. False then.
    bool loadHtml(const QString &html);
    // The loaded text was refused: what the editor holds is no text to store.
    bool isRefused() const { return m_refused; }
    void focusEditor();
    QString html() const;
    QString plainText() const;
    QFont defaultFont() const { return m_defaultFont; }
    QColor defaultColor() const { return m_defaultColor; }
    QString defaultsGroup() const { return m_defaultsGroup; }
    KwMathHelperMenus *helpers() const { return m_helpers; }
    KwEquationMode equationMode() const;

    // The equation options of the figure being edited, lent by owner (the figure): the
    // panel reaches them only while owner lives and until the next lending. Nothing with
    // a null owner.
    void lendEquationOptions(KwEOptions *options, const QObject *owner);
    KwEOptions *equationOptions() const { return m_equationOptions.get(); }

    // The form's widgets, by the names the form gives them (its FontSize and FontColor are
    // fontSizeBox and fontColorButton: fontSize and fontColor are the signals).
    QTextEdit *textEdit() const { return m_textEdit; }
    QFontComboBox *fontName() const { return m_FontName; }
    QPushButton *setAsDefaultButton() const { return m_setAsDefaultButton; }
    QPushButton *bold() const { return m_Bold; }
    QPushButton *italic() const { return m_Italic; }
    QPushButton *strikeOut() const { return m_StrikeOut; }
    QPushButton *increase() const { return m_Increase; }
    QPushButton *decrease() const { return m_Decrease; }
    QPushButton *justifyLeftButton() const { return m_justifyLeftButton; }
    QPushButton *justifyCentreButton() const { return m_justifyCentreButton; }
    QPushButton *justifyRightButton() const { return m_justifyRightButton; }
    KwFontSizeCombo *fontSizeBox() const { return m_FontSize; }
    KwColorButton *fontColorButton() const { return m_FontColor; }
    QCheckBox *autoequate() const { return m_autoequate; }
    QPushButton *equation() const { return m_Equation; }
    QPushButton *degrees() const { return m_degrees; }
    QToolButton *symbols() const { return m_symbols; }
    QToolButton *greekLetters() const { return m_greekLetters; }
    QToolButton *ucGreekLetters() const { return m_UCGreekLetters; }
    QToolButton *equationTools() const { return m_equationTools; }
    QToolButton *wizards() const { return m_wizards; }
    QToolButton *equationNumbers() const { return m_equationNumbers; }
    QToolButton *grids() const { return m_grids; }
    QPushButton *columnVector() const { return m_columnVector; }
    QPushButton *options() const { return m_options; }
    QAction *resetAction() const { return m_resetAction; }
    QChar listSeparator() const { return m_listSeparator; }

signals:
    void needUpdate(QString html, QString plainText, KwEquationMode mode, bool forceUpdate);
    void fontAutoequate(bool on);
    void fontItalic(bool on);
    void fontBold(bool on);
    void fontUnderline(bool on);
    void fontStrikeOut(bool on);
    void fontFamily(QString family);
    void fontSize(double points);
    void fontColor(QColor colour);
    void justifyLeft();
    void justifyCenter();
    void justifyRight();

public slots:
    void updateToolbar();
    void setAsDefault();
    void resetToDefault();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void autoequateClicked(bool checked);
    void textChanged();
    void editOptions();
    void detectColumnVectors(bool checked);

private:
    void buildForm();
    void notify();

    KwTextFormatting *m_format = nullptr;
    KwMathHelperMenus *m_helpers = nullptr;
    QFont m_defaultFont;
    QColor m_defaultColor = QColor(Qt::black);
    QString m_defaultsGroup;
    bool m_refused = false;
    KwLentPointer<KwEOptions> m_equationOptions;

    // Form widgets, named as the form names them.
    QTextEdit *m_textEdit = nullptr;
    QFontComboBox *m_FontName = nullptr;
    QPushButton *m_setAsDefaultButton = nullptr;
    QPushButton *m_Bold = nullptr;
    QPushButton *m_Italic = nullptr;
    QPushButton *m_StrikeOut = nullptr;
    QPushButton *m_Increase = nullptr;
    QPushButton *m_Decrease = nullptr;
    QPushButton *m_justifyLeftButton = nullptr;
    QPushButton *m_justifyCentreButton = nullptr;
    QPushButton *m_justifyRightButton = nullptr;
    KwFontSizeCombo *m_FontSize = nullptr;
    KwColorButton *m_FontColor = nullptr;
    QCheckBox *m_autoequate = nullptr;
    QPushButton *m_Equation = nullptr;
    QPushButton *m_degrees = nullptr;
    QToolButton *m_symbols = nullptr;
    QToolButton *m_greekLetters = nullptr;
    QToolButton *m_UCGreekLetters = nullptr;
    QToolButton *m_equationTools = nullptr;
    QToolButton *m_wizards = nullptr;
    QToolButton *m_equationNumbers = nullptr;
    QToolButton *m_grids = nullptr;
    QPushButton *m_columnVector = nullptr;
    QPushButton *m_options = nullptr;
    QAction *m_resetAction = nullptr;

    QChar m_listSeparator;
};
