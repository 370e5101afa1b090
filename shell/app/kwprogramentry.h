#pragma once

#include <functional>
#include <memory>

class KwApplication;
class KwMainWindow;

// The part of a program's start that follows the application object: pending events
// (a file-open event queued at launch arrives here), the window, its start-up, showing
// it, opening the handed-over file, and the event loop when enterLoop is set. Returns the
// event loop's exit code (0 when the command line only asked for the Word integration).
// The window is made by makeWindow after the pending events, and destroyed before return.
int runProgram(KwApplication &app, const std::function<std::unique_ptr<KwMainWindow>()> &makeWindow,
               bool enterLoop = true);
