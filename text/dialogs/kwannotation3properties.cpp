/*
 * Shows one annotation's text, pens, fill and equation settings in a form and writes the controls
 * back into it. The constructor builds the widgets, fills them from the annotation and then
 * connects the signals; updateWidgets and updateOptions are the two directions of the exchange.
 * Edits of the text end in notify, which emits the current content for a live view. OK stores the
 * controls in the annotation, and so does "Set As Default", which also saves them to the settings.
 * The annotation is not owned and has to outlive the dialog; it may be null, and then nothing is
 * stored in it.
 */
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
#include "foundation/widgets/kwnumberfield.h"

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

// Holds the font and colour that setAsDefault writes and updateWidgets reads. Pens, fill and
// decimal places go to the group "Annotation" instead.
const QString dialogFontGroup = QStringLiteral("Default Annotation Font");

QFrame *sunkenLine()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Puts three existing controls in one titled row; the box becomes their parent through its layout.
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
    : KwCheckedDialog(parent), m_annotation(annotation)
{
    // Registering the type by name lets needUpdate carry it through queued connections too.
    qRegisterMetaType<KwEquationMode>("KwEquationMode");
    buildForm();
    // The range and the zero width item have to be there before updateWidgets shows the
    // annotation's values, because a slider bounds its value to its range.
    m_ShadeOpacity->setRange(10, 255);
    m_penWidth_2->addZeroWidthItem();
    updateWidgets();
    // Anchor type 8 means there is no anchor, so its controls are disabled; updateOptions leaves
    // the anchor pen and type alone in the same case. Without an annotation they stay enabled.
    const bool anchored = !m_annotation || m_annotation->options().anchorType() != KwOptionsAnnotation::noAnchor;
    for (QWidget *w : std::initializer_list<QWidget *>{m_anchorStyle, m_penStyle, m_penWidth, m_penColor})
        w->setEnabled(anchored);

    // Layouts then use the full rectangle of these widgets and not the one the style reports,
    // which differs on macOS.
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_Bold, m_Italic, m_StrikeOut, m_Increase, m_Decrease, m_justifyLeftButton, m_justifyCentreButton,
             m_justifyRightButton, m_FontColor, m_autoequate, m_Equation})
        w->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &KwAnnotation3Properties::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &KwAnnotation3Properties::reject);
    connect(m_setAsDefaultButton, &QPushButton::clicked, this, &KwAnnotation3Properties::setAsDefault);
    // The object takes over the font row. It has to exist before the selection signal is
    // connected, since updateToolbar uses it without a test.
    m_format = new KwTextFormatting(formatWidgetsOf(*this), this);
    connect(m_format, &KwTextFormatting::changed, this, &KwAnnotation3Properties::notify);
    // Slots run in the order they were connected, so the Equation button is already enabled or
    // disabled when textChanged looks at the text. The clicked signal comes from the user alone;
    // setChecked in updateWidgets does not set this off.
    connect(m_autoequate, &QCheckBox::clicked, this, &KwAnnotation3Properties::autoequateClicked);
    connect(m_autoequate, &QCheckBox::clicked, this, &KwAnnotation3Properties::textChanged);
    connect(m_textEdit, &QTextEdit::selectionChanged, this, &KwAnnotation3Properties::updateToolbar);
    connect(m_textEdit, &QTextEdit::textChanged, this, &KwAnnotation3Properties::textChanged);
    m_textEdit->installEventFilter(this);

    // The helpers write matrices with the separator, so it is taken first.
    m_listSeparator = KwLocaleSeparators().listSeparator();
    buildHelperMenus();

    // An annotation without text, or no annotation at all, starts with the default font and
    // colour.
    if (m_annotation && !m_annotation->textHTML().isEmpty())
        showText(m_annotation->textHTML());
    else
        clearToDefaultFormat();
    m_autoequate->setChecked(m_annotation && m_annotation->equationMode() == EquationModeAuto);
}

KwAnnotation3Properties::~KwAnnotation3Properties()
{
    // QWidget's destructor closes the window, and the focus leaving a child commits what
    // it holds (a typed size), which edits the text: by then this is no longer a
    // KwAnnotation3Properties, so no child may reach its slots.
    const QList<QObject *> children = findChildren<QObject *>();
    // findChildren searches the whole tree, so the controls inside the group boxes are cut off as
    // well.
    for (QObject *child : children)
        disconnect(child, nullptr, this, nullptr);
}

