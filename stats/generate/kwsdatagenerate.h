#pragma once

// Installs the column formula dialog and the data generator dialog into the data
// table's dialog hooks (KwSDataDialogs). Each run goes through the dialog seam.
void installDataGeneratorDialogs();
