#pragma once

#include "text/editor/kwequationmode.h"

#include <QtCore/QChar>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtWidgets/QDialog>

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
class KwAnnotation3Properties : public QDialog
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

    QTextEdit *textEdit = nullptr;
    QFontComboBox *FontName = nullptr;
    KwFontSizeCombo *FontSize = nullptr;
    QPushButton *Bold = nullptr;
    QPushButton *Italic = nullptr;
    QPushButton *StrikeOut = nullptr;
    QPushButton *Increase = nullptr;
    QPushButton *Decrease = nullptr;
    QPushButton *justifyLeftButton = nullptr;
    QPushButton *justifyCentreButton = nullptr;
    QPushButton *justifyRightButton = nullptr;
    KwColorButton *FontColor = nullptr;
    QCheckBox *autoequate = nullptr;
    QPushButton *Equation = nullptr;
    KwLineStyleCombo *penStyle = nullptr;
    KwLineWidthCombo *penWidth = nullptr;
    KwColorButton *penColor = nullptr;
    KwAnchorStyleCombo *anchorStyle = nullptr;
    KwLineStyleCombo *penStyle_2 = nullptr;
    KwLineWidthCombo *penWidth_2 = nullptr;
    KwColorButton *penColor_2 = nullptr;
    KwColorButton *ShadeColor = nullptr;
    QSlider *ShadeOpacity = nullptr;
    QGroupBox *groupBox = nullptr;
    QPushButton *degrees = nullptr;
    QToolButton *symbols = nullptr;
    QToolButton *greekLetters = nullptr;
    QToolButton *UCGreekLetters = nullptr;
    QToolButton *equationTools = nullptr;
    QToolButton *wizards = nullptr;
    QToolButton *equationNumbers = nullptr;
    QToolButton *grids = nullptr;
    QPushButton *options = nullptr;
    QCheckBox *moveWithPoint = nullptr;
    QComboBox *decimalPoints = nullptr;
    QPushButton *setAsDefaultButton = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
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
};