// Creates the controls first and arranges them afterwards. They are made without a parent and get
// one when their layout is attached to a widget, so a control left out of the layouts would
// neither show in the dialog nor be deleted with it.
void KwAnnotation3Properties::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KwAnnotation3Properties"));
    setWindowTitle(tr("Annotation Properties"));
    resize(439, 419);

    m_textEdit = named(new KwSafeTextEdit, "textEdit");
    m_textEdit->setFrameShape(QFrame::NoFrame);
    m_textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_FontName = named(new QFontComboBox, "FontName");
    m_FontSize = named(new KwFontSizeCombo, "FontSize");
    m_FontSize->setEditable(true);
    // The check uses the same reader as setAsDefault, so a text that passes here can also be saved
    // as the default size. The number itself is not needed at this point.
    KwNumberField::mark(m_FontSize, tr("Font size"),
                        tr("It takes a size in points such as 12, or with its unit: 5mm."),
                        [](const QString &text) {
                            double points = 0;
                            return KwTextFormat::readSize(text, &points);
                        });
    m_Bold = dialogStyleButton("Bold", ":/KwFontCombo/fontBold.png", true);
    m_Bold->setToolTip(tr("Bold font"));
    m_Italic = dialogStyleButton("Italic", ":/KwFontCombo/fontItalic.png", true);
    m_Italic->setToolTip(tr("Italic font"));
    m_StrikeOut = dialogStyleButton("StrikeOut", ":/KwFontCombo/fontStrikeOut.png", true);
    m_Increase = dialogStyleButton("Increase", ":/KwFontCombo/fontIncrease.png", false);
    m_Decrease = dialogStyleButton("Decrease", ":/KwFontCombo/fontDecrease.png", false);
    m_justifyLeftButton = dialogStyleButton("justifyLeft", ":/KwFontCombo/justifyLeft.png", false);
    m_justifyCentreButton = dialogStyleButton("justifyCentre", ":/KwFontCombo/justifyCentre.png", false);
    m_justifyRightButton = dialogStyleButton("justifyRight", ":/KwFontCombo/justifyRight.png", false);
    m_FontColor = named(new KwColorButton, "FontColor");
    m_FontColor->setFixedSize(35, 23);
    m_FontColor->setToolTip(tr("Font color"));
    m_autoequate = named(new QCheckBox(tr("Auto")), "autoequate");
    m_autoequate->setLayoutDirection(Qt::RightToLeft);
    m_Equation = dialogStyleButton("Equation", ":/KwFontCombo/fontEquation.png", true);
    // Without focus of their own, these buttons leave the keyboard in the text while they are
    // clicked.
    for (QPushButton *b : {m_Bold, m_Italic, m_StrikeOut, m_Increase, m_Decrease, m_Equation})
        b->setFocusPolicy(Qt::NoFocus);

    m_penStyle = named(new KwLineStyleCombo, "penStyle");
    m_penStyle->setMinimumWidth(50);
    m_penWidth = named(new KwLineWidthCombo, "penWidth");
    KwAnnotationStyleWidgets::makeWidthEditable(m_penWidth);
    KwNumberField::markPoints(m_penWidth, tr("Line width"), 0.0, true, 25.0);
    m_penColor = named(new KwColorButton, "penColor");
    m_anchorStyle = named(new KwAnchorStyleCombo, "anchorStyle");
    m_penStyle_2 = named(new KwLineStyleCombo, "penStyle_2");
    m_penStyle_2->setMinimumWidth(50);
    m_penWidth_2 = named(new KwLineWidthCombo, "penWidth_2");
    KwAnnotationStyleWidgets::makeWidthEditable(m_penWidth_2);
    KwNumberField::markPoints(m_penWidth_2, tr("Line width"), 0.0, true, 25.0);
    m_penColor_2 = named(new KwColorButton, "penColor_2");
    m_ShadeColor = named(new KwColorButton, "ShadeColor");
    m_ShadeOpacity = named(new QSlider(Qt::Horizontal), "ShadeOpacity");
    m_moveWithPoint = named(new QCheckBox(tr("Move With Point")), "moveWithPoint");
    m_decimalPoints = named(new QComboBox, "decimalPoints");
    m_decimalPoints->setMaximumWidth(50);
    // Item n reads n, so the index is the number of places; updateWidgets selects by it and
    // updateOptions stores it. The last item has to match maxDecimalPoint: were that 12, an
    // annotation with 12 places would select nothing here.
    for (int places = 0; places <= 10; ++places)
        m_decimalPoints->addItem(QString::number(places));
    m_setAsDefaultButton = named(new QPushButton(tr("Set As Default")), "setAsDefault");
    m_buttonBox = named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel),
                      "buttonBox");
    m_buttonBox->setOrientation(Qt::Vertical);

    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    auto *textBox = named(new QGroupBox, "groupBox_7");
    textBox->setMaximumHeight(190);
    auto *textLayout = new QVBoxLayout(textBox);
    textLayout->setContentsMargins(4, 4, 4, 4);
    textLayout->addWidget(m_textEdit);
    left->addWidget(textBox);

    auto *fontBox = named(new QGroupBox(tr("Font")), "groupBox_8");
    auto *fontLayout = new QVBoxLayout(fontBox);
    fontLayout->setContentsMargins(2, 2, 2, 2);
    auto *fontRow = new QHBoxLayout;
    fontRow->addWidget(m_FontName);
    fontRow->addWidget(m_FontSize);
    auto *styleRow = new QHBoxLayout;
    styleRow->setSpacing(1);
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_Bold, m_Italic, m_StrikeOut, m_Increase, m_Decrease, m_justifyLeftButton, m_justifyCentreButton,
             m_justifyRightButton, m_FontColor, m_autoequate, m_Equation})
        styleRow->addWidget(w);
    fontLayout->addLayout(fontRow);
    fontLayout->addLayout(styleRow);
    left->addWidget(fontBox);
    left->addWidget(sunkenLine());

    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    grid->addWidget(penBox("groupBox_9", tr("Anchor Line"), m_penStyle, m_penWidth, m_penColor), 0, 0);
    auto *styleBox = named(new QGroupBox(tr("Anchor Style")), "groupBox_10");
    auto *styleLayout = new QHBoxLayout(styleBox);
    styleLayout->setContentsMargins(4, 4, 4, 4);
    styleLayout->addWidget(m_anchorStyle);
    grid->addWidget(styleBox, 0, 1);
    grid->addWidget(penBox("groupBox_11", tr("Rectangle Line"), m_penStyle_2, m_penWidth_2, m_penColor_2), 1, 0);
    auto *backgroundBox = named(new QGroupBox(tr("Background")), "groupBox_12");
    auto *backgroundLayout = new QHBoxLayout(backgroundBox);
    backgroundLayout->setContentsMargins(4, 4, 4, 4);
    backgroundLayout->addWidget(m_ShadeColor);
    auto *opacityColumn = new QVBoxLayout;
    auto *opacityLabel = new QLabel(tr("Opacity"));
    opacityLabel->setAlignment(Qt::AlignCenter);
    opacityColumn->addWidget(opacityLabel);
    opacityColumn->addWidget(m_ShadeOpacity);
    backgroundLayout->addLayout(opacityColumn);
    grid->addWidget(backgroundBox, 1, 1);
    left->addLayout(grid);
    left->addWidget(sunkenLine());

    m_groupBox = named(new QGroupBox(tr("Equation Helpers")), "groupBox");
    auto *helperRow = new QHBoxLayout(m_groupBox);
    helperRow->setSpacing(6);
    auto toolButton = [](const char *name) {
        auto *button = named(new QToolButton, name);
        button->setText(QStringLiteral("..."));
        button->setIconSize(QSize(24, 24));
        return button;
    };
    m_degrees = named(new QPushButton, "degrees");
    m_degrees->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_degrees->setMinimumWidth(26);
    m_degrees->setIconSize(QSize(24, 24));
    m_symbols = toolButton("symbols");
    m_greekLetters = toolButton("greekLetters");
    m_UCGreekLetters = toolButton("UCGreekLetters");
    m_equationTools = toolButton("equationTools");
    m_wizards = toolButton("wizards");
    m_equationNumbers = toolButton("equationNumbers");
    m_grids = toolButton("grids");
    m_options = named(new QPushButton, "options");
    m_options->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_options->setMinimumWidth(26);
    m_options->setIconSize(QSize(24, 24));
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_degrees, m_symbols, m_greekLetters, m_UCGreekLetters, m_equationTools, m_wizards,
             m_equationNumbers, m_grids, m_options}) {
        w->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        helperRow->addWidget(w);
    }
    helperRow->addStretch();
    left->addWidget(m_groupBox);

    auto *lastRow = new QHBoxLayout;
    lastRow->addWidget(m_moveWithPoint);
    lastRow->addStretch();
    lastRow->addWidget(new QLabel(tr("Decimal Places")));
    lastRow->addWidget(m_decimalPoints);
    left->addLayout(lastRow);

    auto *right = new QVBoxLayout;
    right->addStretch();
    right->addWidget(m_setAsDefaultButton);
    right->addStretch();
    right->addWidget(m_buttonBox);

    // This layout belongs to the dialog, so adding the columns to it hands the dialog all the
    // boxes and controls gathered in them.
    auto *main = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    main->addLayout(columns);
}

