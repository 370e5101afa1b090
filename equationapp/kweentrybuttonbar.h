#pragma once

#include "equationapp/kwequationmode.h"

#include <QtGui/QColor>
#include <QtCore/QVector>
#include <QtGui/QFont>
#include <QtWidgets/QWidget>

class KwColorButton;
class KwEOptions;
class KwFontSizeCombo;
class QCheckBox;
class QFontComboBox;
class QHBoxLayout;
class QPushButton;
class QShortcut;
class QTextCharFormat;
class QTextEdit;
class QToolButton;
class QMenu;
class QAction;

// The font and format row above the entry text. It controls the text bar's text edit
// (bound by the document), shows the format at the caret, edits three switches of the
// current entry's options and announces every change with needUpdate.
//
// Font sizes: the text edit and both fonts kept here hold zoomed point sizes (the size
// the user chose times the view zoom); the size box shows the unzoomed size.
class KwEEntryButtonBar : public QWidget
{
    Q_OBJECT

public:
    explicit KwEEntryButtonBar(QWidget *parent = nullptr);
    ~KwEEntryButtonBar() override;

    void setTextEdit(QTextEdit *textEdit) { m_textEdit = textEdit; }
    void setClearButton(QPushButton *button) { m_clearButton = button; }
    void setEntryOptions(KwEOptions *options) { m_entryOptions = options; }
    QTextEdit *textEdit() const { return m_textEdit; }
    KwEOptions *entryOptions() const { return m_entryOptions; }

    // Makes every connection of the bar; run once the text edit and Clear are bound.
    void connectControls();
    // Reads the view zoom, the standard font of group and the remembered typing font.
    void loadDefaults(const QString &group);
    // The family and, when size is above 0, the unzoomed point size of the standard font,
    // applied to the text edit. The typing font stays as it is.
    void setStandardFont(const QString &family, double size);
    // The typing font while the text is empty, else the font at the caret.
    QFont currentFont() const;
    void focusEditor();

    QFont standardFont() const { return m_standardFont; }
    QFont transientFont() const { return m_transientFont; }
    double viewZoom() const { return m_viewZoom; }
    bool isUpdating() const { return m_updating; }
    KwEquationMode mode() const;

    QFontComboBox *fontNameBox() const { return m_fontName; }
    KwFontSizeCombo *fontSizeBox() const { return m_fontSize; }
    KwColorButton *fontColorButton() const { return m_fontColor; }
    QCheckBox *autoBox() const { return m_autoequate; }
    QChar cellSeparator() const { return m_cellSeparator; }
    // The entry of the symbol and construct menus named after its slot ("lessEqual",
    // "squareRoot", "matrix"), or null before the menus are built.
    QAction *insertionAction(const QString &name) const;

    // The next edit of the text begins a step of Undo of its own instead of joining the
    // typing before it (Qt joins all typing at one place into one step): after a visit
    // to another entry, a click in the text and a pause in the typing.
    void beginUndoStep();
    // Keys further apart than this (milliseconds) are a pause.
    static constexpr qint64 undoPause = 1500;

signals:
    void needUpdate(const QString &html, const QString &plainText, KwEquationMode mode,
                    bool forceUpdate);
    // Declared as the drawing program's text editor declares them; only fontAutoequate
    // is emitted.
    void fontItalic(bool on);
    void fontBold(bool on);
    void fontUnderline(bool on);
    void fontStrikeOut(bool on);
    void fontFamily(const QString &family);
    void fontSize(double size);
    void fontColor(const QColor &colour);
    void fontAutoequate(bool on);
    void justifyLeft();
    void justifyCenter();
    void justifyRight();
    void alignEquals();

public slots:
    void updateToolbar();
    void resetToStandard();
    // Adapts the font controls to the office target (0 none, 1 Word, 2 PowerPoint,
    // 6 OneNote, others as they are).
    void setupForConnection(int mode);
    void slotFontItalic(bool on);
    void slotFontItalic();
    void slotFontBold(bool on);
    void slotFontBold();
    void slotFontUnderline(bool on);
    void slotFontStrikeOut(bool on);
    void slotjustifyLeft();
    void slotjustifyCenter();
    void slotjustifyRight();
    void slotalignEquals(bool on);
    void autoequate(bool on);
    void fontSize();
    // The size typed into the size box, on Enter or when the box loses the focus.
    void typedFontSize();
    void fontFamily();
    void fontColor();
    void increaseFont();
    void decreaseFont();

