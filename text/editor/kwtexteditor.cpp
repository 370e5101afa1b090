/*
 * Puts a rich-text editor beside rows of font, style and equation-helper controls, and reports
 * edits to its host. Edits of the text, the automatic-equation box, the equation options and the
 * formatting helper's changed signal all end in notify(), which emits needUpdate with the HTML,
 * the plain text and the equation mode. A host first calls loadDefaults(), which picks the
 * settings group for the default font and colour, then loadHtml(). HTML that KwRichTextDocument
 * reports a problem with puts the editor in a refused state: read-only, showing the reason and
 * emitting no needUpdate. Equation options are lent from outside and may be absent.
 */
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
    // The form comes first: formatWidgetsOf and helperButtonsOf below take their widgets from this
    // object, and the connections need senders that exist.
    buildForm();

    m_format = new KwTextFormatting(formatWidgetsOf(*this), this);
    connect(m_format, &KwTextFormatting::changed, this, &KwTextEditor::notify);
    // QCheckBox emits clicked for a user's click but not for setChecked, so code that sets the box
    // sends no update. The two slots run in the order they are connected: autoequateClicked
    // adjusts the Equation button before textChanged looks at the text.
    connect(m_autoequate, &QCheckBox::clicked, this, &KwTextEditor::autoequateClicked);
    connect(m_autoequate, &QCheckBox::clicked, this, &KwTextEditor::textChanged);
    connect(m_textEdit, &QTextEdit::selectionChanged, this, &KwTextEditor::updateToolbar);
    connect(m_textEdit, &QTextEdit::textChanged, this, &KwTextEditor::textChanged);
    m_textEdit->installEventFilter(this);

    // The helper row.
    m_listSeparator = KwLocaleSeparators().listSeparator();
    m_helpers = new KwMathHelperMenus(this, m_textEdit, m_listSeparator, "KwTextEditor",
                                      KwMathHelperMenus::Host::Panel);
    m_degrees->setIcon(KwFileIcon::fromFile(QStringLiteral(":/ToolButtons/toolsDegree.png")));
    m_degrees->setToolTip(tr("Degrees Symbol"));
    connect(m_degrees, &QPushButton::clicked, m_helpers, &KwMathHelperMenus::degreeSign);
    m_options->setIcon(KwFileIcon::fromFile(QStringLiteral(":/ToolButtons/optionsEquation.png")));
    m_options->setToolTip(tr("Edit Equation Options"));
    m_columnVector->setIcon(KwFileIcon::fromFile(QStringLiteral(":/ToolButtons/detectColumnVectors.png")));
    connect(m_options, &QPushButton::clicked, this, &KwTextEditor::editOptions);
    connect(m_columnVector, &QPushButton::clicked, this, &KwTextEditor::detectColumnVectors);
    m_helpers->build(helperButtonsOf(*this));
    m_resetAction = new QAction(QStringLiteral("Reset to Default Font"), this);
    m_resetAction->setShortcut(QKeySequence(tr("Ctrl+D")));
    // With WidgetShortcut the key works only while the widget holding the action has the focus.
    // The action is therefore added to the text edit below; as a mere child of this panel it would
    // not answer the key there.
    m_resetAction->setShortcutContext(Qt::WidgetShortcut);
    connect(m_resetAction, &QAction::triggered, this, &KwTextEditor::resetToDefault);
    m_textEdit->addAction(m_resetAction);

    connect(m_setAsDefaultButton, &QPushButton::clicked, this, &KwTextEditor::setAsDefault);
    // Stands in until loadDefaults reads the font of the attached text's settings group.
    m_defaultFont = defaultTextFont();
}

KwTextEditor::~KwTextEditor()
{
    // QWidget's destructor closes the window, and the focus leaving a child commits what
    // it holds (a typed size), which edits the text: by then this is no longer a
    // KwTextEditor, so no child may reach its slots.
    const QList<QObject *> children = findChildren<QObject *>();
    // findChildren searches recursively, so widgets nested inside the combo boxes are covered too.
    // Only connections whose receiver is this object are cut; those between the children, such as
    // from a button to the helper menus, stay.
    for (QObject *child : children)
        disconnect(child, nullptr, this, nullptr);
}