// Replaces the default font and colour just where the group has the key; a group with neither
// leaves what updateWidgets read. The controls do not change: the new values serve the next time
// the text is cleared or emptied, until updateWidgets reads its own group again.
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

// Fills the form from the settings and the annotation. The font row shows the default font, not
// that of the text, and is filled even when there is no annotation.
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
    m_FontName->setCurrentFont(m_defaultFont);
    m_FontSize->setEditText(numberToText(m_defaultFont.pointSize(), -1));
    m_Bold->setChecked(m_defaultFont.bold());
    m_Italic->setChecked(m_defaultFont.italic());
    m_FontColor->setColor(m_defaultColor);
    // This ends the state begun above and has to come before the early return, or a dialog without
    // an annotation would stay in it.
    if (m_format)
        m_format->setShowing(false);
    if (!m_annotation)
        return;
    const KwOptionsAnnotation &o = m_annotation->options();
    showText(m_annotation->textHTML());
    KwAnnotationStyleWidgets::showPen(o.anchorPen(), m_penStyle, m_penWidth, m_penColor);
    // A stored value beyond the list shows its nearest item: 12 shows as 10, and updateOptions
    // then stores 10.
    m_decimalPoints->setCurrentIndex(std::clamp(o.decimalPoint(), 0, KwOptionsAnnotation::maxDecimalPoint));
    KwAnnotationStyleWidgets::showPen(o.rectPen(), m_penStyle_2, m_penWidth_2, m_penColor_2);
    KwAnnotationStyleWidgets::showBrush(o.rectBrush(), m_ShadeColor, m_ShadeOpacity);
    m_autoequate->setChecked(m_annotation->equationMode() == EquationModeAuto);
    m_moveWithPoint->setChecked(o.moveWithPoint());
    KwAnnotationStyleWidgets::selectByData(m_anchorStyle, o.anchorType());
}

