#include "equationapp/kwequationcollection.h"

#include "equationapp/kweentrybuttonbar.h"
#include "equationapp/kweentrytextbar.h"
#include "equationapp/kwequationapplog.h"
#include "equationapp/kwequationwidget.h"

#include "equation/options/kweoptions.h"
#include "equation/richtext/kwrichtextdocument.h"
#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwfileversion.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QPainter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCharFormat>
#include <QtGui/QTextCursor>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTextEdit>

#include <algorithm>
#include <utility>
#include <cmath>

namespace {
const QString blockTag = QStringLiteral("KwEquationCollection");
const QString blockEnd = QStringLiteral("/KwEquationCollection/");
const QString optionsGroup = QStringLiteral("Default Equation Options");
// The least an entry block can take in a stream: a null tag string.
constexpr qint64 minimumEntryBytes = 4;
// Document versions of the three forms, for the stream readers below the collection.
constexpr int currentDocument = 6;
constexpr int version4Document = 4;
constexpr int version3Document = 3;

// The options as the entry's block stores them.
QByteArray storedOptions(const KwEOptions &options)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << options;
    return bytes;
}

qint64 bytesLeft(const QDataStream &stream)
{
    const QIODevice *device = stream.device();
    if (!device)
        return -1;
    return device->isSequential() ? device->bytesAvailable() : device->size() - device->pos();
}
} // namespace

KwEquationCollection::KwEquationCollection(QWidget *parent)
    : KwGraphicCollection(parent)
{
    m_buttonBar = new KwEEntryButtonBar;
    m_textBar = new KwEEntryTextBar;
    m_buttonBar->setTextEdit(m_textBar->textEdit());
    m_buttonBar->setClearButton(m_textBar->clearButton());
    m_buttonBar->connectControls();
    setFocusPolicy(Qt::StrongFocus);
    setBackground(QColor(100, 255, 100, 50));
    setViewScale(1.0);
    readBaseDocSettings();
    connect(m_buttonBar, &KwEEntryButtonBar::needUpdate, this,
            &KwEquationCollection::updateFromTextEditor);
    connect(this, &KwGraphicCollection::updateSelection, this,
            &KwEquationCollection::fitToCurrentEntry);
}

KwEquationCollection::~KwEquationCollection()
{
    // Entries taken out of the list stay children and go with QWidget's part of this
    // object, when it is no longer a collection: they must not call back here.
    const QList<KwEquationWidget *> entries = findChildren<KwEquationWidget *>();
    for (KwEquationWidget *entry : entries)
        disconnect(entry, nullptr, this, nullptr);
    m_currentOptions = nullptr;
    if (m_buttonBar)
        m_buttonBar->setEntryOptions(nullptr);
    deleteAllGraphics();
    if (m_buttonBar && !m_buttonBar->parent())
        delete m_buttonBar;
    if (m_textBar && !m_textBar->parent())
        delete m_textBar;
}

KwEEntryButtonBar *KwEquationCollection::buttonBar() const
{
    return m_buttonBar;
}

KwEEntryTextBar *KwEquationCollection::textBar() const
{
    return m_textBar;
}

void KwEquationCollection::changeSelection(KwGraphicBase *newSelection)
{
    KwGraphicCollection::changeSelection(newSelection);
    if (newSelection && newSelection == currentGraphic())
        loadEntryIntoBars(currentEntry());
}

void KwEquationCollection::setCurrentIndex(int index)
{
    const KwGraphicBase *before = currentGraphic();
    KwGraphicCollection::setCurrentIndex(index);
    if (currentGraphic() != before)
        loadEntryIntoBars(currentEntry());
}

QTextEdit *KwEquationCollection::textEdit() const
{
    return m_textBar->textEdit();
}

KwEquationWidget *KwEquationCollection::currentEntry() const
{
    return qobject_cast<KwEquationWidget *>(currentGraphic());
}