// Creates the widgets without a parent and lets the layouts adopt them. No signal is connected
// here; the constructor does that once every member pointer is set.
void KwTextEditor::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KwTextMiniToolbar"));
    resize(789, 100);
    setMinimumSize(500, 100);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);

    m_textEdit = named(new KwSafeTextEdit, "textEdit");
    m_textEdit->setMinimumHeight(scaledSize(95, 95).height());
    m_FontName = named(new QFontComboBox, "FontName");
    m_FontName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_FontName->setToolTip(tr("Font name"));
    m_setAsDefaultButton = named(new QPushButton(tr("Set As Default")), "setAsDefault");

    m_Bold = textStyleButton("Bold", ":/KwFontCombo/fontBold.png", true);
    m_Bold->setToolTip(tr("Bold font"));
    m_Bold->setFont(QFont(QStringLiteral("Times New Roman"), 10, QFont::Bold));
    m_Italic = textStyleButton("Italic", ":/KwFontCombo/fontItalic.png", true);
    m_Italic->setToolTip(tr("Italic font"));
    QFont italic(QStringLiteral("Times New Roman"), 10);
    italic.setItalic(true);
    m_Italic->setFont(italic);
    m_StrikeOut = textStyleButton("StrikeOut", ":/KwFontCombo/fontStrikeOut.png", true);
    m_Increase = textStyleButton("Increase", ":/KwFontCombo/fontIncrease.png", false);
    m_Decrease = textStyleButton("Decrease", ":/KwFontCombo/fontDecrease.png", false);
    m_justifyLeftButton = textStyleButton("justifyLeft", ":/KwFontCombo/justifyLeft.png", false);
    m_justifyCentreButton = textStyleButton("justifyCentre", ":/KwFontCombo/justifyCentre.png", false);
    m_justifyRightButton = textStyleButton("justifyRight", ":/KwFontCombo/justifyRight.png", false);
    m_FontSize = named(new KwFontSizeCombo, "FontSize");
    m_FontSize->setEditable(true);
    m_FontSize->setFixedWidth(scaledSize(85, 20).width());
    m_FontSize->setToolTip(tr("Font size"));
    m_FontColor = named(new KwColorButton, "FontColor");
    m_FontColor->setFixedSize(scaledSize(35, 23));
    m_FontColor->setToolTip(tr("Font color"));
    m_autoequate = named(new QCheckBox(tr("Auto")), "autoequate");
    m_autoequate->setLayoutDirection(Qt::RightToLeft);
    m_autoequate->setIconSize(scaledSize(16, 16));
    m_Equation = textStyleButton("Equation", ":/KwFontCombo/fontEquation.png", true);
    // Clicking one of these leaves the keyboard focus where it was, so the user can press Bold and
    // go on typing in the text.
    for (QPushButton *b : {m_Bold, m_Italic, m_StrikeOut, m_Increase, m_Decrease, m_Equation})
        b->setFocusPolicy(Qt::NoFocus);

    // A QToolButton in its default style shows its text only while it has no icon, so the dots
    // appear just until an icon is set.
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
    m_degrees = pushButton("degrees");
    m_symbols = toolButton("symbols");
    m_greekLetters = toolButton("greekLetters");
    m_UCGreekLetters = toolButton("UCGreekLetters");
    m_equationTools = toolButton("equationTools");
    m_wizards = toolButton("wizards");
    m_equationNumbers = toolButton("equationNumbers");
    m_grids = toolButton("grids");
    m_columnVector = pushButton("columnVector");
    // Starts checked because no options are lent yet; updateToolbar replaces this with the
    // options' own value once there are some.
    m_columnVector->setCheckable(true);
    m_columnVector->setChecked(true);
    m_columnVector->setToolTip(tr("Use Commas for Column Vectors"));
    m_options = pushButton("options");

    // The layouts then space these buttons by their real rectangles. Some platform styles, macOS
    // above all, otherwise report a smaller layout rectangle, and the gaps would differ between
    // styles.
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_FontColor, m_Equation, m_Bold, m_Italic, m_StrikeOut, m_Increase, m_Decrease, m_justifyLeftButton,
             m_justifyCentreButton, m_justifyRightButton, m_setAsDefaultButton, m_degrees, m_columnVector, m_options})
        w->setAttribute(Qt::WA_LayoutUsesWidgetRect);

    auto *main = new QHBoxLayout(this);
    main->setSpacing(2);
    main->setContentsMargins(2, 2, 2, 2);
    // Stretch 1 against the column's 0 gives spare width to the text rather than to the controls.
    main->addWidget(m_textEdit, 1);
    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    auto *fontRow = new QHBoxLayout;
    fontRow->setSpacing(6);
    fontRow->addWidget(m_FontName);
    fontRow->addWidget(m_setAsDefaultButton);
    auto *styleRow = new QHBoxLayout;
    styleRow->setSpacing(2);
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_Bold, m_Italic, m_StrikeOut, m_Increase, m_Decrease, m_justifyLeftButton, m_justifyCentreButton,
             m_justifyRightButton, m_FontSize, m_FontColor, m_autoequate, m_Equation})
        styleRow->addWidget(w);
    auto *helperRow = new QHBoxLayout;
    helperRow->setSpacing(6);
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_degrees, m_symbols, m_greekLetters, m_UCGreekLetters, m_equationTools, m_wizards,
             m_equationNumbers, m_grids, m_columnVector, m_options})
        helperRow->addWidget(w);
    column->addLayout(fontRow);
    column->addLayout(styleRow);
    column->addLayout(helperRow);
    // Takes up the spare height, which keeps the three rows together at the top when the panel
    // grows.
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Here the widgets of the three rows get this panel as their parent, and with it their owner;
    // until now the nested layouts had no widget to give them.
    main->addLayout(column);
}

