#include "text/editor/kwtextform.h"
#include "text/dialogs/kwannotation3properties.h"

#include "text/annotation/kwannotation.h"
#include "text/editor/kwmathhelpermenus.h"
#include "text/editor/kwtextformat.h"
#include "text/editor/kwtextformatting.h"
#include "text/toolbar/kwanchorstylecombo.h"
#include "text/toolbar/kwannotationstylewidgets.h"

#include "equation/dialogs/kwequationpreferencestree.h"
#include "equation/richtext/kwrichtextdocument.h"
#include "equation/richtext/kwtextresources.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/util/kwdrawutil.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"

#include <QtCore/QSettings>
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

using KwTextForm::named;

QPushButton *dialogStyleButton(const char *name, const char *icon, bool checkable)
{
    return KwTextForm::styleButton(name, icon, checkable, QSize(20, 20));
}

const QString dialogFontGroup = QStringLiteral("Default Annotation Font");

QFrame *sunkenLine()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QGroupBox *penBox(const char *name, const QString &title, KwLineStyleCombo *style,
                  KwLineWidthCombo *width, KwColorButton *colour)
{
    auto *box = named(new QGroupBox(title), name);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(style);
    layout->addWidget(width);
    layout->addWidget(colour);
    return box;
}

} // namespace

KwAnnotation3Properties::KwAnnotation3Properties(KwAnnotation *annotation, QWidget *parent)
    : QDialog(parent), m_annotation(annotation)
{
    qRegisterMetaType<KwEquationMode>("KwEquationMode");
    buildForm();
    ShadeOpacity->setRange(10, 255);
    penWidth_2->addZeroWidthItem();
    updateWidgets();
    const bool anchored = !m_annotation || m_annotation->options().AnchorType != KwOptionsAnnotation::noAnchor;
    for (QWidget *w : std::initializer_list<QWidget *>{anchorStyle, penStyle, penWidth, penColor})
        w->setEnabled(anchored);

    for (QWidget *w : std::initializer_list<QWidget *>{
             Bold, Italic, StrikeOut, Increase, Decrease, justifyLeftButton, justifyCentreButton,
             justifyRightButton, FontColor, autoequate, Equation})
        w->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &KwAnnotation3Properties::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &KwAnnotation3Properties::reject);
    connect(setAsDefaultButton, &QPushButton::clicked, this, &KwAnnotation3Properties::setAsDefault);
    m_format = new KwTextFormatting(formatWidgetsOf(*this), this);
    connect(m_format, &KwTextFormatting::changed, this, &KwAnnotation3Properties::notify);
    connect(autoequate, &QCheckBox::clicked, this, &KwAnnotation3Properties::autoequateClicked);
    connect(autoequate, &QCheckBox::clicked, this, &KwAnnotation3Properties::textChanged);
    connect(textEdit, &QTextEdit::selectionChanged, this, &KwAnnotation3Properties::updateToolbar);
    connect(textEdit, &QTextEdit::textChanged, this, &KwAnnotation3Properties::textChanged);
    textEdit->installEventFilter(this);

    // The helpers write matrices with the separator, so it is taken first.
    listSeparator = KwLocaleSeparators().listSeparator();
    buildHelperMenus();

    if (m_annotation && !m_annotation->textHTML().isEmpty())
        showText(m_annotation->textHTML());
    else
        clearToDefaultFormat();
    autoequate->setChecked(m_annotation && m_annotation->equationMode() == EquationModeAuto);
}

KwAnnotation3Properties::~KwAnnotation3Properties()
{
    // QWidget's destructor closes the window, and the focus leaving a child commits what
    // it holds (a typed size), which edits the text: by then this is no longer a
    // KwAnnotation3Properties, so no child may reach its slots.
    const QList<QObject *> children = findChildren<QObject *>();
    for (QObject *child : children)
        disconnect(child, nullptr, this, nullptr);
}

