#pragma once

#include "text/editor/kwequationmode.h"

#include <QtCore/QChar>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include "foundation/widgets/kwcheckeddialog.h"

class KwAnchorStyleCombo;
class KwAnnotation;
class KwColorButton;
class KwFontSizeCombo;
class KwLineStyleCombo;
class KwLineWidthCombo;
class KwMathHelperMenus;
class KwTextFormatting;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFontComboBox;
class QGroupBox;
class QPushButton;
class QSlider;
class QTextEdit;
class QToolButton;

// "Annotation Properties": the text of one annotation (text and equation runs), the font
// of the selection, the rectangle and anchor lines, the anchor style, the background,
// Move With Point, the decimal places and the equation options, with the equation
// helpers of the drawing's text editor in a reduced copy. It edits a copy that its
// caller owns and takes back on OK (KwAnnotationList::editAnnotation), so Cancel leaves
// the annotation as it was; "Set As Default" stores the style at once.
class KwAnnotation3Properties : public KwCheckedDialog
{
    Q_OBJECT

public:
    KwAnnotation3Properties(KwAnnotation *annotation, QWidget *parent = nullptr);
    ~KwAnnotation3Properties() override;

    // "Font" and "FontColor" of group as the default format of an emptied text; the
    // annotation's own default font where the group holds none.
    void loadDefaults(const QString &group);
    bool defaultsSaved() const { return m_defaultsSaved; }
    QFont defaultTextFont() const { return m_defaultFont; }
    QColor defaultTextColor() const { return m_defaultColor; }
    KwMathHelperMenus *helpers() const { return m_helpers; }
    void clearToDefaultFormat();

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
    QPushButton *options() const { return m_options; }
    QChar listSeparator() const { return m_listSeparator; }
    KwLineStyleCombo *penStyle() const { return m_penStyle; }
    KwLineWidthCombo *penWidth() const { return m_penWidth; }
    KwColorButton *penColor() const { return m_penColor; }
    KwAnchorStyleCombo *anchorStyle() const { return m_anchorStyle; }
    KwLineStyleCombo *penStyle_2() const { return m_penStyle_2; }
    KwLineWidthCombo *penWidth_2() const { return m_penWidth_2; }
    KwColorButton *penColor_2() const { return m_penColor_2; }
    KwColorButton *shadeColor() const { return m_ShadeColor; }
    QSlider *shadeOpacity() const { return m_ShadeOpacity; }
    QCheckBox *moveWithPoint() const { return m_moveWithPoint; }
    QGroupBox *groupBox() const { return m_groupBox; }
    QComboBox *decimalPoints() const { return m_decimalPoints; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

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
    virtual void updateWidgets();
    virtual void updateOptions();
    virtual void update();
    virtual void setAsDefault();
    void accept() override;
    void updateToolbar();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void autoequateClicked(bool checked);
    void textChanged();
    void editOptions();

private:
    void buildForm();
    // The equation helper row (kwannotation3properties_helpers.cpp).
    void buildHelperMenus();
    void notify();
    // The annotation's text into the editor; one beyond the rich-text bounds is shown as
    // the reason, read-only, and neither sent nor stored back.
    void showText(const QString &html);
    bool m_textRefused = false;

    KwAnnotation *m_annotation;
    QFont m_defaultFont;
    QColor m_defaultColor = QColor(Qt::black);
    bool m_defaultsSaved = false;
    // Set while textChanged formats an emptied text, which changes the text again.
    bool m_inTextChanged = false;
    KwTextFormatting *m_format = nullptr;
    KwMathHelperMenus *m_helpers = nullptr;

    QTextEdit *m_textEdit = nullptr;
    QFontComboBox *m_FontName = nullptr;
    KwFontSizeCombo *m_FontSize = nullptr;
    QPushButton *m_Bold = nullptr;
    QPushButton *m_Italic = nullptr;
    QPushButton *m_StrikeOut = nullptr;
    QPushButton *m_Increase = nullptr;
    QPushButton *m_Decrease = nullptr;
    QPushButton *m_justifyLeftButton = nullptr;
    QPushButton *m_justifyCentreButton = nullptr;
    QPushButton *m_justifyRightButton = nullptr;
    KwColorButton *m_FontColor = nullptr;
    QCheckBox *m_autoequate = nullptr;
    QPushButton *m_Equation = nullptr;
    KwLineStyleCombo *m_penStyle = nullptr;
    KwLineWidthCombo *m_penWidth = nullptr;
    KwColorButton *m_penColor = nullptr;
    KwAnchorStyleCombo *m_anchorStyle = nullptr;
    KwLineStyleCombo *m_penStyle_2 = nullptr;
    KwLineWidthCombo *m_penWidth_2 = nullptr;
    KwColorButton *m_penColor_2 = nullptr;
    KwColorButton *m_ShadeColor = nullptr;
    QSlider *m_ShadeOpacity = nullptr;
    QGroupBox *m_groupBox = nullptr;
    QPushButton *m_degrees = nullptr;
    QToolButton *m_symbols = nullptr;
    QToolButton *m_greekLetters = nullptr;
    QToolButton *m_UCGreekLetters = nullptr;
    QToolButton *m_equationTools = nullptr;
    QToolButton *m_wizards = nullptr;
    QToolButton *m_equationNumbers = nullptr;
    QToolButton *m_grids = nullptr;
    QPushButton *m_options = nullptr;
    QCheckBox *m_moveWithPoint = nullptr;
    QComboBox *m_decimalPoints = nullptr;
    QPushButton *m_setAsDefaultButton = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QChar m_listSeparator;
};
