#include "text/editor/kwtextform.h"
#include "text/editor/kwtexteditor.h"

#include "text/editor/kwmathhelpermenus.h"
#include "text/editor/kwtextformat.h"
#include "text/editor/kwtextformatting.h"

#include "equation/dialogs/kwequationpreferencestree.h"
#include "equation/options/kweoptions.h"
#include "equation/richtext/kwrichtextdocument.h"
#include "equation/richtext/kwtextresources.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/util/kwdrawutil.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"

#include <QtCore/QSettings>
#include <QtGui/QKeySequence>
#include <QtGui/QTextCursor>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

using KwTextForm::named;

QPushButton *textStyleButton(const char *name, const char *icon, bool checkable)
{
    return KwTextForm::styleButton(name, icon, checkable, scaledSize(20, 20));
}

} // namespace

KwTextEditor::KwTextEditor(QWidget *parent) : QWidget(parent)
{
    // needUpdate carries the mode by this name, also to queued receivers.
    qRegisterMetaType<KwEquationMode>("KwEquationMode");
    buildForm();

    m_format = new KwTextFormatting(formatWidgetsOf(*this), this);
    connect(m_format, &KwTextFormatting::changed, this, &KwTextEditor::notify);
    connect(autoequate, &QCheckBox::clicked, this, &KwTextEditor::autoequateClicked);
    connect(autoequate, &QCheckBox::clicked, this, &KwTextEditor::textChanged);
    connect(textEdit, &QTextEdit::selectionChanged, this, &KwTextEditor::updateToolbar);
    connect(textEdit, &QTextEdit::textChanged, this, &KwTextEditor::textChanged);
    textEdit->installEventFilter(this);

    // The helper row.
    listSeparator = KwLocaleSeparators().listSeparator();
    m_helpers = new KwMathHelperMenus(this, textEdit, listSeparator, "KwTextEditor",
                                      KwMathHelperMenus::Host::Panel);
    degrees->setIcon(KwFileIcon::fromFile(QStringLiteral(":/ToolButtons/toolsDegree.png")));
    degrees->setToolTip(tr("Degrees Symbol"));
    connect(degrees, &QPushButton::clicked, m_helpers, &KwMathHelperMenus::degreeSign);
    options->setIcon(KwFileIcon::fromFile(QStringLiteral(":/ToolButtons/optionsEquation.png")));
    options->setToolTip(tr("Edit Equation Options"));
    columnVector->setIcon(KwFileIcon::fromFile(QStringLiteral(":/ToolButtons/detectColumnVectors.png")));
    connect(options, &QPushButton::clicked, this, &KwTextEditor::editOptions);
    connect(columnVector, &QPushButton::clicked, this, &KwTextEditor::detectColumnVectors);
    m_helpers->build(helperButtonsOf(*this));
    resetAction = new QAction(QStringLiteral("Reset to Default Font"), this);
    resetAction->setShortcut(QKeySequence(tr("Ctrl+D")));
    resetAction->setShortcutContext(Qt::WidgetShortcut);
    connect(resetAction, &QAction::triggered, this, &KwTextEditor::resetToDefault);
    textEdit->addAction(resetAction);

    connect(setAsDefaultButton, &QPushButton::clicked, this, &KwTextEditor::setAsDefault);
    m_defaultFont = defaultTextFont();
}

KwTextEditor::~KwTextEditor()
{
    // QWidget's destructor closes the window, and the focus leaving a child commits what
    // it holds (a typed size), which edits the text: by then this is no longer a
    // KwTextEditor, so no child may reach its slots.
    const QList<QObject *> children = findChildren<QObject *>();
    for (QObject *child : children)
        disconnect(child, nullptr, this, nullptr);
}