void KwAnnotation3Properties::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KwAnnotation3Properties"));
    setWindowTitle(tr("Annotation Properties"));
    resize(439, 419);

    textEdit = named(new KwSafeTextEdit, "textEdit");
    textEdit->setFrameShape(QFrame::NoFrame);
    textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FontName = named(new QFontComboBox, "FontName");
    FontSize = named(new KwFontSizeCombo, "FontSize");
    FontSize->setEditable(true);
    Bold = dialogStyleButton("Bold", ":/KwFontCombo/fontBold.png", true);
    Bold->setToolTip(tr("Bold font"));
    Italic = dialogStyleButton("Italic", ":/KwFontCombo/fontItalic.png", true);
    Italic->setToolTip(tr("Italic font"));
    StrikeOut = dialogStyleButton("StrikeOut", ":/KwFontCombo/fontStrikeOut.png", true);
    Increase = dialogStyleButton("Increase", ":/KwFontCombo/fontIncrease.png", false);
    Decrease = dialogStyleButton("Decrease", ":/KwFontCombo/fontDecrease.png", false);
    justifyLeftButton = dialogStyleButton("justifyLeft", ":/KwFontCombo/justifyLeft.png", false);
    justifyCentreButton = dialogStyleButton("justifyCentre", ":/KwFontCombo/justifyCentre.png", false);
    justifyRightButton = dialogStyleButton("justifyRight", ":/KwFontCombo/justifyRight.png", false);
    FontColor = named(new KwColorButton, "FontColor");
    FontColor->setFixedSize(35, 23);
    FontColor->setToolTip(tr("Font color"));
    autoequate = named(new QCheckBox(tr("Auto")), "autoequate");
    autoequate->setLayoutDirection(Qt::RightToLeft);
    Equation = dialogStyleButton("Equation", ":/KwFontCombo/fontEquation.png", true);
    for (QPushButton *b : {Bold, Italic, StrikeOut, Increase, Decrease, Equation})
        b->setFocusPolicy(Qt::NoFocus);

    penStyle = named(new KwLineStyleCombo, "penStyle");
    penStyle->setMinimumWidth(50);
    penWidth = named(new KwLineWidthCombo, "penWidth");
    KwAnnotationStyleWidgets::makeWidthEditable(penWidth);
    penColor = named(new KwColorButton, "penColor");
    anchorStyle = named(new KwAnchorStyleCombo, "anchorStyle");
    penStyle_2 = named(new KwLineStyleCombo, "penStyle_2");
    penStyle_2->setMinimumWidth(50);
    penWidth_2 = named(new KwLineWidthCombo, "penWidth_2");
    KwAnnotationStyleWidgets::makeWidthEditable(penWidth_2);
    penColor_2 = named(new KwColorButton, "penColor_2");
    ShadeColor = named(new KwColorButton, "ShadeColor");
    ShadeOpacity = named(new QSlider(Qt::Horizontal), "ShadeOpacity");
    moveWithPoint = named(new QCheckBox(tr("Move With Point")), "moveWithPoint");
    decimalPoints = named(new QComboBox, "decimalPoints");
    decimalPoints->setMaximumWidth(50);
    for (int places = 0; places <= 10; ++places)
        decimalPoints->addItem(QString::number(places));
    setAsDefaultButton = named(new QPushButton(tr("Set As Default")), "setAsDefault");
    buttonBox = named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel),
                      "buttonBox");
    buttonBox->setOrientation(Qt::Vertical);

    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    auto *textBox = named(new QGroupBox, "groupBox_7");
    textBox->setMaximumHeight(190);
    auto *textLayout = new QVBoxLayout(textBox);
    textLayout->setContentsMargins(4, 4, 4, 4);
    textLayout->addWidget(textEdit);
    left->addWidget(textBox);

    auto *fontBox = named(new QGroupBox(tr("Font")), "groupBox_8");
    auto *fontLayout = new QVBoxLayout(fontBox);
    fontLayout->setContentsMargins(2, 2, 2, 2);
    auto *fontRow = new QHBoxLayout;
    fontRow->addWidget(FontName);
    fontRow->addWidget(FontSize);
    auto *styleRow = new QHBoxLayout;
    styleRow->setSpacing(1);
    for (QWidget *w : std::initializer_list<QWidget *>{
             Bold, Italic, StrikeOut, Increase, Decrease, justifyLeftButton, justifyCentreButton,
             justifyRightButton, FontColor, autoequate, Equation})
        styleRow->addWidget(w);
    fontLayout->addLayout(fontRow);
    fontLayout->addLayout(styleRow);
    left->addWidget(fontBox);
    left->addWidget(sunkenLine());

    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    grid->addWidget(penBox("groupBox_9", tr("Anchor Line"), penStyle, penWidth, penColor), 0, 0);
    auto *styleBox = named(new QGroupBox(tr("Anchor Style")), "groupBox_10");
    auto *styleLayout = new QHBoxLayout(styleBox);
    styleLayout->setContentsMargins(4, 4, 4, 4);
    styleLayout->addWidget(anchorStyle);
    grid->addWidget(styleBox, 0, 1);
    grid->addWidget(penBox("groupBox_11", tr("Rectangle Line"), penStyle_2, penWidth_2, penColor_2), 1, 0);
    auto *backgroundBox = named(new QGroupBox(tr("Background")), "groupBox_12");
    auto *backgroundLayout = new QHBoxLayout(backgroundBox);
    backgroundLayout->setContentsMargins(4, 4, 4, 4);
    backgroundLayout->addWidget(ShadeColor);
    auto *opacityColumn = new QVBoxLayout;
    auto *opacityLabel = new QLabel(tr("Opacity"));
    opacityLabel->setAlignment(Qt::AlignCenter);
    opacityColumn->addWidget(opacityLabel);
    opacityColumn->addWidget(ShadeOpacity);
    backgroundLayout->addLayout(opacityColumn);
    grid->addWidget(backgroundBox, 1, 1);
    left->addLayout(grid);
    left->addWidget(sunkenLine());

    groupBox = named(new QGroupBox(tr("Equation Helpers")), "groupBox");
    auto *helperRow = new QHBoxLayout(groupBox);
    helperRow->setSpacing(6);
    auto toolButton = [](const char *name) {
        auto *button = named(new QToolButton, name);
        button->setText(QStringLiteral("..."));
        button->setIconSize(QSize(24, 24));
        return button;
    };
    degrees = named(new QPushButton, "degrees");
    degrees->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    degrees->setMinimumWidth(26);
    degrees->setIconSize(QSize(24, 24));
    symbols = toolButton("symbols");
    greekLetters = toolButton("greekLetters");
    UCGreekLetters = toolButton("UCGreekLetters");
    equationTools = toolButton("equationTools");
    wizards = toolButton("wizards");
    equationNumbers = toolButton("equationNumbers");
    grids = toolButton("grids");
    options = named(new QPushButton, "options");
    options->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    options->setMinimumWidth(26);
    options->setIconSize(QSize(24, 24));
    for (QWidget *w : std::initializer_list<QWidget *>{
             degrees, symbols, greekLetters, UCGreekLetters, equationTools, wizards,
             equationNumbers, grids, options}) {
        w->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        helperRow->addWidget(w);
    }
    helperRow->addStretch();
    left->addWidget(groupBox);

    auto *lastRow = new QHBoxLayout;
    lastRow->addWidget(moveWithPoint);
    lastRow->addStretch();
    lastRow->addWidget(new QLabel(tr("Decimal Places")));
    lastRow->addWidget(decimalPoints);
    left->addLayout(lastRow);

    auto *right = new QVBoxLayout;
    right->addStretch();
    right->addWidget(setAsDefaultButton);
    right->addStretch();
    right->addWidget(buttonBox);

    auto *main = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    main->addLayout(columns);
}

