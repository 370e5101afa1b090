#pragma once

#include "shell/properties/kwpropertiespage.h"

#include <QtCore/QHash>
#include <QtCore/QRect>
#include <QtCore/QString>

class KwColorButton;
class KwGraph;
class KwLineStyleCombo;
class KwLineWidthCombo;
class KwOptionFunction4;
class KwOptionGraph4;
class KwPointStyleCombo;
class KwShadeStyleCombo;
class QCheckBox;
class QLabel;
class QPainter;
class QRadioButton;
class QSlider;
class QTextEdit;

// What the functions page and the two quick entry pages share: the function list typed
// one function per line into `functionEntry`, the line under the text cursor as the
// selected function, its equation preview in `equationwidget`, the style controls of the
// selected function and the list of the lines the graph cannot read. The page edits the
// graph model given (not owned, never null) through its setters: every change of the
// list text rebuilds the graph's function records at once. Styles belong to line positions: the
// record made for line i takes the options of record i, or of default function record
// i modulo 10 when there is none. A graph keeps at most ten functions (its stored forms
// hold no more), so lines past the tenth make no record and are named in the list of
// messages. Filling the controls from the graph never stores anything back.
class KwGFunctionListPage : public KwPropertiesPage
{
    Q_OBJECT

public:
    ~KwGFunctionListPage() override;

    KwGraph *graph() const { return m_graph; }
    int selectedFunction() const { return m_selected; }
    // The message shown for each line the graph cannot read, by line number.
    const QHash<int, QString> &lineMessages() const { return m_lineMessages; }

    // Why a function text cannot be read, or an empty text when it can.
    static QString readMessage(const QString &entered);

public slots:
    void cursorPositionChanged();
    void functionsChanged();

protected:
    // keepEmptyLines: an empty line makes a record with an empty text (the functions
    // page), or none (the quick entry pages).
    KwGFunctionListPage(KwGraph *graph, bool keepEmptyLines, QWidget *parent);

    // The list text of the records: their texts, a carriage return after each but the
    // last record.
    QString recordsText() const;
    // Sets the list text as plain text (each carriage return a paragraph); the cursor
    // keeps its line and column, or goes to the last line when the list got shorter.
    void setListText(const QString &text);
    // The records from the list text, handed to the graph's setFunctions.
    void readFunctionText();
    // The options the style controls show for function index: its record's, or default
    // record index modulo 10 past the records; null below 0.
    const KwOptionFunction4 *optionsShownFor(int index) const;
    // The five style controls (colour, width, line style, point style and size).
    void loadStyle(const KwOptionFunction4 &options);
    void storeStyle(KwOptionFunction4 &options) const;
    // The line under the cursor became the selection.
    virtual void selectionMoved() = 0;
    // The selected record's text typeset, fitted into the preview area.
    void paintEquationPreview(QPainter &painter);

    // The shading of inequations: half planes per function or one feasible region.
    // quickEntry: "Solid Shading if Possible" is always enabled and stored in both modes.
    struct Shading
    {
        QRadioButton *halfPlanes = nullptr;
        QRadioButton *feasibleRegion = nullptr;
        QCheckBox *solid = nullptr;
        KwShadeStyleCombo *style = nullptr;
        KwColorButton *colour = nullptr;
        QSlider *opacity = nullptr;
    };
    void buildShading();
    void loadShading(bool quickEntry);
    // Into the copies o (graph options) and target, the record whose ShadeBrush
    // half-plane mode writes (null: none); the caller hands them to the model.
    void storeShading(bool quickEntry, KwOptionGraph4 &o, KwOptionFunction4 *target,
                      bool storeSolid) const;
    // storeShading on copies of the graph's options and of function record `function`
    // (none for an index that names no record), handed to the model's setters.
    void storeShadingOf(bool quickEntry, int function, bool storeSolid);
    // storeStyle on a copy of function record `function`, handed to the model.
    void storeFunctionStyle(int function);
    QWidget *shadingGroup();

    // Angle unit of the plane: Degrees for 0, Radians for any other.
    void loadAngle();
    void storeAngle();

    KwGraph *m_graph = nullptr;
    QTextEdit *m_entry = nullptr;
    QWidget *m_preview = nullptr;
    QLabel *m_messages = nullptr;
    KwLineStyleCombo *m_lineStyle = nullptr;
    KwLineWidthCombo *m_lineWidth = nullptr;
    KwPointStyleCombo *m_pointStyle = nullptr;
    QSlider *m_pointSize = nullptr;
    KwColorButton *m_functionColor = nullptr;
    Shading m_shading;
    QRadioButton *m_degrees = nullptr;
    QRadioButton *m_radians = nullptr;
    QRect m_previewRect;
    int m_selected = 0;
    // Set while controls are filled from the graph: their signals store nothing.
    int m_filling = 0;

private:
    void showMessages();

    bool m_keepEmptyLines = true;
    QHash<int, QString> m_lineMessages;
    QHash<QString, QString> m_messageCache;
};

// Marks the controls as being filled while it lives.
class KwFillingGuard
{
public:
    explicit KwFillingGuard(int &count) : m_count(count) { ++m_count; }
    ~KwFillingGuard() { --m_count; }
    KwFillingGuard(const KwFillingGuard &) = delete;
    KwFillingGuard &operator=(const KwFillingGuard &) = delete;

private:
    int &m_count;
};