// Writes the controls into the annotation. The options are changed on a copy, so those without a
// control here, such as the equation options, pass through as they were.
void KwAnnotation3Properties::updateOptions()
{
    if (!m_annotation)
        return;
    KwAnnotation &a = *m_annotation;
    a.setMoveWithPoint(m_moveWithPoint->isChecked());
    // For a refused text the editor holds the message about it; storing that would overwrite the
    // annotation's real text.
    if (!m_textRefused)
        a.setTextHTML(m_textEdit->toHtml());
    // Taken after setMoveWithPoint, so that setOptions below does not bring back an older flag.
    KwOptionsAnnotation o = a.options();
    if (m_decimalPoints->currentIndex() >= 0)
        o.setDecimalPoint(m_decimalPoints->currentIndex());
    if (o.anchorType() != KwOptionsAnnotation::noAnchor) {
        o.setAnchorPen(KwAnnotationStyleWidgets::shownPen(o.anchorPen(), m_penStyle, m_penWidth, m_penColor));
        // With no item selected there is no data, and the present anchor style stays.
        const QVariant style = m_anchorStyle->currentData();
        if (style.isValid())
            o.setAnchorType(style.toInt());
    }
    o.setRectPen(KwAnnotationStyleWidgets::shownPen(o.rectPen(), m_penStyle_2, m_penWidth_2, m_penColor_2));
    o.setRectBrush(KwAnnotationStyleWidgets::shownBrush(m_ShadeColor, m_ShadeOpacity));
    a.setOptions(o);
    // Just Auto or Text is stored; the third mode appears in the signal that notify sends.
    a.setEquationMode(m_autoequate->isChecked() ? EquationModeAuto : EquationModeText);
}