void KwAnnotation3Properties::loadDefaults(const QString &group)
{
    QSettings settings;
    settings.beginGroup(group);
    if (settings.contains(QStringLiteral("Font")))
        m_defaultFont = settings.value(QStringLiteral("Font")).value<QFont>();
    if (settings.contains(QStringLiteral("FontColor")))
        m_defaultColor = settings.value(QStringLiteral("FontColor")).value<QColor>();
    settings.endGroup();
}

void KwAnnotation3Properties::updateWidgets()
{
    // Also run by the constructor, before the formatting row is wired.
    if (m_format)
        m_format->setShowing(true);
    QSettings settings;
    settings.beginGroup(dialogFontGroup);
    m_defaultFont = settings.value(QStringLiteral("Font"), ::defaultTextFont()).value<QFont>();
    m_defaultColor = settings.value(QStringLiteral("FontColor"), QColor(Qt::black)).value<QColor>();
    settings.endGroup();
    FontName->setCurrentFont(m_defaultFont);
    FontSize->setEditText(numberToText(m_defaultFont.pointSize(), -1));
    Bold->setChecked(m_defaultFont.bold());
    Italic->setChecked(m_defaultFont.italic());
    FontColor->setColor(m_defaultColor);
    if (m_format)
        m_format->setShowing(false);
    if (!m_annotation)
        return;
    const KwOptionsAnnotation &o = m_annotation->options();
    showText(m_annotation->textHTML());
    KwAnnotationStyleWidgets::showPen(o.AnchorPen, penStyle, penWidth, penColor);
    decimalPoints->setCurrentIndex(std::clamp(o.decimalPoint, 0, KwOptionsAnnotation::maxDecimalPoint));
    KwAnnotationStyleWidgets::showPen(o.RectPen, penStyle_2, penWidth_2, penColor_2);
    KwAnnotationStyleWidgets::showBrush(o.RectBrush, ShadeColor, ShadeOpacity);
    autoequate->setChecked(m_annotation->equationMode() == EquationModeAuto);
    moveWithPoint->setChecked(o.MoveWithPoint);
    KwAnnotationStyleWidgets::selectByData(anchorStyle, o.AnchorType);
}