KwEquationWidget *KwEquationCollection::entryAt(int index) const
{
    return qobject_cast<KwEquationWidget *>(graphicAt(index));
}

void KwEquationCollection::watchEntry(KwEquationWidget *entry)
{
    // The button bar edits the current entry's options in place; an entry that goes
    // away must not leave it holding them, nor its document behind unless it is shown.
    KwEOptions *options = &entry->editOptions();
    const QObject *key = entry;
    connect(entry, &QObject::destroyed, this, [this, options, key] {
        if (m_currentOptions == options) {
            m_currentOptions = nullptr;
            if (m_buttonBar)
                m_buttonBar->setEntryOptions(nullptr);
        }
        const BarDocument gone = m_barDocuments.take(key);
        if (gone.document && !isEntryDocument(gone.document) && m_textBar
            && textEdit()->document() != gone.document)
            gone.document->deleteLater();
    }, Qt::UniqueConnection);
}

QTextDocument *KwEquationCollection::barDocument(const KwEquationWidget *entry) const
{
    return m_barDocuments.value(entry).document;
}

bool KwEquationCollection::isEntryDocument(const QTextDocument *document) const
{
    for (const BarDocument &shown : m_barDocuments) {
        if (shown.document == document)
            return true;
    }
    return false;
}

QTextDocument *KwEquationCollection::documentFor(KwEquationWidget *entry)
{
    BarDocument &kept = m_barDocuments[entry];
    if (!kept.document) {
        auto *document = new KwRichTextDocument(textEdit());
        // As the text bar's own: its text in the typing font until the bar sets it.
        document->setDefaultFont(textEdit()->document()->defaultFont());
        document->setDefaultStyleSheet(textEdit()->document()->defaultStyleSheet());
        kept.document = document;
        kept.text.clear();
        if (!entry->text().isEmpty())
            document->setHtml(entry->text());
        kept.text = entry->text();
    } else if (kept.text != entry->text()) {
        // Changed elsewhere: what the bar held is not this text, nor is its history.
        if (entry->text().isEmpty())
            kept.document->clear();
        else
            kept.document->setHtml(entry->text());
        kept.document->clearUndoRedoStacks();
        kept.text = entry->text();
    }
    return kept.document;
}

void KwEquationCollection::clearBar()
{
    QTextDocument *shown = textEdit()->document();
    if (shown && shown != m_refusalDocument && !isEntryDocument(shown)) {
        shown->clear();
        return;
    }
    // Kept by an entry (taken out of the list while a file is read, put back when it is
    // refused): the bar gets a blank document of its own.
    auto *blank = new KwRichTextDocument(textEdit());
    blank->setDefaultFont(shown->defaultFont());
    blank->setDefaultStyleSheet(shown->defaultStyleSheet());
    showDocument(blank);
}

void KwEquationCollection::showDocument(QTextDocument *document)
{
    QTextDocument *shown = textEdit()->document();
    if (!document || shown == document)
        return;
    textEdit()->setDocument(document);
    m_textEdited = true;
    // The bar's first document, or that of an entry gone while it was shown.
    if (shown && shown != m_refusalDocument && !isEntryDocument(shown) && shown->parent() == textEdit())
        shown->deleteLater();
}

void KwEquationCollection::addGraphic(KwGraphicBase *graphic)
{
    KwGraphicCollection::addGraphic(graphic);
    if (auto *entry = qobject_cast<KwEquationWidget *>(graphic)) {
        watchEntry(entry);
        loadEntryIntoBars(entry);
    }
}

KwGraphicBase *KwEquationCollection::createGraphic(const QString &owner, const QString &username)
{
    auto *entry = new KwEquationWidget(this);
    entry->setOwner(owner);
    entry->setUsername(username);
    entry->hide();
    return entry;
}

