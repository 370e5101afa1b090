#pragma once

#include "draw/page/kwdrawtool.h"
#include "draw/window/kwdrawactiontable.h"

#include "shell/mainwindow/kwmainwindow.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QRect>

#include <array>
#include <memory>

class KwColorButton;
class KwDrawInterviewDefaults;
class KwDrawPage;
class KwDrawPageCollection;
class KwLineStyleCombo;
class KwLineWidthCombo;
class KwShadeStyleCombo;
class KwZoomCombo;
class QActionGroup;
class QSettings;
class QSlider;
class QToolButton;
class QWizard;

// The drawing program's main window: the frame plus the drawing tools, the secondary
// commands, the format tool bar and the editor tool bars, kept in step with the current
// drawing page. The action, menu and tool-bar layouts are the rows of
// kwdrawactiontable.cpp.
class KwDraw : public KwMainWindow
{
    Q_OBJECT

public:
    using Secondary = KwDrawActionTable::Secondary;
    using Window = KwDrawActionTable::Window;
    using ToolGroup = KwDrawActionTable::ToolGroup;

    explicit KwDraw(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~KwDraw() override;

    void createActions() override;
    void createToolBars() override;
    void createMenus() override;
    void actionsCreated() override;
    void createGraphics() override;
    void focusReturnedHook() override;
    void updateManageToolBar() override;
    void checkClipboardForGraphic() override;

    bool saveFile(const QString &path) override;
    bool readFile(const QString &path, KwGraphicCollection *collection,
                  QByteArray *geometry) override;
    int readForMerge(const QString &path, QByteArray *geometry) override;
    void applyState(const QByteArray &geometry) override;

    // Adds a page the window made to the document and wires it.
    virtual void addDrawing(KwGraphicBase *page);

    KwDrawPageCollection *drawCollection() const;
    KwDrawPage *currentDrawing() const;

    QAction *secondaryAction(Secondary which) const { return m_secondary[size_t(which)]; }
    QAction *windowAction(Window which) const { return m_window[size_t(which)]; }
    // The action of a tool row or line-type entry by its name ("toolLine"); none for
    // other names.
    QAction *toolAction(const QString &name) const { return m_toolActions.value(name); }
    // The checkable action of a tool number; none for numbers without one.
    QAction *actionForTool(KwDrawTool tool) const { return m_actionOfTool.value(tool); }
    QAction *lineDefaultsAction() const { return m_lineDefaults; }
    QToolButton *toolButton(ToolGroup group) const { return m_toolButtons[size_t(group)]; }
    QMenu *toolMenu(ToolGroup group) const { return m_toolMenus[size_t(group)]; }
    QMenu *lineTypeMenu() const { return m_lineTypeMenu; }
    QActionGroup *toolActionGroup() const { return m_toolActionGroup; }

    QToolBar *manageToolBar() const { return m_manageToolBar; }
    QToolBar *formatToolbar() const { return m_formatToolbar; }
    QToolBar *secondaryToolbar() const { return m_secondaryToolbar; }
    QToolBar *drawToolsToolbar() const { return m_drawToolsToolbar; }
    QToolBar *annotationToolbar() const { return m_annotationToolbar; }
    QToolBar *textEditorToolbar() const { return m_textEditorToolbar; }
    QToolBar *graphEditorToolbar() const { return m_graphEditorToolbar; }

    KwZoomCombo *zoomCombo() const { return m_zoomCombo; }
    KwLineStyleCombo *lineStyleCombo() const { return m_lineStyleCombo; }
    KwLineWidthCombo *lineWidthCombo() const { return m_lineWidthCombo; }
    KwColorButton *lineColorButton() const { return m_lineColorButton; }
    KwShadeStyleCombo *fillStyleCombo() const { return m_fillStyleCombo; }
    KwColorButton *fillColorButton() const { return m_fillColorButton; }
    QSlider *fillOpacitySlider() const { return m_fillOpacitySlider; }

    bool whiteboardMode() const { return m_whiteboardMode; }
    bool filmStripWasVisible() const { return m_filmStripWasVisible; }
    int toolButtonPopupMode() const { return m_toolButtonPopupMode; }

    // The 60 default-font keys ("Angle/Font" ...) in the order they are rewritten.
    static QStringList defaultFontKeys();

    // Picks a tool as its action does: the tool's group button takes its action as the
    // default and the action is checked (a tool without an action leaves both), then
    // the current page takes the tool.
    void chooseTool(KwDrawTool tool);
    // The tool rows' variants: the angle marks first set the snap level to 2; the 3-D
    // object first loads the 3-D galleries; the gallery selection runs the page's
    // gallery dialog, then picks "Use Gallery Image" whatever the dialog answered.
    void chooseAngleTool(KwDrawTool tool);
    void choose3DObjectTool(KwDrawTool tool);
    void chooseGalleryTool(KwDrawTool tool);

    // The first-run interview: its wizard (made with the window, pages added on the
    // first run) and the working copies of the defaults it reads and writes.
    QWizard *interviewWizard() const { return m_wizard; }
    KwDrawInterviewDefaults &interviewDefaults() const { return *m_interviewDefaults; }

public slots:
    void toolsPreferences() override;
    void editGraphic() override;
    void editSelection(KwGraphicBase *graphic) override;
    void newGraphic() override;
    void newCopyGraphic() override;
    // The frame's load of a stored graphic, then the select tool.
    void loadFromID(const KwImageID &info) override;
    // Repaints the current page.
    void loadFromIDHelper() override;
    void cleanUp() override;
    void changeSelection(KwGraphicBase *page) override;
    // New and Open first ask whether to save a changed document (Save, Discard, Cancel).
    void fileNew() override;
    void fileOpen() override;
    void openRecentFile() override;
    void runInterview() override;
    void rerunInterview() override;
    void interviewComplete(int result);
    void editCopy() override;
    void editCut() override;
    void editPaste() override;

    // Keeping the controls in step with the page.
    void updateTool(KwDrawTool newTool);
    void updateTransientToolbars();
    void updateZoomCombo();
    void zoomChanged();
    void enableButtons();

    // Editing and format commands.
    void group();
    void unGroup();
    void layoutBack();
    void layoutBackward();
    void layoutForward();
    void layoutFront();
    void reflectVertical();
    void reflectHorizontal();
    void reflectObliqueUp();
    void reflectObliqueDown();
    void removeLinks();
    void lockFigures(bool lock);
    void formatPainter();
    void toggleUseDynamic();
    void setAutoPoints(bool on);
    void setGAD0(bool);
    void setGAD1(bool);
    void setGAD2(bool);
    void setGAD3(bool);
    void interactiveWhiteboard();
    void lineColorChanged();
    void lineStyleChanged();
    void lineThicknessChanged();
    void fillColorChanged();
    void fillStyleChanged();
    void fillTransparencyChanged();
    void incZoom();
    void decZoom();
    void showTextEditor();
    void hideTextEditor();
    void showAnnotationToolbar();
    void hideAnnotationToolbar();
    void showGraphEditor();
    void hideGraphEditor();
    void showStatus(const QString &message, int timeout = 0);
    void helpReadQuickRefE();
    void helpReadQuickRefG();
    void helpReadQuickRefS();

    // Fonts and cursor.
    void changeDefaultFonts();
    void changeSelectedFonts();
    void _changeDefaultFonts(QString fontname, QString fontsize, QColor fontcolor,
                             bool changeSize, bool changeColor);
    void modifyFontEntry(QSettings &settings, QString key, QString fontname, QString fontsize,
                         QColor fontcolor, bool changeSize, bool changeColor);
    void changeCursor(int nc);

    // Background grid and galleries (kwdraw_grid.cpp, kwdraw_gallery.cpp).
    void showGrid(bool);
    void isometricGrid(bool on);
    void gridPreferences();
    void saveToGallery();

protected:
    // Closing the window and Quit ask the same first; Cancel keeps the window open.
    void closeEvent(QCloseEvent *event) override;

private:
    // Puts an editor on its tool bar the first time the bar is shown (once).
    static void placeEditor(QToolBar *bar, QWidget *editor);
    QWizard *m_wizard = nullptr;
    std::unique_ptr<KwDrawInterviewDefaults> m_interviewDefaults;
    bool m_interviewPagesAdded = false;
    // "Use Defaults (D)": inverts the page's line-defaults flag.
    void toggleLineDefaults();
    // A "Choose a Standard Default Line Type" entry: writes its row into group "Line".
    void writeLineType(const KwDrawActionTable::LineTypeRow &row);
    void showLineDefaults(bool on);
    void setSnapLevel(int level);
    void openQuickReference(const QString &path);
    // Window pixel sizes are given at 96 dots per inch.
    int scaled(int size) const;
    void buildToolBar();
    void addLineTypeMenu(QMenu *menu);

    QToolBar *m_manageToolBar = nullptr;
    QToolBar *m_formatToolbar = nullptr;
    QToolBar *m_secondaryToolbar = nullptr;
    QToolBar *m_drawToolsToolbar = nullptr;
    QToolBar *m_textEditorToolbar = nullptr;
    QToolBar *m_annotationToolbar = nullptr;
    QToolBar *m_graphEditorToolbar = nullptr;
    std::array<QMenu *, size_t(ToolGroup::Count)> m_toolMenus {};
    QMenu *m_lineTypeMenu = nullptr;

    KwLineStyleCombo *m_lineStyleCombo = nullptr;
    KwLineWidthCombo *m_lineWidthCombo = nullptr;
    KwZoomCombo *m_zoomCombo = nullptr;
    KwColorButton *m_lineColorButton = nullptr;
    KwShadeStyleCombo *m_fillStyleCombo = nullptr;
    QSlider *m_fillOpacitySlider = nullptr;
    KwColorButton *m_fillColorButton = nullptr;

    std::array<QAction *, size_t(Secondary::Count)> m_secondary {};
    std::array<QAction *, size_t(Window::Count)> m_window {};

    QHash<QString, QAction *> m_toolActions;
    QHash<KwDrawTool, QAction *> m_actionOfTool;
    QHash<KwDrawTool, ToolGroup> m_groupOfTool;
    QAction *m_lineDefaults = nullptr;
    bool m_lineDefaultsShown = false; // the check the window last gave m_lineDefaults
    std::array<QToolButton *, size_t(ToolGroup::Count)> m_toolButtons {};
    QActionGroup *m_toolActionGroup = nullptr;
    int m_toolButtonPopupMode = 1;
    bool m_filmStripWasVisible = false;
    bool m_whiteboardMode = false;
    QRect m_savedWindowRect;
};
