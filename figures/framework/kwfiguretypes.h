#pragma once

// The figure type table: for every type number the class the factory makes and what it
// sets after construction. Read by GADFactory only.
struct KwFigureTypeRow
{
    enum StyleDefaults { NoStyleDefaults, CreationFlagDefaults, ForcedDefaults };

    int type;
    const char *className;
    StyleDefaults styleDefaults;
    bool noFill;
    bool noPen;
    // The type the figure keeps and files store (text boxes are all 23).
    int storedType;
};

// Rows for types 0 to 78 in order; a row with no class name makes nothing.
const KwFigureTypeRow *figureTypeRow(int type);
constexpr int figureTypeCount = 79;

struct KwCreationModeRow
{
    int first;
    int last;
    int mode;
};

struct KwLegacyToolRow
{
    int code;
    int type;
    const char *debugText;
};