bool KwEquationCollection::exportImage(const QString &fileName, const QString &unused, bool opaque,
                                       bool crop, int prepareArgument, QString *error)
{
    if (KwEquationWidget *entry = currentEntry())
        entry->relayout();
    return KwGraphicCollection::exportImage(fileName, unused, opaque, crop, prepareArgument, error);
}

void KwEquationCollection::readBaseDocSettings()
{
    KwGraphicCollection::readBaseDocSettings();
    m_chosenZoom = storedViewZoom();
    setViewScale(m_chosenZoom);
}

void KwEquationCollection::setChosenZoom(double zoom)
{
    if (!(zoom > 0) || zoom == m_chosenZoom)
        return;
    const double factor = zoom / m_chosenZoom;
    m_chosenZoom = zoom;
    for (KwGraphicBase *graphic : graphics()) {
        if (auto *entry = qobject_cast<KwEquationWidget *>(graphic)) {
            entry->scaleTextSizes(factor);
            // Also a text without sizes of its own takes the zoom.
            entry->updatePageRect();
        }
    }
    // The bars read the zoom from the settings, where it is stored first.
    saveBaseDocSettings();
    loadEntryIntoBars(currentEntry());
    update();
}

void KwEquationCollection::saveBaseDocSettings()
{
    const double shown = viewScale();
    setViewScale(m_chosenZoom);
    KwGraphicCollection::saveBaseDocSettings();
    setViewScale(shown);
}

void KwEquationCollection::entryOptionsEdited()
{
    KwEquationWidget *entry = currentEntry();
    if (!entry)
        return;
    const QByteArray options = storedOptions(entry->options());
    if (m_announcedEntry == entry && options == m_announcedOptions)
        return;
    m_announcedEntry = entry;
    m_announcedOptions = options;
    entry->setModified(true);
}

void KwEquationCollection::loadEntryIntoBars(KwEquationWidget *entry)
{
    if (!entry)
        return;
    m_currentOptions = &entry->editOptions();
    m_buttonBar->setEntryOptions(m_currentOptions);
    m_announcedEntry = entry;
    m_announcedOptions = storedOptions(entry->options());
    // What the bars send while they show the entry is the entry's own text already.
    const bool wasLoading = std::exchange(m_loadingBars, true);
    const QTextCharFormat typing = textEdit()->currentCharFormat();
    // An entry beyond the rich-text bounds is not put in the editor (Qt would take minutes
    // or overflow the stack laying it out): the bar shows why, read-only, and nothing it
    // sends is taken until another entry is loaded.
    QString problem = KwRichTextDocument::htmlProblem(entry->text());
    // Parsed (nothing lays it out yet), the text's length and the height its layout could
    // take: an entry typed at an absurd size is refused too, not laid out for ever.
    QTextDocument *own = nullptr;
    if (problem.isEmpty() && !m_adoptingBarText) {
        own = documentFor(entry);
        problem = KwRichTextDocument::documentProblem(*own);
    }
    m_entryRefused = !problem.isEmpty();
    textEdit()->setReadOnly(m_entryRefused);
    // The bar shows this entry's own document, an empty one too: text left from another
    // entry would go into this one with the next key, and Undo would undo the other's.
    if (m_entryRefused) {
        if (!m_refusalDocument)
            m_refusalDocument = new KwRichTextDocument(textEdit());
        m_refusalDocument->setPlainText(problem);
        showDocument(m_refusalDocument);
    } else if (m_adoptingBarText) {
        // The entry is being made from what the bar holds: that document is its own now
        // (no other entry is current, so none can be editing it).
        QTextDocument *held = textEdit()->document();
        if (held != m_refusalDocument) {
            for (auto it = m_barDocuments.begin(); it != m_barDocuments.end();)
                it = it->document == held ? m_barDocuments.erase(it) : std::next(it);
            m_barDocuments[entry] = BarDocument{held, entry->text()};
        }
    } else {
        showDocument(own);
    }
    // What is typed after a visit is an edit of its own, not more of the typing before
    // (an entry made from the bar's text takes the keys that go on typing it).
    if (!m_adoptingBarText)
        m_buttonBar->beginUndoStep();
    // The typing font goes to the document shown.
    m_buttonBar->loadDefaults(optionsGroup);
    // The keys that follow continue the text the entry is made from in the font it was
    // begun in, not in the new entry's typing font.
    if (m_adoptingBarText)
        textEdit()->setCurrentCharFormat(typing);
    else if (!m_entryRefused && !textEdit()->document()->isEmpty())
        // A text goes on in its own format where the caret starts, as when it was put in.
        textEdit()->setTextCursor(QTextCursor(textEdit()->document()));
    // An entry made from the bar's text takes the bar's mode as well.
    if (!m_adoptingBarText)
        m_buttonBar->autoBox()->setChecked(entry->mode() == KwEquationModes::automatic);
    m_loadingBars = wasLoading;
    m_buttonBar->updateToolbar();
    fitToCurrentEntry();
}