    void textChanged();
    // Gives an empty edit the typing font.
    void resetEmptyEdit();
    void caretFormatChanged(const QTextCharFormat &format);
    void clearTextEdit();
    void loadTextEditorWithTransientFont();
    void saveTransientFontToSettings();

    void buildMenus();
    // Inserts the row of the menu entry that sent the signal.
    void insertFromAction();
    void degreeSign();
    void editOptions();
    void detectColumnVectors(bool on);

protected:
    // Before a key in an empty text edit, gives its caret the typing font; a key after a
    // pause or a click in the text begins a step of Undo.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createSymbolButtons();
    void setupMenuButton(QToolButton *button, QMenu **menu, const QString &icon,
                         const QString &tooltip);
    void insertText(const QString &text);
    // The construct with blanks before and after it where the rest of its line sets its parts
    // apart with blanks.
    QString spacedLikeItsLine(const QString &construct) const;
    void insertTemplate(const QString &insertion);
    void runConstruct(int row);
    // One cell of a matrix, column vector or piecewise function.
    QString _m(const QString &val, bool addSep) const;
    QPushButton *makeButton(QHBoxLayout *layout, const char *name, const char *icon,
                            bool checkable, bool focus);
    void applyFont(const QFont &font);
    void applyAlignment(Qt::Alignment alignment);
    void finishFormat();
    void sendUpdate();
    // Whether merging format into the selection keeps the text within the bounds; when it
    // does not, the bar says why and shows the text's format again.
    bool formatFits(const QTextCharFormat &format);
    // The size box's text in points; false when it does not read as a size.
    bool sizeBoxPoints(double *points) const;

    bool m_updating = false;
    QTextEdit *m_textEdit = nullptr;
    QPushButton *m_clearButton = nullptr;
    QShortcut *m_boldKey = nullptr;
    QShortcut *m_italicKey = nullptr;
    KwEOptions *m_entryOptions = nullptr;
    QFont m_standardFont;
    QFont m_transientFont;
    double m_viewZoom = 1.5;
    bool m_connected = false;
    qint64 m_lastKeyAt = 0; // KwClock milliseconds of the last key in the text edit

    QFontComboBox *m_fontName = nullptr;
    KwFontSizeCombo *m_fontSize = nullptr;
    KwColorButton *m_fontColor = nullptr;
    QCheckBox *m_autoequate = nullptr;
    QPushButton *m_equation = nullptr;
    QPushButton *m_bold = nullptr;
    QPushButton *m_italic = nullptr;
    QPushButton *m_strikeOut = nullptr;
    QPushButton *m_increase = nullptr;
    QPushButton *m_decrease = nullptr;
    QPushButton *m_justifyLeft = nullptr;
    QPushButton *m_justifyCentre = nullptr;
    QPushButton *m_justifyRight = nullptr;
    QPushButton *m_alignEquals = nullptr;
    QPushButton *m_resetToStandard = nullptr;
    QHBoxLayout *m_symbolLayout = nullptr;

    QPushButton *m_degrees = nullptr;
    QToolButton *m_symbols = nullptr;
    QToolButton *m_greekLetters = nullptr;
    QToolButton *m_upperGreekLetters = nullptr;
    QToolButton *m_equationTools = nullptr;
    QToolButton *m_wizards = nullptr;
    QToolButton *m_equationNumbers = nullptr;
    QToolButton *m_grids = nullptr;
    QPushButton *m_columnVector = nullptr;
    QPushButton *m_options = nullptr;
    QMenu *m_symbolsMenu = nullptr;
    QMenu *m_greekMenu = nullptr;
    QMenu *m_upperGreekMenu = nullptr;
    QMenu *m_toolsMenu = nullptr;
    QMenu *m_wizardsMenu = nullptr;
    QMenu *m_numbersMenu = nullptr;
    QMenu *m_gridsMenu = nullptr;
    QMenu *m_numberSetsMenu = nullptr;
    QMenu *m_setOperationsMenu = nullptr;
    QMenu *m_logicMenu = nullptr;
    QVector<QAction *> m_insertionActions;
    QChar m_cellSeparator;
};
