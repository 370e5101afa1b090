#pragma once

#include "figures/framework/kwfigurekind.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVector>

class KwEditData;
class KwFigure;

// The registry that creates, numbers and owns figures. A figure's unique ID is its
// index here, so lookup is an array index. An index is never given twice: a figure
// released with its document (or discarded) leaves its slot empty, so that an ID kept
// anywhere finds no figure rather than another one. Figures deleted from a page stay
// for undo until the page goes. The drawing program has one global registry; a preview
// may keep a local one.
class GADFactory
{
public:
    GADFactory();
    virtual ~GADFactory();
    GADFactory(const GADFactory &) = delete;
    GADFactory &operator=(const GADFactory &) = delete;

    // The program's registry, made on first use and cleared as the application object
    // goes (its post routines).
    static GADFactory &global();

    // A figure of the type's kind (made as 22, 24, 25 or 26, a text box is 23),
    // registered here; none for a type whose kind makes no figure (64) or that no family
    // registered (70, types beyond the kinds). requestedId 0 takes the next index; another
    // value is used unless in use, which gives -1.
    KwFigure *createFigure(int type, bool creationFlag, int requestedId);
    // The same with style's copy as its style record instead of the defaults from the
    // settings: for figures that make many members of one style.
    KwFigure *createFigure(int type, const KwEditData &style);
    // None, with "Figure Not Found from ID" in the debug log, outside the list.
    KwFigure *figureFromId(int id) const;
    bool isIdInUse(int id) const;
    int indexOf(const KwFigure *figure) const;
    // The first registered figure last copied from source.
    KwFigure *findCopyOf(const KwFigure *source) const;
    // Takes the figure (appending it when absent) and gives it its index as ID.
    int registerFigure(KwFigure *figure);
    // Told by a figure this registry holds when its copy source changes.
    void noteCopySource(KwFigure *figure);
    // Deletes a figure that nothing refers to (a creation abandoned, a read refused), with
    // the members of a group (a diagram makes its own before its record is read), as
    // releaseFigures does; its ID stays taken and finds no figure from now on.
    void discardFigure(KwFigure *figure) { releaseFigures({figure}); }
    // Deletes every figure of roots that this registry owns, with the members of the
    // groups among them (their removed ones too), and empties their slots; figures it
    // does not own are not touched, so a list of figures already gone is harmless. Copy
    // sources that named a released figure are forgotten.
    void releaseFigures(const QVector<KwFigure *> &roots);
    // Whether the figure is one this registry holds now; the figure is not read.
    bool owns(const KwFigure *figure) const { return m_Index.contains(figure); }
    // Deletes every figure, in list order.
    void clear();

    // Slots given out, the emptied ones included: the next ID.
    int size() const { return m_Figures.size(); }
    // Figures held now.
    int liveCount() const { return m_Index.size(); }

    // The kinds: one row per type number, registered by the kind's family from
    // registerFigureFamilies() (or, for the layers above figures, once by the program
    // through registerFamiliesOnce). A row for a type already known replaces it.
    static void registerKinds(const KwFigureKind *rows, int count);
    template <int N>
    static void registerKinds(const KwFigureKind (&rows)[N]) { registerKinds(rows, N); }
    // Runs a registration of the layers above figures once per run (the text boxes).
    static void registerFamiliesOnce(void (*registration)());
    // The kind of a type number; none for a type no family registered.
    static const KwFigureKind *kind(int type);
    // Every registered kind in the order of the type numbers: the stored types.
    static QVector<const KwFigureKind *> kinds();
    // A test's stand-in family: the maker makes every kind of the class name
    // until that family registers its kinds again. The program's first registration of
    // the families keeps a stand-in named before it.
    static void registerMaker(const QString &className, GADFigureMaker maker);
    // The class name of a type's kind; empty for 64, 70 and unknown types.
    static QString className(int type);
    // Whether the type's kind makes a figure.
    static bool canCreate(int type);

private:
    KwFigure *makeFigure(int type, int requestedId, const KwEditData *style, bool creationFlag);
    QVector<KwFigure *> m_Figures;
    // Slot of every figure held: ownership is asked without reading the figure.
    QHash<const KwFigure *, int> m_Index;
    // The figures held that name a copy source: a release forgets the sources it frees
    // without a pass over every figure.
    QSet<KwFigure *> m_Copies;
};

// The canvas interaction mode while a figure of the type is being created, from its
// kind; 11 (the page makes it) for a type of no kind.
int creationMode(int type);
// The type number of a tool code of the version-3 and version-4 drawing files; 1
// (a line) for unknown codes.
int convertLegacyToolCode(int code);
// Whether the code is one of the tool codes convertLegacyToolCode knows.
bool isLegacyToolCode(int code);

// Registers the kinds of every figure family with the factory: the one place that names
// the families' registration functions (kwfigurefamilies.cpp). The factory calls it
// before it first makes or looks up a kind.
void registerFigureFamilies();