void KwEquationCollection::fitToCurrentEntry()
{
    if (!scrollArea())
        return;
    QSize text(0, 0);
    if (const KwEquationWidget *entry = currentEntry()) {
        const int m = entry->markMargin();
        text = QSize(m + entry->measured().width, m + entry->measured().height);
    }
    // The scroll area widens the collection to its view and no further.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setMinimumSize(text);
}

void KwEquationCollection::applyStandardFont(const QString &family, double pointSize)
{
    KwEquationWidget *entry = currentEntry();
    if (entry && !entry->options().useStandardFont())
        m_buttonBar->setStandardFont(family, pointSize);
}

void KwEquationCollection::clear()
{
    deleteAllGraphics();
    m_currentIndex = -1;
    fitToCurrentEntry();
}

void KwEquationCollection::update()
{
    if (KwEquationWidget *entry = currentEntry())
        m_textBar->setTabStopWidth(entry->options().tabWidth());
    QWidget::update();
}

void KwEquationCollection::updateFromTextEditor(const QString &html, const QString &plainText,
                                                KwEquationMode mode, bool forceUpdate)
{
    KwEquationWidget *entry = currentEntry();
    if (m_loadingBars || m_entryRefused)
        return;
    if (!entry) {
        // Typed into a document without entries (after Close, or once the last entry was
        // deleted): the text becomes its first entry instead of being dropped.
        if (plainText.isEmpty())
            return;
        const bool wasAdopting = std::exchange(m_adoptingBarText, true);
        emit entryWanted();
        m_adoptingBarText = wasAdopting;
        entry = currentEntry();
        if (!entry)
            return;
    }
    const QString before = entry->text();
    const KwEquationMode modeBefore = entry->mode();
    // One change, laid out once; forced, it is laid out also with the same text (the
    // bar edits the entry's options in place).
    entry->setContent(html, mode, forceUpdate);
    // The bar's document and the entry are in step.
    if (m_barDocuments.contains(entry) && m_barDocuments[entry].document == textEdit()->document())
        m_barDocuments[entry].text = entry->text();
    // Aligned equals, column vectors or the Equation Options set from the bar are
    // stored with the entry as much as its text.
    const QByteArray options = storedOptions(entry->options());
    const bool optionsChanged = m_announcedEntry == entry && options != m_announcedOptions;
    m_announcedEntry = entry;
    m_announcedOptions = options;
    // What the user typed, formatted or chose changes the document, which must then be
    // saved.
    if (entry->text() != before || mode != modeBefore || optionsChanged)
        entry->setModified(true);
    update();
}

void KwEquationCollection::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(rect(), background());
    // The entry's text is already zoomed in its font sizes; it is drawn at its own scale.
    if (KwEquationWidget *entry = currentEntry())
        entry->paintOn(&painter, entry->pageRectangle());
}

