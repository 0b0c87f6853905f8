#pragma once
// The Win32 message model: every thread that calls one of these functions gets a message queue;
// windows without a screen (message windows) belong to the thread that created them and receive
// their posted and sent messages and their timer ticks through that thread's message loop.
//
// As on Windows, a message sent to another thread's window is handled by that thread inside its
// GetMessage, PeekMessage or WaitMessage; the sender waits for the result and meanwhile handles the
// messages sent to its own thread, so two threads sending to each other do not deadlock.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>

namespace win {

struct WindowRecord;
using HWND = WindowRecord*;

struct Message {
    HWND hwnd; // null for a thread message
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    uint32_t time; // the tick count when the message was posted or the timer tick generated
};

inline constexpr uint32_t WM_CLOSE = 0x0010;
inline constexpr uint32_t WM_QUIT = 0x0012;
inline constexpr uint32_t WM_TIMER = 0x0113;
inline constexpr uint32_t WM_USER = 0x0400;
inline constexpr uint32_t WM_APP = 0x8000;

using WindowProc = std::function<intptr_t(HWND, uint32_t message, uintptr_t wParam, intptr_t lParam)>;
using TimerProc = std::function<void(HWND, uintptr_t id, uint32_t tickTime)>;

// A small nonzero number, fixed for the life of the calling thread and never given to another.
uint32_t GetCurrentThreadId();

// False when the thread has no message queue (it never called a message function, or it has ended).
bool PostThreadMessage(uint32_t threadId, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Retrieval takes, in this order: the posted messages, then WM_QUIT, then one WM_TIMER of a due
// timer; messages sent by other threads are handled before and are never returned. A window filter
// takes only that window's messages; a message range (both bounds 0: any) takes only messages in
// it, but WM_QUIT is taken whatever the filter.

// Waits for a message; false when it is WM_QUIT (whose wParam is the exit code).
bool GetMessage(Message& msg, HWND filter = nullptr, uint32_t filterMin = 0, uint32_t filterMax = 0);
// Never waits; false when no message is there. Without remove the message stays in the queue.
bool PeekMessage(Message& msg, HWND filter, bool remove, uint32_t filterMin = 0, uint32_t filterMax = 0);
// Waits until a message can be retrieved (true) or the time-out has passed (false).
bool WaitMessage(std::chrono::milliseconds timeout);
void PostQuitMessage(int exitCode);

// The same number in 0xC000..0xFFFF for the same name, ignoring case, within the process; 0 for an
// empty name or when every number has been given.
uint32_t RegisterWindowMessage(std::string_view name);

// A window that only receives messages, owned by the calling thread until it is destroyed or the
// thread ends.
HWND CreateMessageWindow(std::string_view className, std::string_view windowName, WindowProc proc);
// Also drops the window's timers and queued messages; a thread waiting in SendMessage on it gets 0.
bool DestroyWindow(HWND window);
bool IsWindow(HWND window);

// A null window posts a thread message to the calling thread.
bool PostMessage(HWND window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// 0 when the window does not exist or is destroyed, or its thread ends, before the message is handled.
intptr_t SendMessage(HWND window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Calls the window procedure, or for a WM_TIMER of a timer with a procedure, that procedure (only
// while the timer is still set). A thread message goes nowhere and gives 0.
intptr_t DispatchMessage(const Message& msg);

// Ticks at the interval (at least 10 ms) through the message loop of the window's thread; with a
// null window, a thread timer of the calling thread whose id is chosen here unless id names one of
// its timers. Setting an existing timer again replaces it. Answers the timer id (1 for the id 0 of
// a window), or 0 when the window does not exist.
uintptr_t SetTimer(HWND window, uintptr_t id, uint32_t intervalMs, TimerProc proc = {});
// False when there is no such timer. No tick of the timer is retrieved after it returns, and a tick
// already retrieved for a timer procedure is no longer dispatched.
bool KillTimer(HWND window, uintptr_t id);

} // namespace win