// Reads the default font and colour of a settings group, with the application's text font and
// black where a key is missing. The text itself is not touched: the new defaults show when a
// clear, a reset or the refill of an emptied text applies them.
void KwTextEditor::loadDefaults(const QString &group)
{
    // A new text is being attached: a refusal of the last one ends here.
    m_refused = false;
    m_textEdit->setReadOnly(false);
    QSettings settings;
    settings.beginGroup(group);
    m_defaultFont = settings.value(QStringLiteral("Font"), defaultTextFont()).value<QFont>();
    m_defaultColor = settings.value(QStringLiteral("FontColor"), QColor(Qt::black)).value<QColor>();
    settings.endGroup();
    // Kept because setAsDefault writes back to the group last loaded.
    m_defaultsGroup = group;
}

void KwTextEditor::clearToDefaultFormat()
{
    KwTextFormat::clearToDefault(m_textEdit, m_defaultFont, m_defaultColor);
}

void KwTextEditor::resetToDefault()
{
    KwTextFormat::applyDefault(m_textEdit, m_defaultFont, m_defaultColor);
}

void KwTextEditor::focusEditor()
{
    m_textEdit->setFocus();
    // Taking the focus does not change the selection, so selectionChanged cannot be relied on to
    // refresh the toolbar.
    updateToolbar();
}

// After a refused loadHtml this is the HTML of the displayed reason, not of the stored text. The
// same holds for plainText().
QString KwTextEditor::html() const
{
    return m_textEdit->toHtml();
}

QString KwTextEditor::plainText() const
{
    return m_textEdit->toPlainText();
}

KwEquationMode KwTextEditor::equationMode() const
{
    return m_autoequate->isChecked() ? EquationModeAuto : EquationModeText;
}

