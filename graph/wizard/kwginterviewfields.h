#pragma once

class KwOptionGraph4;
class QWizard;

// What the first-run interview does with the graph and axes pages' fields: add the
// pages, preset the fields from the graph defaults, and write the answers back.
namespace KwGInterviewFields {

// Adds the seven graph pages and the four axes pages, in their order.
void addPages(QWizard &wizard);
// A field is true exactly when the options have the value its picture stands for.
void setFields(QWizard &wizard, const KwOptionGraph4 &options);
// Two-picture pages set their option to the first field (the grid-edge page to
// "gridEdgeOn"); the others apply each checked field in order, so the last one wins,
// and a page without a checked picture leaves its options alone (the domain size
// excepted, which is 3 then). Sizes and function flags go into all ten function slots,
// axis choices into both axes.
void readFields(const QWizard &wizard, KwOptionGraph4 &options);

}
