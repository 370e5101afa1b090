/*
 * Turns a list typed one function per line into the graph's function records and carries style,
 * shading and angle settings between controls and graph. A text change rebuilds the records and
 * then shows the messages of the unreadable lines; a cursor move to another line changes the
 * selection and calls the derived page's selectionMoved. The load methods raise m_filling while
 * they set controls, and the store methods edit copies of the graph's options and pass them back
 * through its setters. A derived page calls buildShading before shadingGroup, loadShading or a
 * shading store, since those use the controls it makes.
 */
#include "graph/pages/kwgfunctionlistpage.h"

#include "graph/model/kwgraph.h"
#include "graph/pages/kwpagecontrols.h"

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "foundation/widgets/kwnumberfield.h"
#include "foundation/widgets/kwpointstylecombo.h"
#include "foundation/widgets/kwshadestylecombo.h"

#include <QtGui/QPainter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// List positions past the default records wrap round at this count: with ten records, index 12
// uses default record 12 % 10 = 2.
constexpr int defaultSlots = KwOptionGraph4::FunctionCount;
// The stored forms of a graph hold no more records.
constexpr int maxRecords = KwOptionGraph4::FunctionCount;
// Messages are remembered per text; a list pasted anew reads its texts again.
constexpr int messageCacheLimit = 2000;

// Built on the first call and kept, so reading many lines does not construct the options again for
// each.
const KwEOptions &functionEquationOptions()
{
    static const KwEOptions options(5);
    return options;
}

