#pragma once
// Another program asks a program to close by SIGTERM, where Windows sent its main window WM_CLOSE: the
// program closes as if the user had closed its main window (asking to save what is unsaved).

#include <functional>

namespace ui {

// Calls close on the event loop's thread for every SIGTERM from now on. Call once, after the application
// object exists.
void HandleCloseRequests(std::function<void()> close);

} // namespace ui
