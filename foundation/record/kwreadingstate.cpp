/*
 * Until a document reader sets them, these globals describe a current drawing.
 */
#include "foundation/record/kwreadingstate.h"

bool qtStreamFormat = true;
int fileFormatVersion = 7;