int KwEquationCollection::wheelStep(int maximum)
{
    if (maximum < 1)
        return 0;
    return int(40 * std::log(double(maximum)));
}

void KwEquationCollection::wheelEvent(QWheelEvent *event)
{
    QScrollArea *area = scrollArea();
    if (!area)
        return;
    QScrollBar *bar = area->verticalScrollBar();
    const int step = wheelStep(bar->maximum());
    if (event->angleDelta().y() <= 0)
        bar->setValue(bar->value() + step);
    else
        bar->setValue(bar->value() - step);
    update();
}

void KwEquationCollection::buildScrollConnections()
{
    qCDebug(kwEquationAppLog) << "buildScrollConnections";
    if (m_scrollConnected || !scrollArea())
        return;
    m_scrollConnected = true;
    fitToCurrentEntry();
    connect(scrollArea()->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &KwEquationCollection::scrollValueChanged);
    connect(textEdit(), &QTextEdit::textChanged, this, &KwEquationCollection::textEditChanged);
    connect(textEdit()->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &KwEquationCollection::textEditScrollValueChanged);
}

void KwEquationCollection::rebuildBlockPositions()
{
    // The top of each block as laid out, which is where a walk down the viewport from
    // the top first meets that block.
    m_blockPositions.clear();
    QTextDocument *document = textEdit()->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        m_blockPositions.append(int(document->documentLayout()->blockBoundingRect(block).top()));
    if (m_blockPositions.isEmpty())
        m_blockPositions.append(0);
    m_blockPositions.first() = 0;
}

void KwEquationCollection::scrollValueChanged(int value)
{
    QList<int> lines;
    if (KwEquationWidget *entry = currentEntry())
        lines = entry->linePositions();
    const auto found = std::find_if(lines.cbegin(), lines.cend(),
                                    [value](int position) { return position > value; });
    const int c = int(found - lines.cbegin());
    qCDebug(kwEquationAppLog) << "Destination" << c << "scrollEntry" << m_textFollowsDisplay;
    m_displayFollowsText = false;
    if (m_textFollowsDisplay && m_textEdited) {
        textEdit()->verticalScrollBar()->setValue(0);
        rebuildBlockPositions();
        m_textEdited = false;
        qCDebug(kwEquationAppLog) << "Scroll positions" << m_blockPositions;
    }
    m_displayFollowsText = false;
    if (c < m_blockPositions.size() && m_textFollowsDisplay)
        textEdit()->verticalScrollBar()->setValue(m_blockPositions.at(c));
    m_textFollowsDisplay = true;
}

void KwEquationCollection::textEditChanged()
{
    m_textEdited = true;
}

void KwEquationCollection::textEditScrollValueChanged(int value)
{
    Q_UNUSED(value);
    const int n = textEdit()->cursorForPosition(QPoint(0, 0)).blockNumber();
    m_textFollowsDisplay = false;
    qCDebug(kwEquationAppLog) << "scrollDisplay" << m_displayFollowsText;
    if (m_displayFollowsText && scrollArea()) {
        if (KwEquationWidget *entry = currentEntry()) {
            const QList<int> &lines = entry->linePositions();
            if (n >= 0 && n < lines.size())
                scrollArea()->verticalScrollBar()->setValue(lines.at(n));
        }
    }
    m_displayFollowsText = true;
    qCDebug(kwEquationAppLog) << "textEditScrollValueChanged()" << n;
}

void KwEquationCollection::moveCursorToBlock(int block)
{
    QTextEdit *edit = textEdit();
    QTextCursor cursor = edit->textCursor();
    cursor.movePosition(QTextCursor::Start);
    if (block >= 0 && block <= edit->document()->lastBlock().blockNumber()) {
        for (int i = 0; i < block; ++i)
            cursor.movePosition(QTextCursor::NextBlock);
    }
    m_displayFollowsText = false;
    edit->setTextCursor(cursor);
    edit->setFocus();
}

