#pragma once

// Installs the graph type chooser, the graph options dialog and the title dialog into
// the statistics graph's dialog hooks (KwSGraphDialogs). Each run goes through the
// dialog seam.
void installStatGraphDialogs();