void KwAnnotation3Properties::updateOptions()
{
    if (!m_annotation)
        return;
    KwAnnotation &a = *m_annotation;
    a.setMoveWithPoint(moveWithPoint->isChecked());
    if (!m_textRefused)
        a.setTextHTML(textEdit->toHtml());
    KwOptionsAnnotation o = a.options();
    if (decimalPoints->currentIndex() >= 0)
        o.decimalPoint = decimalPoints->currentIndex();
    if (o.AnchorType != KwOptionsAnnotation::noAnchor) {
        o.AnchorPen = KwAnnotationStyleWidgets::shownPen(o.AnchorPen, penStyle, penWidth, penColor);
        const QVariant style = anchorStyle->currentData();
        if (style.isValid())
            o.AnchorType = style.toInt();
    }
    o.RectPen = KwAnnotationStyleWidgets::shownPen(o.RectPen, penStyle_2, penWidth_2, penColor_2);
    o.RectBrush = KwAnnotationStyleWidgets::shownBrush(ShadeColor, ShadeOpacity);
    a.setOptions(o);
    a.setEquationMode(autoequate->isChecked() ? EquationModeAuto : EquationModeText);
}

void KwAnnotation3Properties::update()
{
    updateOptions();
    updateWidgets();
    QDialog::update();
}

void KwAnnotation3Properties::accept()
{
    updateOptions();
    QDialog::accept();
}

void KwAnnotation3Properties::setAsDefault()
{
    updateOptions();
    if (m_annotation)
        m_annotation->options().saveDefaults(QStringLiteral("Annotation"));
    m_defaultFont.setFamily(FontName->currentFont().family());
    double points = 0;
    if (KwTextFormat::readSize(FontSize->currentText(), &points))
        m_defaultFont.setPointSizeF(points);
    m_defaultColor = FontColor->color();
    QSettings settings;
    settings.beginGroup(dialogFontGroup);
    settings.setValue(QStringLiteral("Font"), m_defaultFont);
    settings.setValue(QStringLiteral("FontColor"), m_defaultColor);
    settings.endGroup();
    settings.sync();
    m_defaultsSaved = true;
    KwDialogs::instance()->beep();
}

void KwAnnotation3Properties::clearToDefaultFormat()
{
    KwTextFormat::clearToDefault(textEdit, m_defaultFont, m_defaultColor);
}

void KwAnnotation3Properties::showText(const QString &html)
{
    const QString problem = KwRichTextDocument::htmlProblem(html);
    m_textRefused = !problem.isEmpty();
    textEdit->setReadOnly(m_textRefused);
    if (m_textRefused)
        textEdit->setPlainText(problem);
    else
        textEdit->setHtml(html);
}

void KwAnnotation3Properties::notify()
{
    if (m_textRefused)
        return;
    KwEquationMode mode = EquationModeText;
    if (autoequate->isChecked())
        mode = EquationModeAuto;
    else if (Equation->isChecked())
        mode = EquationModeEquation;
    emit needUpdate(textEdit->toHtml(), textEdit->toPlainText(), mode, true);
}

void KwAnnotation3Properties::updateToolbar()
{
    m_format->showCurrentFormat(true);
    Equation->setEnabled(!autoequate->isChecked());
}

void KwAnnotation3Properties::autoequateClicked(bool checked)
{
    Equation->setEnabled(!checked);
    emit fontAutoequate(checked);
    notify();
}

bool KwAnnotation3Properties::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == textEdit)
        KwTextFormat::takeLineBreakAsNewLine(event);
    return QDialog::eventFilter(watched, event);
}

void KwAnnotation3Properties::textChanged()
{
    if (!m_inTextChanged && textEdit->toPlainText().isEmpty()) {
        m_inTextChanged = true;
        if (!autoequate->isChecked() && Equation->isChecked()) {
            // New typing stays equation text.
            textEdit->selectAll();
            QTextCharFormat format;
            format.setFontUnderline(true);
            textEdit->mergeCurrentCharFormat(format);
        } else {
            KwTextFormat::refillEmptied(textEdit, m_defaultFont, m_defaultColor);
        }
        m_inTextChanged = false;
    }
    notify();
}

void KwAnnotation3Properties::editOptions()
{
    // On a copy, taken back on OK; the changed options lay the text out again.
    if (m_annotation)
        KwEquationPreferencesTree::edit(m_annotation->equationOptions());
    notify();
}
