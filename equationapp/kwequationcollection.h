#pragma once

#include "equationapp/kwequationmode.h"
#include "shell/graphics/kwgraphiccollection.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>

class KwEEntryButtonBar;
class KwEEntryTextBar;
class KwEOptions;
class KwEquationWidget;
class QTextDocument;
class QTextEdit;

// The equation document: a list of entries of which one is current, and the two entry
// bars that edit it. Text typed in the text bar flows into the current entry, an entry
// that becomes current flows back into the bars, and the entry's display and the text
// edit scroll together line by line.
class KwEquationCollection : public KwGraphicCollection
{
    Q_OBJECT

public:
    static constexpr quint8 blockVersion = 1;
    enum class ReadResult { Read, NotFound, Damaged };

    explicit KwEquationCollection(QWidget *parent = nullptr);
    ~KwEquationCollection() override;

    KwEEntryButtonBar *buttonBar() const;
    KwEEntryTextBar *textBar() const;
    QTextEdit *textEdit() const;
    KwEquationWidget *currentEntry() const;
    KwEquationWidget *entryAt(int index) const;
    KwEOptions *currentOptions() const { return m_currentOptions; }

    void addGraphic(KwGraphicBase *graphic) override;
    // Another entry made current (by a picture copied back from the target program, say)
    // goes to the bars, so that the next key goes into the entry on screen.
    void setCurrentIndex(int index) override;
    KwGraphicBase *createGraphic(const QString &owner, const QString &username) override;
    bool exportImage(const QString &fileName, const QString &unused, bool opaque, bool crop,
                     int prepareArgument, QString *error = nullptr) override;
    // The shell's "BaseDoc" settings and the view zoom.
    void readBaseDocSettings() override;
    // Writes the zoom last read or chosen as "viewZoom", not a view zoom set for a while
    // (the preferences show the document at the saved zoom, then at 1.0 again).
    void saveBaseDocSettings() override;
    double chosenZoom() const { return m_chosenZoom; }
    // A new view zoom: the entries' text sizes (the user's sizes times the zoom) and the
    // bars follow, so 200% shows the document at twice its 100% size.
    void setChosenZoom(double zoom);
    bool interviewPagesAdded() const { return m_interviewPagesAdded; }
    void setInterviewPagesAdded(bool added) { m_interviewPagesAdded = added; }

    // The bars show the entry: its options, its mode and its own document in the text
    // edit, which keeps the entry's undo history while other entries are edited.
    void loadEntryIntoBars(KwEquationWidget *entry);
    // The document the text edit shows for the entry (none before it was first shown).
    QTextDocument *barDocument(const KwEquationWidget *entry) const;
    // Empties the text edit for a document without a current entry (Close, the last entry
    // deleted), never emptying a document an entry still has.
    void clearBar();
    // The current entry's options were edited in place, outside the bars: the entry is
    // marked modified when what its block stores changed.
    void entryOptionsEdited();
    // In the window's scroll area the collection is at least as large as the current
    // entry's text and its margin, and otherwise fills the view; run when the current
    // entry changes or is laid out.
    void fitToCurrentEntry();
    void applyStandardFont(const QString &family, double pointSize);
    // Empties the list (deleting the entries) and leaves no current entry.
    void clear();
    void buildScrollConnections();

    // Block "KwEquationCollection"; the older single-entry documents are recognised when
    // the block's tag does not match. Nothing changes unless a whole block was read.
    void writeBlock(QDataStream &stream) const;
    ReadResult readBlock(QDataStream &stream);

    // The vertical position of the top of each block of the text edit at scroll value 0.
    const QList<int> &blockPositions() const { return m_blockPositions; }
    void setBlockPositions(const QList<int> &positions) { m_blockPositions = positions; }
    bool isTextEdited() const { return m_textEdited; }
    void setTextEdited(bool edited) { m_textEdited = edited; }
    bool textFollowsDisplay() const { return m_textFollowsDisplay; }
    bool displayFollowsText() const { return m_displayFollowsText; }
    // Scroll step of the wheel for a scroll bar maximum.
    static int wheelStep(int maximum);

signals:
    // Text was typed while the document has no entry: the window adds one (keeping what
    // the bar holds), into which the text then goes.
    void entryWanted();

public slots:
    void changeSelection(KwGraphicBase *newSelection) override;
    void update();
    void updateFromTextEditor(const QString &html, const QString &plainText, KwEquationMode mode,
                              bool forceUpdate);
    void scrollValueChanged(int value);
    void textEditChanged();
    void textEditScrollValueChanged(int value);
    void moveCursorToBlock(int block);

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void rebuildBlockPositions();
    ReadResult readCurrentBlock(QDataStream &stream);
    ReadResult readOlderDocument(QDataStream &stream);
    void replaceEntries(const QList<KwEquationWidget *> &entries, int current);
    void watchEntry(KwEquationWidget *entry);
    // The entry's document, made from its text the first time, made again when its text
    // was changed other than through the bar (a read, a zoom, a load from the history).
    QTextDocument *documentFor(KwEquationWidget *entry);
    // Puts document into the text edit; the one shown before goes when no entry has it.
    void showDocument(QTextDocument *document);
    bool isEntryDocument(const QTextDocument *document) const;

    // Built here, then shown on the window's tool bars, which may delete them first.
    QPointer<KwEEntryButtonBar> m_buttonBar;
    QPointer<KwEEntryTextBar> m_textBar;
    KwEOptions *m_currentOptions = nullptr;
    // The options of this entry as the bars last announced them, as stored: the bar
    // edits them in place, so a change shows only against this copy.
    QPointer<KwEquationWidget> m_announcedEntry;
    QByteArray m_announcedOptions;
    bool m_textEdited = false;
    bool m_textFollowsDisplay = false;
    bool m_displayFollowsText = false;
    bool m_loadingBars = false;
    bool m_entryRefused = false; // the current entry's text is beyond the bounds
    bool m_adoptingBarText = false; // an entry is being made for the text in the bar
    bool m_interviewPagesAdded = false;
    double m_chosenZoom = 1.5;
    bool m_scrollConnected = false;
    QList<int> m_blockPositions;
    // Each entry's document in the text edit, with the entry text it was last in step with
    // (the HTML the bar sent, or the text it was made from). Parented to the text edit,
    // which must never hold a deleted one: the document of an entry that goes while it is
    // shown stays until another is shown.
    struct BarDocument
    {
        QPointer<QTextDocument> document;
        QString text;
    };
    QHash<const QObject *, BarDocument> m_barDocuments;
    QPointer<QTextDocument> m_refusalDocument; // shows why an entry cannot be edited
};