void KwTextEditor::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KwTextMiniToolbar"));
    resize(789, 100);
    setMinimumSize(500, 100);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);

    textEdit = named(new KwSafeTextEdit, "textEdit");
    textEdit->setMinimumHeight(scaledSize(95, 95).height());
    FontName = named(new QFontComboBox, "FontName");
    FontName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FontName->setToolTip(tr("Font name"));
    setAsDefaultButton = named(new QPushButton(tr("Set As Default")), "setAsDefault");

    Bold = textStyleButton("Bold", ":/KwFontCombo/fontBold.png", true);
    Bold->setToolTip(tr("Bold font"));
    Bold->setFont(QFont(QStringLiteral("Times New Roman"), 10, QFont::Bold));
    Italic = textStyleButton("Italic", ":/KwFontCombo/fontItalic.png", true);
    Italic->setToolTip(tr("Italic font"));
    QFont italic(QStringLiteral("Times New Roman"), 10);
    italic.setItalic(true);
    Italic->setFont(italic);
    StrikeOut = textStyleButton("StrikeOut", ":/KwFontCombo/fontStrikeOut.png", true);
    Increase = textStyleButton("Increase", ":/KwFontCombo/fontIncrease.png", false);
    Decrease = textStyleButton("Decrease", ":/KwFontCombo/fontDecrease.png", false);
    justifyLeftButton = textStyleButton("justifyLeft", ":/KwFontCombo/justifyLeft.png", false);
    justifyCentreButton = textStyleButton("justifyCentre", ":/KwFontCombo/justifyCentre.png", false);
    justifyRightButton = textStyleButton("justifyRight", ":/KwFontCombo/justifyRight.png", false);
    FontSize = named(new KwFontSizeCombo, "FontSize");
    FontSize->setEditable(true);
    FontSize->setFixedWidth(scaledSize(85, 20).width());
    FontSize->setToolTip(tr("Font size"));
    FontColor = named(new KwColorButton, "FontColor");
    FontColor->setFixedSize(scaledSize(35, 23));
    FontColor->setToolTip(tr("Font color"));
    autoequate = named(new QCheckBox(tr("Auto")), "autoequate");
    autoequate->setLayoutDirection(Qt::RightToLeft);
    autoequate->setIconSize(scaledSize(16, 16));
    Equation = textStyleButton("Equation", ":/KwFontCombo/fontEquation.png", true);
    for (QPushButton *b : {Bold, Italic, StrikeOut, Increase, Decrease, Equation})
        b->setFocusPolicy(Qt::NoFocus);

    auto toolButton = [](const char *name) {
        auto *button = named(new QToolButton, name);
        button->setText(QStringLiteral("..."));
        button->setFixedSize(scaledSize(30, 26));
        button->setIconSize(scaledSize(24, 24));
        return button;
    };
    auto pushButton = [](const char *name) {
        auto *button = named(new QPushButton, name);
        button->setFixedSize(scaledSize(30, 26));
        button->setIconSize(scaledSize(24, 24));
        return button;
    };
    degrees = pushButton("degrees");
    symbols = toolButton("symbols");
    greekLetters = toolButton("greekLetters");
    UCGreekLetters = toolButton("UCGreekLetters");
    equationTools = toolButton("equationTools");
    wizards = toolButton("wizards");
    equationNumbers = toolButton("equationNumbers");
    grids = toolButton("grids");
    columnVector = pushButton("columnVector");
    columnVector->setCheckable(true);
    columnVector->setChecked(true);
    columnVector->setToolTip(tr("Use Commas for Column Vectors"));
    options = pushButton("options");

    for (QWidget *w : std::initializer_list<QWidget *>{
             FontColor, Equation, Bold, Italic, StrikeOut, Increase, Decrease, justifyLeftButton,
             justifyCentreButton, justifyRightButton, setAsDefaultButton, degrees, columnVector, options})
        w->setAttribute(Qt::WA_LayoutUsesWidgetRect);

    auto *main = new QHBoxLayout(this);
    main->setSpacing(2);
    main->setContentsMargins(2, 2, 2, 2);
    main->addWidget(textEdit, 1);
    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    auto *fontRow = new QHBoxLayout;
    fontRow->setSpacing(6);
    fontRow->addWidget(FontName);
    fontRow->addWidget(setAsDefaultButton);
    auto *styleRow = new QHBoxLayout;
    styleRow->setSpacing(2);
    for (QWidget *w : std::initializer_list<QWidget *>{
             Bold, Italic, StrikeOut, Increase, Decrease, justifyLeftButton, justifyCentreButton,
             justifyRightButton, FontSize, FontColor, autoequate, Equation})
        styleRow->addWidget(w);
    auto *helperRow = new QHBoxLayout;
    helperRow->setSpacing(6);
    for (QWidget *w : std::initializer_list<QWidget *>{
             degrees, symbols, greekLetters, UCGreekLetters, equationTools, wizards,
             equationNumbers, grids, columnVector, options})
        helperRow->addWidget(w);
    column->addLayout(fontRow);
    column->addLayout(styleRow);
    column->addLayout(helperRow);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    main->addLayout(column);
}