bool KwTextEditor::loadHtml(const QString &html)
{
    const QString problem = KwRichTextDocument::htmlProblem(html);
    // The flag must be settled before the text is replaced: setPlainText and setHtml both emit
    // textChanged, which reaches notify(). Set later, the reason would go out through needUpdate
    // as if the user had typed it. A successful load does emit needUpdate, unless signals are
    // blocked.
    m_refused = !problem.isEmpty();
    m_textEdit->setReadOnly(m_refused);
    if (m_refused) {
        m_textEdit->setPlainText(problem);
        return false;
    }
    m_textEdit->setHtml(html);
    // setHtml keeps the insertion format of the text edited before; a fresh cursor takes
    // the format of the loaded text, so what is typed at its start matches it.
    m_textEdit->setTextCursor(QTextCursor(m_textEdit->document()));
    return true;
}

void KwTextEditor::notify()
{
    if (m_refused)
        return; // the editor shows why the text is not loaded; the text stays as stored
    emit needUpdate(m_textEdit->toHtml(), m_textEdit->toPlainText(), equationMode(), true);
}

void KwTextEditor::lendEquationOptions(KwEOptions *options, const QObject *owner)
{
    // Each use asks equationOptions() afresh and tests for null, so without options the slots
    // below skip that step and still do the rest.
    m_equationOptions = KwLentPointer<KwEOptions>(options, owner);
}

void KwTextEditor::updateToolbar()
{
    m_format->showCurrentFormat(false);
    m_Equation->setEnabled(!m_autoequate->isChecked());
    // setChecked emits no clicked signal, so showing the options' value here does not run
    // detectColumnVectors and send an update.
    if (KwEOptions *options = equationOptions())
        m_columnVector->setChecked(options->detectColumnVectors());
}

void KwTextEditor::autoequateClicked(bool checked)
{
    m_Equation->setEnabled(!checked);
    emit fontAutoequate(checked);
    notify();
}

bool KwTextEditor::eventFilter(QObject *watched, QEvent *event)
{
    // The event is handed on and not consumed, so the text edit still receives it after
    // takeLineBreakAsNewLine has seen it.
    if (watched == m_textEdit)
        KwTextFormat::takeLineBreakAsNewLine(event);
    return QWidget::eventFilter(watched, event);
}

void KwTextEditor::textChanged()
{
    // Refilling comes before notify(), so the HTML sent for an emptied text is that of the
    // refilled editor.
    if (m_textEdit->toPlainText().isEmpty())
        KwTextFormat::refillEmptied(m_textEdit, m_defaultFont, m_defaultColor);
    notify();
}

void KwTextEditor::editOptions()
{
    if (KwEOptions *options = equationOptions())
        KwEquationPreferencesTree::edit(*options);
    // The dialog may have changed column vector detection, which the button mirrors. The update
    // below goes out whether or not anything was changed.
    updateToolbar();
    notify();
}

void KwTextEditor::detectColumnVectors(bool checked)
{
    if (KwEOptions *options = equationOptions()) {
        options->setDetectColumnVectors(checked);
        // Reads the value back, so the button shows what the options hold rather than what was
        // clicked. Without options the button keeps the clicked state.
        m_columnVector->setChecked(options->detectColumnVectors());
    }
    notify();
}

void KwTextEditor::setAsDefault()
{
    QFont font = m_FontName->currentFont();
    double points = 0;
    // readSize fills points before the chosen branch reads it. A size it cannot read, such as a
    // half-typed entry, leaves the previous default size in force.
    font.setPointSizeF(KwTextFormat::readSize(m_FontSize->currentText(), &points)
                           ? points
                           : m_defaultFont.pointSizeF());
    font.setBold(m_Bold->isChecked());
    font.setItalic(m_Italic->isChecked());
    m_defaultFont = font;
    m_defaultColor = m_FontColor->color();
    QSettings settings;
    settings.beginGroup(m_defaultsGroup);
    settings.setValue(QStringLiteral("Font"), m_defaultFont);
    settings.setValue(QStringLiteral("FontColor"), m_defaultColor);
    settings.endGroup();
    // Writes the settings out now instead of at some later time, so other processes can read the
    // new defaults at once.
    settings.sync();
    KwDialogs::instance()->beep();
}
