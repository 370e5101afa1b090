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

    // Form widgets, named as the form names them.
    QTextEdit *textEdit = nullptr;
    QFontComboBox *FontName = nullptr;
    QPushButton *setAsDefaultButton = nullptr;
    QPushButton *Bold = nullptr;
    QPushButton *Italic = nullptr;
    QPushButton *StrikeOut = nullptr;
    QPushButton *Increase = nullptr;
    QPushButton *Decrease = nullptr;
    QPushButton *justifyLeftButton = nullptr;
    QPushButton *justifyCentreButton = nullptr;
    QPushButton *justifyRightButton = nullptr;
    KwFontSizeCombo *FontSize = nullptr;
    KwColorButton *FontColor = nullptr;
    QCheckBox *autoequate = nullptr;
    QPushButton *Equation = nullptr;
    QPushButton *degrees = nullptr;
    QToolButton *symbols = nullptr;
    QToolButton *greekLetters = nullptr;
    QToolButton *UCGreekLetters = nullptr;
    QToolButton *equationTools = nullptr;
    QToolButton *wizards = nullptr;
    QToolButton *equationNumbers = nullptr;
    QToolButton *grids = nullptr;
    QPushButton *columnVector = nullptr;
    QPushButton *options = nullptr;
    QAction *resetAction = nullptr;

    // The equation options of the figure being edited, lent by owner (the figure): the
    // panel reaches them only while owner lives and until the next lending. Nothing with
    // a null owner.
    void lendEquationOptions(KwEOptions *options, const QObject *owner);
    KwEOptions *equationOptions() const { return m_equationOptions.get(); }
    QChar listSeparator;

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
};
