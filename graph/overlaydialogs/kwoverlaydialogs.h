#pragma once

class KwGraphOverlay;
class KwGraphScene;

// Installs the overlay properties dialogs as the graph controller's overlay editor
// (KwG5UiInterface::setOverlayEditor): a double-click on an overlay, or the properties
// entry of its menu, runs the dialog of the overlay's kind.
void installOverlayDialogs();

// Runs the properties dialog of the overlay's kind on the overlay itself. True when it
// was accepted; false for a kind without a dialog, or when it was cancelled, and the
// overlay is then as it was.
bool runOverlayDialog(KwGraphScene *graph, KwGraphOverlay *overlay);
