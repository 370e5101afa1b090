#pragma once

#include "shell/mainwindow/kwmainwindow.h"

class KwEEntryButtonBar;
class KwEEntryTextBar;
class KwEquationCollection;
class KwEquationWidget;
class QSettings;
class QWizard;

// The equation program's main window: a document of equation entries above the Manage
// tool bar and the two entry bars, each bar on a row of its own.
class KwEquationWindow : public KwMainWindow
{
    Q_OBJECT

public:
    explicit KwEquationWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~KwEquationWindow() override;

    void startUp() override;
    void createActions() override;
    void createToolBars() override;
    void createMenus() override;
    void actionsCreated() override;
    void focusReturnedHook() override;
    void updateManageToolBar() override;
    void createCentralWidget() override;
    // The Manage tool bar for the mode and the current target.
    void refreshToolBarForTarget();

    bool saveFile(const QString &path) override;
    bool readFile(const QString &path, KwGraphicCollection *collection,
                  QByteArray *geometry) override;
    int readForMerge(const QString &path, QByteArray *geometry) override;
    void applyState(const QByteArray &geometry) override;

    KwEquationCollection *equationCollection() const;
    KwEEntryButtonBar *buttonBar() const;
    KwEEntryTextBar *textBar() const;
    QToolBar *manageToolBar() const { return m_manageToolBar; }
    QToolBar *buttonBarToolBar() const { return m_buttonBarToolBar; }
    QToolBar *textBarToolBar() const { return m_textBarToolBar; }
    QAction *copyAsAction() const { return m_copyAsAction; }
    QMenu *copyAsMenu() const { return m_copyAsMenu; }
    const QList<QAction *> &copyAsActions() const { return m_copyAsActions; }
    QAction *evaluateAction() const { return m_evaluateAction; }
    QAction *degRadAction() const { return m_degRadAction; }
    QSettings *handOverSettings() const { return m_handOver; }
    QWizard *interviewWizard() const { return m_wizard; }
    QString handOverFontName() const { return m_handOverFontName; }
    double handOverFontSize() const { return m_handOverFontSize; }
    bool degrees() const { return m_degrees; }
    quint8 connectionTarget() const { return m_connectionTarget; }
    void setConnectionTarget(quint8 target) { m_connectionTarget = target; }
    QString connectedFile() const { return m_connectedFile; }
    void setConnectedFile(const QString &path) { m_connectedFile = path; }
    // The icon of "Connect to External Program" for a target number.
    static QString targetIcon(int target);

public slots:
    void runInterview() override;
    void rerunInterview() override;
    void createGraphics() override;
    void toolsPreferences() override;
    void editGraphic() override;
    void changeSelection(KwGraphicBase *graphic) override;
    void editSelection(KwGraphicBase *graphic) override;
    void cleanUp() override;
    void newGraphic() override;
    void newCopyGraphic() override;
    // The entry that becomes current in its place is loaded into the bars.
    void deleteGraphic(KwGraphicBase *deletedWidget) override;
    // The entry's history is the text bar's: undo and redo act on its text edit, from
    // whichever widget has the keys.
    void editUndo() override;
    void editRedo() override;
    void editCut() override;
    void editSelectAll() override;
    void editPaste() override;
    void editCopy() override;
    void interviewComplete(int result);

    // Each sets its target, makes its action the Connect default, stores it as
    // "defaultConnect", titles the window and shows the target in the tool bars.
    void connectToWord() override;
    void connectToPowerpoint() override;
    void connectToOneNote() override;
    void connectToPages() override;
    void connectToKeynote() override;
    void connectToLibreMath() override;
    void connectToMathML() override;
    void connectToLatex() override;
    void connectBreak() override;
    // "Copy Equation and Return": the target's format on the clipboard, or in an
    // inserted-object run the picture for the office add-in, and the program ends.
    void greenTick() override;
    void redCross() override;
    // Brings forward a top-level window titled exactly "Word", when there is one.
    void raiseWordWindow();
    void pasteIntoOneNote();

    // Each makes its action the Copy As default, then copies the current entry.
    void copyAsLaTeX();
    void copyAsUnwrappedLatex();
    void copyAsMoodle();
    void copyAsMathML();
    void copyAsOMML();
    void copyAsLibre();
    // Runs the Copy As default (Ctrl+G).
    void editCopyAs();
    // Evaluates the entry bar's selection (or the clipboard's text) and leaves the number
    // on the clipboard; an undefined result leaves the clipboard alone.
    void editEvaluate();
    void editDegRad();
    // No EMF writer exists on this system: reports that nothing was written.
    bool saveAsEMF(const QString &fileName);
    // New and Open (also of a recent file) first ask whether to save a changed document.
    void fileNew() override;
    void fileOpen() override;
    void openRecentFile() override;
    void fileClose() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readHandOverFont();
    // A new entry at the end of the document; clearBar empties the text bar for it,
    // else the entry takes what the bar holds.
    void addEntry(bool clearBar);
    void chooseCopyAs(int row, void (KwEquationWidget::*writer)());
    void connectEntry(KwGraphicBase *entry);
    void connectToTarget(int target);
    void insertIntoObject();

    QToolBar *m_manageToolBar = nullptr;
    QToolBar *m_buttonBarToolBar = nullptr;
    QToolBar *m_textBarToolBar = nullptr;
    QAction *m_copyAsAction = nullptr;
    QMenu *m_copyAsMenu = nullptr;
    QList<QAction *> m_copyAsActions;
    QAction *m_evaluateAction = nullptr;
    QAction *m_degRadAction = nullptr;
    QSettings *m_handOver = nullptr;
    QString m_handOverFontName = QStringLiteral("Times New Roman");
    double m_handOverFontSize = 12;
    QWizard *m_wizard = nullptr;
    bool m_degrees = true;
};