void KwTextEditor::loadDefaults(const QString &group)
{
    // A new text is being attached: a refusal of the last one ends here.
    m_refused = false;
    textEdit->setReadOnly(false);
    QSettings settings;
    settings.beginGroup(group);
    m_defaultFont = settings.value(QStringLiteral("Font"), defaultTextFont()).value<QFont>();
    m_defaultColor = settings.value(QStringLiteral("FontColor"), QColor(Qt::black)).value<QColor>();
    settings.endGroup();
    m_defaultsGroup = group;
}

void KwTextEditor::clearToDefaultFormat()
{
    KwTextFormat::clearToDefault(textEdit, m_defaultFont, m_defaultColor);
}

void KwTextEditor::resetToDefault()
{
    KwTextFormat::applyDefault(textEdit, m_defaultFont, m_defaultColor);
}

void KwTextEditor::focusEditor()
{
    textEdit->setFocus();
    updateToolbar();
}

QString KwTextEditor::html() const
{
    return textEdit->toHtml();
}

QString KwTextEditor::plainText() const
{
    return textEdit->toPlainText();
}

KwEquationMode KwTextEditor::equationMode() const
{
    return autoequate->isChecked() ? EquationModeAuto : EquationModeText;
}

bool KwTextEditor::loadHtml(const QString &html)
{
    const QString problem = KwRichTextDocument::htmlProblem(html);
    m_refused = !problem.isEmpty();
    textEdit->setReadOnly(m_refused);
    if (m_refused) {
        textEdit->setPlainText(problem);
        return false;
    }
    textEdit->setHtml(html);
    // setHtml keeps the insertion format of the text edited before; a fresh cursor takes
    // the format of the loaded text, so what is typed at its start matches it.
    textEdit->setTextCursor(QTextCursor(textEdit->document()));
    return true;
}

void KwTextEditor::notify()
{
    if (m_refused)
        return; // the editor shows why the text is not loaded; the text stays as stored
    emit needUpdate(textEdit->toHtml(), textEdit->toPlainText(), equationMode(), true);
}

void KwTextEditor::lendEquationOptions(KwEOptions *options, const QObject *owner)
{
    m_equationOptions = KwLentPointer<KwEOptions>(options, owner);
}

void KwTextEditor::updateToolbar()
{
    m_format->showCurrentFormat(false);
    Equation->setEnabled(!autoequate->isChecked());
    if (KwEOptions *options = equationOptions())
        columnVector->setChecked(options->DetectColumnVectors);
}

void KwTextEditor::autoequateClicked(bool checked)
{
    Equation->setEnabled(!checked);
    emit fontAutoequate(checked);
    notify();
}

bool KwTextEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == textEdit)
        KwTextFormat::takeLineBreakAsNewLine(event);
    return QWidget::eventFilter(watched, event);
}

void KwTextEditor::textChanged()
{
    if (textEdit->toPlainText().isEmpty())
        KwTextFormat::refillEmptied(textEdit, m_defaultFont, m_defaultColor);
    notify();
}

void KwTextEditor::editOptions()
{
    if (KwEOptions *options = equationOptions())
        KwEquationPreferencesTree::edit(*options);
    updateToolbar();
    notify();
}

void KwTextEditor::detectColumnVectors(bool checked)
{
    if (KwEOptions *options = equationOptions()) {
        options->DetectColumnVectors = checked;
        columnVector->setChecked(options->DetectColumnVectors);
    }
    notify();
}

void KwTextEditor::setAsDefault()
{
    QFont font = FontName->currentFont();
    double points = 0;
    font.setPointSizeF(KwTextFormat::readSize(FontSize->currentText(), &points)
                           ? points
                           : m_defaultFont.pointSizeF());
    font.setBold(Bold->isChecked());
    font.setItalic(Italic->isChecked());
    m_defaultFont = font;
    m_defaultColor = FontColor->color();
    QSettings settings;
    settings.beginGroup(m_defaultsGroup);
    settings.setValue(QStringLiteral("Font"), m_defaultFont);
    settings.setValue(QStringLiteral("FontColor"), m_defaultColor);
    settings.endGroup();
    settings.sync();
    KwDialogs::instance()->beep();
}