void KwEquationCollection::writeBlock(QDataStream &stream) const
{
    stream << blockTag << blockVersion << qint32(m_graphics.size());
    for (KwGraphicBase *graphic : m_graphics) {
        if (auto *entry = qobject_cast<KwEquationWidget *>(graphic))
            entry->writeBlock(stream);
    }
    stream << qint32(m_currentIndex) << blockEnd;
}

void KwEquationCollection::replaceEntries(const QList<KwEquationWidget *> &entries, int current)
{
    clear();
    for (KwEquationWidget *entry : entries)
        addGraphic(entry);
    if (current >= 0 && current < m_graphics.size())
        changeSelection(m_graphics.at(current));
}

KwEquationCollection::ReadResult KwEquationCollection::readBlock(QDataStream &stream)
{
    QString tag;
    stream >> tag;
    if (stream.status() == QDataStream::Ok && tag == blockTag)
        return readCurrentBlock(stream);
    // The older documents are searched for their tag from the start of the file.
    if (!stream.device() || !stream.device()->seek(0))
        return ReadResult::NotFound;
    stream.resetStatus();
    return readOlderDocument(stream);
}

KwEquationCollection::ReadResult KwEquationCollection::readCurrentBlock(QDataStream &stream)
{
    quint8 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok)
        return ReadResult::Damaged;
    if (version == 0)
        return ReadResult::Read;
    qint32 count = 0;
    stream >> count;
    const qint64 left = bytesLeft(stream);
    if (stream.status() != QDataStream::Ok || count < 0
        || (left >= 0 && count > left / minimumEntryBytes)) {
        qWarning("KwEquationCollection::readBlock: entry count %d does not fit the stream", count);
        return ReadResult::Damaged;
    }
    const KwFileVersion fileVersion = KwFileVersion::ofGeneration(currentDocument, true);

    // Read whole before anything changes, so that a damaged document leaves the open one.
    QList<KwEquationWidget *> entries;
    bool sound = true;
    for (qint32 i = 0; sound && i < count; ++i) {
        auto *entry = static_cast<KwEquationWidget *>(createGraphic(QString(), QString()));
        entries.append(entry);
        sound = entry->readBlock(stream, fileVersion);
    }
    qint32 current = -1;
    if (sound) {
        stream >> current;
        sound = stream.status() == QDataStream::Ok;
    }
    if (!sound) {
        qWarning("KwEquationCollection::readBlock: damaged entry block");
        qDeleteAll(entries);
        return ReadResult::Damaged;
    }
    QString end;
    stream >> end;
    stream.resetStatus();
    replaceEntries(entries, current);
    return ReadResult::Read;
}

KwEquationCollection::ReadResult KwEquationCollection::readOlderDocument(QDataStream &stream)
{
    QIODevice *device = stream.device();
    auto readOne = [&](int documentVersion,
                       bool (KwEquationWidget::*reader)(QDataStream &, const KwFileVersion &)) {
        const KwFileVersion fileVersion = KwFileVersion::ofGeneration(documentVersion, false);
        auto *entry = static_cast<KwEquationWidget *>(createGraphic(QString(), QString()));
        if (!(entry->*reader)(stream, fileVersion)) {
            delete entry;
            qWarning("KwEquationCollection::readBlock: damaged version %d document",
                     documentVersion);
            return ReadResult::Damaged;
        }
        replaceEntries({entry}, 0);
        return ReadResult::Read;
    };
    if (seekToTag(stream, QStringLiteral("KwE3DOC"), true))
        return readOne(version3Document, &KwEquationWidget::readVersion3);
    stream.resetStatus();
    if (!device->seek(0))
        return ReadResult::NotFound;
    if (seekToTag(stream, QStringLiteral("KwE"), true))
        return readOne(version4Document, &KwEquationWidget::readVersion4);
    return ReadResult::NotFound;
}
