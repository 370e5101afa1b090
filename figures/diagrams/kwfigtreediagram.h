#pragma once

#include "figures/groups/kwfiggroup.h"

#include <QtGui/QColor>
#include <QtGui/QFont>

class KwEditDataLine;
class KwTreeLayout;

// What the tree's design dialog chose.
struct KwTreeDesign
{
    QString description = QStringLiteral("2,3,3");
    double space = 0.3;
    int startArrow = 0, startSize = 10;
    int midArrow = 0, midSize = 10;
    int endArrow = 0, endSize = 10;
    QFont font = QFont(QStringLiteral("Times New Roman"), 12);
    QColor color = QColor(Qt::black);
    bool branchProbabilities = false;
    bool nodeProbabilities = false;
    bool fractions = false;
};

// The probability tree diagram (type 62): a group of line figures built once, when the
// frame has been dragged out, from the design dialog. For every branch a visible branch
// line and an invisible outcome line carrying the node's label follow each other, column
// by column from the last, node by node from the top, in the group's per-mille square.
// Afterwards the tree is an ordinary group (drawn, saved and read as one); the design
// values are used only while building and neither kept nor copied.
class KwFigTreeDiagram : public KwFamilyFigure<KwFigTreeDiagram, KwEditData, KwFigGroup>
{
    Q_OBJECT

public:
    using Design = KwTreeDesign;

    KwFigTreeDiagram();
    // Undo carries the group's corners, record and member list.
    void assign(const KwFigTreeDiagram &other) { KwFigGroup::assign(other); }
    // The tree's copy and one of each member: restyles reach the members.
    KwUndoRec *makeUndoCopy() override;

    // Appends the members of the design to the group (the frame's height in pixels
    // bounds the columns) and lays them out.
    void build(const Design &design);

    // Runs the design dialog; builds only when it was accepted. Keeps the figure always.
    bool finishCreationStep(QWidget *parent, int step) override;
    // The design dialog; false when cancelled. Defined with the dialogs
    // (figures/dialogs/kwfiguredialogtable.cpp).
    static bool askDesign(QWidget *parent, Design *design);
    // The properties answer ungroupAnswer ("Ungroup Now": the page ungroups the tree) or 0.
    static constexpr int ungroupAnswer = 62;
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);

private:
    // defaults: the line defaults, taken from the first line made (defaultsTaken is false
    // until then). labelAspectRatio: the label's width over its height.
    void addLine(const Design &design, const KwVector &from, const KwVector &to, bool branchLine,
                 const QString &label, double labelAspectRatio, KwEditDataLine &defaults,
                 bool &defaultsTaken);
    // Puts a branch line's label beside the line (branch: its direction in the members'
    // coordinates), clear of it at any slope, on the outer side of its fan.
    void placeLabelBeside(KwEditDataLine &record, const KwVector &branch, double aspect) const;
    double framePixelHeight() const;
};

void registerTreeDiagramFigures();