QLabel *centredLabel(const char *name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// The controls are made without a parent here; the derived page places them in its layout, which
// gives them one. Nothing is loaded or connected yet, so the derived constructor has to do both.
KwGFunctionListPage::KwGFunctionListPage(KwGraph *graph, bool keepEmptyLines, QWidget *parent)
    : KwPropertiesPage(parent)
    , m_graph(graph)
    , m_keepEmptyLines(keepEmptyLines)
{
    m_entry = new QTextEdit;
    m_entry->setObjectName(QStringLiteral("functionEntry"));
    m_entry->setMinimumHeight(100);
    m_entry->setAcceptRichText(false);
    QFont entryFont = m_entry->font();
    entryFont.setPointSize(12);
    m_entry->setFont(entryFont);
    m_messages = new QLabel;
    m_messages->setObjectName(QStringLiteral("functionMessages"));
    m_messages->setWordWrap(true);
    m_messages->setStyleSheet(QStringLiteral("color: #b00000"));
    m_messages->hide();
    m_preview = new QWidget;
    m_preview->setObjectName(QStringLiteral("equationwidget"));
    m_preview->setMinimumHeight(100);
    // The preview is painted by the page itself, beneath this child widget. A filled background
    // here would cover it.
    m_preview->setAutoFillBackground(false);

    m_lineStyle = new KwLineStyleCombo;
    m_lineStyle->setObjectName(QStringLiteral("LineStyle"));
    m_lineWidth = new KwLineWidthCombo;
    m_lineWidth->setObjectName(QStringLiteral("LineWidth"));
    m_lineWidth->setEditable(true);
    KwNumberField::markPoints(m_lineWidth, tr("Line width"), 0.0, true, 25.0);
    m_pointStyle = new KwPointStyleCombo;
    m_pointStyle->setObjectName(QStringLiteral("PointStyle"));
    m_pointSize = new QSlider(Qt::Horizontal);
    m_pointSize->setObjectName(QStringLiteral("PointSize"));
    // QSlider keeps its value within the range, so a stored size of 40 shows as 30, and the next
    // storeStyle writes 30.
    m_pointSize->setRange(1, 30);
    m_functionColor = new KwColorButton;
    m_functionColor->setObjectName(QStringLiteral("FunctionColor"));
    m_functionColor->setText(QString());
    m_functionColor->setMinimumWidth(35);

    m_degrees = new QRadioButton(tr("Degrees"));
    m_degrees->setObjectName(QStringLiteral("Degrees"));
    m_radians = new QRadioButton(tr("Radians"));
    m_radians->setObjectName(QStringLiteral("Radians"));
}

KwGFunctionListPage::~KwGFunctionListPage() = default;

// An empty or blank line is no error and gives no message. The equation engine's length and depth
// limits are tested before KwFunction5 reads the text, so a text beyond them gets the engine's
// message.
QString KwGFunctionListPage::readMessage(const QString &entered)
{
    if (entered.trimmed().isEmpty())
        return QString();
    KwEquationEngine engine;
    engine.setText(entered, functionEquationOptions());
    if (engine.isTooLong())
        return KwEquationEngine::tooLongText();
    if (engine.isTooDeep())
        return KwEquationEngine::undefinedText();
    return KwFunction5::readMessage(entered);
}

// The carriage return stands between records, not after the last: "x" and "x^2" give one
// separator. An empty last record thus leaves a trailing separator, which keeps its line when the
// text is split again.
QString KwGFunctionListPage::recordsText() const
{
    QString text;
    const QVector<KwFunction5> &records = m_graph->functions();
    for (int i = 0; i < records.size(); ++i) {
        text += records.at(i).options().entered();
        if (i + 1 < records.size())
            text += QChar(13);
    }
    return text;
}

void KwGFunctionListPage::setListText(const QString &text)
{
    QString plain = text;
    // Records are joined with carriage returns, while readFunctionText splits the box's text at
    // line feeds.
    plain.replace(QChar(13), QChar(10));
    // Setting the text puts the cursor at its start; it goes back to its line, so the
    // function being styled stays the selected one.
    const QTextCursor before = m_entry->textCursor();
    const int line = before.blockNumber();
    const int column = before.positionInBlock();
    m_entry->setPlainText(plain);
    const QTextDocument *document = m_entry->document();
    const QTextBlock block = document->findBlockByNumber(std::min(line, document->blockCount() - 1));
    QTextCursor after(block);
    // A block's length counts its separator, so length - 1 is the position after its last
    // character. Column 7 in a line of 3 characters becomes min(7, 3) = 3.
    after.setPosition(block.position() + std::min(column, block.length() - 1));
    m_entry->setTextCursor(after);
}

// Builds a whole new vector and replaces the graph's records in one call. Style settings survive
// because each new record first copies the options held at its line's position and only then takes
// its own text.
void KwGFunctionListPage::readFunctionText()
{
    // Functions are read in lower case. The parts split off below are references into this string,
    // so it has to outlive the loop.
    const QString text = m_entry->toPlainText().toLower();
    const QVector<QStringRef> parts = text.splitRef(QChar(10), Qt::KeepEmptyParts);
    // Read during the loop for the options to carry over, so setFunctions may be called only after
    // it.
    const QVector<KwFunction5> &old = m_graph->functions();
    QVector<KwFunction5> records;
    records.reserve(std::min(parts.size(), maxRecords));
    m_lineMessages.clear();
    for (int i = 0; i < parts.size(); ++i) {
        if (!m_keepEmptyLines && parts.at(i).isEmpty())
            continue;
        // Tested after empty lines are skipped, so on pages that drop them they don't use up the
        // limit. With 12 filled lines, indexes 10 and 11 get this message and no record;
        // showMessages numbers them 11 and 12.
        if (records.size() == maxRecords) {
            m_lineMessages.insert(i, tr("A graph holds at most %1 functions").arg(maxRecords));
            continue;
        }
        records.append(KwFunction5());
        KwFunction5 &f = records.last();
        f.options().copyFrom(i < old.size() ? old.at(i).options() : m_graph->options().functionOptions[i % defaultSlots]);
        f.options().setEntered(parts.at(i).toString());
        // The clearing comes before the lookup, because it would invalidate an iterator already
        // found.
        if (m_messageCache.size() > messageCacheLimit)
            m_messageCache.clear();
        // Each keystroke runs this loop over the whole list. With the cache only texts not met
        // before go through readMessage; an empty result is remembered too, so readable lines are
        // not read again.
        auto cached = m_messageCache.constFind(f.options().entered());
        if (cached == m_messageCache.constEnd())
            cached = m_messageCache.insert(f.options().entered(), readMessage(f.options().entered()));
        if (!cached->isEmpty())
            m_lineMessages.insert(i, *cached);
    }
    m_graph->setFunctions(records);
    showMessages();
}

// Lists the messages one per line, or hides the label when there are none, so it takes no room in
// the layout.
void KwGFunctionListPage::showMessages()
{
    if (m_lineMessages.isEmpty()) {
        m_messages->hide();
        m_messages->clear();
        return;
    }
    // QHash returns its keys in no defined order; sorting puts the messages in the order of the
    // lines.
    QList<int> lines = m_lineMessages.keys();
    std::sort(lines.begin(), lines.end());
    QStringList shown;
    const QStringList texts = m_entry->toPlainText().split(QChar(10));
    for (int line : lines) {
        const QString typed = line < texts.size() ? texts.at(line) : QString();
        // The typed text and the message go in through one arg call. In separate calls, a "%3"
        // typed by the user would be taken for the placeholder of the message.
        shown << tr("Line %1, %2: %3").arg(line + 1).arg(typed, m_lineMessages.value(line));
    }
    m_messages->setText(shown.join(QChar(10)));
    m_messages->show();
}

// The pointer leads into the graph's own data and is meant for immediate reading; don't keep it
// across a call of a graph setter.
const KwOptionFunction4 *KwGFunctionListPage::optionsShownFor(int index) const
{
    if (index < 0)
        return nullptr;
    if (index < m_graph->functionCount())
        return &m_graph->functions().at(index).options();
    return &m_graph->options().functionOptions[index % defaultSlots];
}

// Setting a combo or colour can emit the same signals as a user's change. The guard lets slots
// that test m_filling ignore them.
void KwGFunctionListPage::loadStyle(const KwOptionFunction4 &options)
{
    KwFillingGuard filling(m_filling);
    m_functionColor->setColor(options.pen().color());
    m_lineWidth->setEditText(options.pen().widthText());
    showItemData(m_lineStyle, int(options.pen().style()));
    showItemData(m_pointStyle, options.pointStyle());
    m_pointSize->setValue(options.pointSize());
}

// Writes only into the options given. The caller passes a copy and hands it to the graph
// afterwards.
void KwGFunctionListPage::storeStyle(KwOptionFunction4 &options) const
{
    options.setColor(m_functionColor->color());
    options.pen().setWidthText(m_lineWidth->currentText());
    options.pen().setStyle(Qt::PenStyle(currentItemData(m_lineStyle, int(options.pen().style()))));
    options.setPointStyle(currentItemData(m_pointStyle, options.pointStyle()));
    options.setPointSize(m_pointSize->value());
}

void KwGFunctionListPage::cursorPositionChanged()
{
    const int line = m_entry->textCursor().block().blockNumber();
    // Moves within a line end here, so the controls are not reloaded while the user types along
    // it.
    if (line == m_selected)
        return;
    m_selected = line;
    selectionMoved();
    // Named with its class because the page's own update() hides the QWidget overloads. This one
    // only schedules a repaint of the preview area.
    QWidget::update(m_previewRect);
}

void KwGFunctionListPage::functionsChanged()
{
    readFunctionText();
    QWidget::update(m_previewRect);
}

// The rectangle is worked out at each paint, since the layout can move or resize the preview, and
// is kept for the partial repaints asked for elsewhere. A selected line without a record leaves
// the area empty. The leading :: picks the free function, which this method's name would otherwise
// hide.
void KwGFunctionListPage::paintEquationPreview(QPainter &painter)
{
    m_previewRect = QRect(m_preview->mapTo(this, QPoint(0, 0)), m_preview->size());
    if (m_selected < 0 || m_selected >= m_graph->functions().size())
        return;
    ::paintEquationPreview(painter, m_previewRect, m_graph->functions().at(m_selected).options().entered());
}

// ---------------------------------------------------------------- shading

void KwGFunctionListPage::buildShading()
{
    Shading &s = m_shading;
    s.halfPlanes = new QRadioButton(tr("Half Planes"));
    s.halfPlanes->setObjectName(QStringLiteral("HalfPlanes"));
    s.feasibleRegion = new QRadioButton(tr("ONLY Feasible Region"));
    s.feasibleRegion->setObjectName(QStringLiteral("FeasibleRegion"));
    s.solid = pageCheckBox("SolidShading", tr("Solid Shading if Possible"));
    s.style = new KwShadeStyleCombo;
    s.style->setObjectName(QStringLiteral("ShadeStyle"));
    s.colour = new KwColorButton;
    s.colour->setObjectName(QStringLiteral("ShadeColor"));
    s.colour->setText(QString());
    s.opacity = new QSlider(Qt::Horizontal);
    s.opacity->setObjectName(QStringLiteral("ShadeOpacity"));
    // The slider holds the alpha value of the shade colour. A loaded alpha below 10 shows as 10,
    // and the next store writes that.
    s.opacity->setRange(10, 255);
}

QWidget *KwGFunctionListPage::shadingGroup()
{
    Shading &s = m_shading;
    auto *styleRow = new QHBoxLayout;
    styleRow->addWidget(s.style, 1);
    styleRow->addWidget(s.colour);
    auto *opacityRow = new QHBoxLayout;
    opacityRow->addWidget(centredLabel("label_9", tr("Opacity")));
    opacityRow->addWidget(s.opacity, 1);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(s.halfPlanes);
    column->addWidget(s.feasibleRegion);
    column->addWidget(s.solid);
    column->addLayout(styleRow);
    column->addLayout(opacityRow);
    return pageGroup("groupBox", tr("Inequation Shading"), column);
}

void KwGFunctionListPage::loadShading(bool quickEntry)
{
    KwFillingGuard filling(m_filling);
    const KwOptionGraph4 &o = m_graph->options();
    Shading &s = m_shading;
    s.halfPlanes->setChecked(!o.frOnly());
    // Both buttons have to be set: Qt refuses to uncheck the checked button of an exclusive pair,
    // so half planes go off only when this one goes on.
    s.feasibleRegion->setChecked(o.frOnly());
    // Feasible-region mode has one brush for the whole graph, half-plane mode one per function.
    // With no selection in half-plane mode it stays null, and the style, colour and opacity
    // controls keep what they show.
    const QBrush *brush = nullptr;
    if (o.frOnly())
        brush = &o.frBrush();
    else if (const KwOptionFunction4 *shown = optionsShownFor(m_selected))
        brush = &shown->shadeBrush();
    if (brush) {
        showItemData(s.style, int(brush->style()));
        s.colour->setColor(brush->color());
        s.opacity->setValue(brush->color().alpha());
    }
    s.solid->setChecked(o.frSolid());
    s.solid->setEnabled(quickEntry || o.frOnly());
}

void KwGFunctionListPage::storeShading(bool quickEntry, KwOptionGraph4 &o, KwOptionFunction4 *target,
                                       bool storeSolid) const
{
    const Shading &s = m_shading;
    // The opacity slider decides the alpha; whatever alpha the colour button holds is replaced.
    QColor colour = s.colour->color();
    colour.setAlpha(s.opacity->value());
    // Set before the branch below, which asks o for the mode just chosen and so decides which
    // brush is written.
    o.setFrOnly(!s.halfPlanes->isChecked());
    if (storeSolid && quickEntry)
        o.setFrSolid(s.solid->isChecked());
    if (o.frOnly()) {
        {
            auto value = o.frBrush();
            value.setColor(colour);
            o.setFrBrush(value);
        }
        {
            auto value = o.frBrush();
            value.setStyle(Qt::BrushStyle(currentItemData(s.style, int(o.frBrush().style()))));
            o.setFrBrush(value);
        }
        if (storeSolid && !quickEntry)
            o.setFrSolid(s.solid->isChecked());
    } else if (target) {
        target->shadeBrush().setColor(colour);
        target->shadeBrush().setStyle(Qt::BrushStyle(currentItemData(s.style, int(target->shadeBrush().style()))));
    }
}

void KwGFunctionListPage::loadAngle()
{
    KwFillingGuard filling(m_filling);
    if (m_graph->options().plane().angleSystem() != 0)
        m_radians->setChecked(true);
    else
        m_degrees->setChecked(true);
}

void KwGFunctionListPage::storeAngle()
{
    // The angle unit is part of the plane inside the graph's options, so the whole set is copied,
    // changed and handed back.
    KwOptionGraph4 o = m_graph->options();
    o.plane().setAngleSystem(m_degrees->isChecked() ? 0 : 1);
    m_graph->setOptions(o);
}

// Both copies are complete before either setter is called. In feasible-region mode the function's
// copy goes back unchanged, as the brush then belongs to the graph.
void KwGFunctionListPage::storeShadingOf(bool quickEntry, int function, bool storeSolid)
{
    KwOptionGraph4 o = m_graph->options();
    if (function >= 0 && function < m_graph->functions().size()) {
        KwOptionFunction4 target = m_graph->functions().at(function).options();
        storeShading(quickEntry, o, &target, storeSolid);
        m_graph->setFunctionOptions(function, target);
    } else {
        storeShading(quickEntry, o, nullptr, storeSolid);
    }
    m_graph->setOptions(o);
}

// An index without a record, such as a line past the limit, stores nothing.
void KwGFunctionListPage::storeFunctionStyle(int function)
{
    if (function < 0 || function >= m_graph->functions().size())
        return;
    KwOptionFunction4 options = m_graph->functions().at(function).options();
    storeStyle(options);
    m_graph->setFunctionOptions(function, options);
}