// Stores before it shows, as the other order would overwrite unsaved edits with the annotation's
// old values. The base call then asks for a repaint.
void KwAnnotation3Properties::update()
{
    updateOptions();
    updateWidgets();
    QDialog::update();
}

void KwAnnotation3Properties::accept()
{
    // While a marked number field cannot be read, the dialog stays open and the annotation is not
    // touched.
    if (!numberFieldsRead())
        return;
    updateOptions();
    QDialog::accept();
}

// Works at once, without waiting for OK. A later Cancel does not take the saved defaults back, and
// the flag set here still tells the caller of them.
void KwAnnotation3Properties::setAsDefault()
{
    updateOptions();
    if (m_annotation)
        m_annotation->options().saveDefaults(QStringLiteral("Annotation"));
    m_defaultFont.setFamily(m_FontName->currentFont().family());
    double points = 0;
    // A size that cannot be read leaves the earlier default size in place, while family and colour
    // are still taken over.
    if (KwTextFormat::readSize(m_FontSize->currentText(), &points))
        m_defaultFont.setPointSizeF(points);
    m_defaultColor = m_FontColor->color();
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
    KwTextFormat::clearToDefault(m_textEdit, m_defaultFont, m_defaultColor);
}

// Shows the text, or in its place the reason why it cannot be shown, as plain text in a locked
// editor. A later text without a problem unlocks it again.
void KwAnnotation3Properties::showText(const QString &html)
{
    const QString problem = KwRichTextDocument::htmlProblem(html);
    // Set before the editor is filled: filling it emits textChanged, and notify relies on this
    // flag to keep the message from going out as the annotation's text.
    m_textRefused = !problem.isEmpty();
    m_textEdit->setReadOnly(m_textRefused);
    if (m_textRefused)
        m_textEdit->setPlainText(problem);
    else
        m_textEdit->setHtml(html);
}

void KwAnnotation3Properties::notify()
{
    if (m_textRefused)
        return;
    // Auto wins over the Equation button, so with both checked the signal says EquationModeAuto.
    KwEquationMode mode = EquationModeText;
    if (m_autoequate->isChecked())
        mode = EquationModeAuto;
    else if (m_Equation->isChecked())
        mode = EquationModeEquation;
    emit needUpdate(m_textEdit->toHtml(), m_textEdit->toPlainText(), mode, true);
}

// Follows the selection: the font row takes on the format at the cursor, and the Equation button
// stays disabled as long as Auto is on.
void KwAnnotation3Properties::updateToolbar()
{
    m_format->showCurrentFormat(true);
    m_Equation->setEnabled(!m_autoequate->isChecked());
}

void KwAnnotation3Properties::autoequateClicked(bool checked)
{
    m_Equation->setEnabled(!checked);
    emit fontAutoequate(checked);
    notify();
}

// The helper sees each event of the editor before the editor does and can adapt a line break. The
// event is not consumed here, so the editor still handles it.
bool KwAnnotation3Properties::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_textEdit)
        KwTextFormat::takeLineBreakAsNewLine(event);
    return QDialog::eventFilter(watched, event);
}

// Deleting the last character also loses the formatting, so an emptied text is given a format
// again before the change is announced.
void KwAnnotation3Properties::textChanged()
{
    // Setting the format can emit textChanged again. The flag makes that nested call skip this
    // block, which would otherwise call itself without end while the text is empty.
    if (!m_inTextChanged && m_textEdit->toPlainText().isEmpty()) {
        m_inTextChanged = true;
        if (!m_autoequate->isChecked() && m_Equation->isChecked()) {
            // New typing stays equation text.
            m_textEdit->selectAll();
            // Underlining marks equation text here. It goes into the current format, so the next
            // character typed gets it although nothing is left to select.
            QTextCharFormat format;
            format.setFontUnderline(true);
            m_textEdit->mergeCurrentCharFormat(format);
        } else {
            KwTextFormat::refillEmptied(m_textEdit, m_defaultFont, m_defaultColor);
        }
        m_inTextChanged = false;
    }
    notify();
}

void KwAnnotation3Properties::editOptions()
{
    // On a copy, taken back on OK; the changed options lay the text out again.
    if (m_annotation) {
        KwEOptions options = m_annotation->equationOptions();
        if (KwEquationPreferencesTree::edit(options))
            m_annotation->setEquationOptions(options);
    }
    // Sent in every case: after a Cancel, or without an annotation, it repeats the text as it
    // stands.
    notify();
}
