/*
 * Keeps one queue per participating thread and a process-wide registry that leads from thread ids
 * and window handles to those queues. Posting and sending append to the receiver's queue under its
 * mutex and signal its condition variable; retrieval scans the calling thread's own queue and
 * sleeps on that same variable. A sender waits on its own queue rather than the receiver's, so one
 * wake-up serves both an arriving answer and an incoming message. Shared pointers keep queues and
 * windows alive across the gaps between locks, so code that has found one rechecks its state after
 * locking. Dispatching is left to the caller's loop, which hands a retrieved message back for its
 * procedure to be run.
 */
#include "platform/win/MessageQueue.h"

#include "platform/win/AnsiCase.h"
#include "platform/win/Clock.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <sys/prctl.h>
#include <unordered_map>
#include <vector>

namespace win {
namespace {

using SteadyClock = std::chrono::steady_clock;

struct ThreadQueue;

// A message sent to another thread; the sender waits until the receiver marks it done.
struct SentMessage {
    HWND hwnd;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    // Answers are signalled through this queue; the shared pointer keeps its mutex and condition
    // variable alive for the receiver.
    std::shared_ptr<ThreadQueue> sender;
    intptr_t result = 0;
    bool done = false; // guarded by the sender's queue
};

struct Timer {
    HWND hwnd;
    uintptr_t id;
    SteadyClock::duration interval;
    // Shared so that a dispatch can keep the procedure alive after the timer has been replaced or
    // killed.
    std::shared_ptr<const TimerProc> proc; // null: the window procedure gets WM_TIMER
    SteadyClock::time_point due;
    // Tells a tick of this timer from one of a timer set later with the same window and id; it is
    // the lParam of the ticks of a timer with a procedure.
    intptr_t serial;
};

struct ThreadQueue {
    explicit ThreadQueue(uint32_t id) : threadId(id) {}

    const uint32_t threadId;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Message> posted;
    std::deque<std::shared_ptr<SentMessage>> sent;
    std::vector<Timer> timers;
    // A flag rather than an entry in posted, so the quit message comes after the posted messages,
    // however late those were added.
    bool quitPosted = false;
    int exitCode = 0;
    // Set once under the mutex when the thread ends. Whoever still holds the queue must test it
    // before adding anything, since nobody will read the queue again.
    bool ended = false;
};

} // namespace

// The record's address is the window handle. It refers to the queue but the queue does not refer
// back to it, so the two do not keep each other alive.
struct WindowRecord {
    std::string className;
    std::string windowName;
    WindowProc proc;
    std::shared_ptr<ThreadQueue> queue;
};

namespace {

constexpr uint32_t kFirstRegisteredMessage = 0xC000;
constexpr uint32_t kLastRegisteredMessage = 0xFFFF;
constexpr uint32_t kMinimumTimerInterval = 10;

// Lock order: the state's mutex before any queue's mutex; a queue's mutex is never held while a
// window or timer procedure runs or while another queue's mutex is taken.
struct MessageState {
    std::mutex mutex;
    std::unordered_map<uint32_t, std::shared_ptr<ThreadQueue>> queues;
    std::unordered_map<HWND, std::shared_ptr<WindowRecord>> windows;
    std::unordered_map<std::string, uint32_t> registeredMessages;
    uint32_t nextRegisteredMessage = kFirstRegisteredMessage;
};

MessageState& State() {
    static MessageState state;
    return state;
}

// Locks the sender's queue, so the caller must hold no queue mutex. The sender tests done under
// this same mutex, so it cannot miss the wake-up between its test and its wait.
void Complete(SentMessage& item, intptr_t result) {
    const std::lock_guard lock(item.sender->mutex);
    item.result = result;
    item.done = true;
    item.sender->wake.notify_all();
}

void CompleteAll(const std::vector<std::shared_ptr<SentMessage>>& items) {
    for (const auto& item : items) {
        Complete(*item, 0);
    }
}

// Tears the thread's queue down when the thread ends, as Windows does with its queue and windows.
class QueueOwner {
public:
    // A thread that never asked for its queue has nothing to tear down.
    ~QueueOwner() {
        if (queue_) {
            End();
        }
    }

    // Creates and registers the queue on the thread's first use. That first call takes the state's
    // mutex, which is not recursive, so the caller must not hold it.
    const std::shared_ptr<ThreadQueue>& Queue() {
        if (!queue_) {
            queue_ = std::make_shared<ThreadQueue>(GetCurrentThreadId());
            MessageState& state = State();
            const std::lock_guard lock(state.mutex);
            state.queues[queue_->threadId] = queue_;
        }
        return queue_;
    }

private:
    // Works in three steps: unregister the queue and its windows so that new lookups fail, mark
    // the queue ended and empty it, then answer the waiting senders. A sender that found the
    // window earlier either has its message in the list collected here or sees ended and gives up,
    // so none is left waiting.
    void End() {
        MessageState& state = State();
        {
            const std::lock_guard lock(state.mutex);
            state.queues.erase(queue_->threadId);
            std::erase_if(state.windows, [&](const auto& entry) { return entry.second->queue == queue_; });
        }
        std::vector<std::shared_ptr<SentMessage>> unanswered;
        {
            const std::lock_guard lock(queue_->mutex);
            queue_->ended = true;
            unanswered.assign(queue_->sent.begin(), queue_->sent.end());
            queue_->sent.clear();
            queue_->posted.clear();
            queue_->timers.clear();
        }
        // Done after the queue's mutex is released, because answering locks the senders' queues
        // and two queue mutexes must not be held together.
        CompleteAll(unanswered);
    }

    std::shared_ptr<ThreadQueue> queue_;
};

thread_local QueueOwner currentQueue;

ThreadQueue& CurrentQueue() {
    return *currentQueue.Queue();
}

// Returns a shared pointer, so the record and its procedure outlive the lock even if the window is
// destroyed meanwhile, for example by its own procedure.
std::shared_ptr<WindowRecord> FindWindowRecord(HWND window) {
    MessageState& state = State();
    const std::lock_guard lock(state.mutex);
    const auto found = state.windows.find(window);
    return found == state.windows.end() ? nullptr : found->second;
}

// The queue may have ended since the caller looked it up; testing under its mutex keeps a message
// from being accepted after the teardown.
bool Post(ThreadQueue& queue, const Message& message) {
    const std::lock_guard lock(queue.mutex);
    if (queue.ended) {
        return false;
    }
    queue.posted.push_back(message);
    queue.wake.notify_all();
    return true;
}

// Runs on the receiving thread with no mutex held. The answer is sent by the destructor of the
// local object, on a normal return as well as during unwinding.
void HandleSent(ThreadQueue& queue, SentMessage& item) {
    // The sender must hear back even when the procedure throws, or it would wait for ever.
    struct Answer {
        SentMessage& item;
        intptr_t result = 0;
        ~Answer() { Complete(item, result); }
    } answer{item};
    const std::shared_ptr<WindowRecord> window = FindWindowRecord(item.hwnd);
    // A window destroyed in the meantime leaves the result at 0, and a window of another thread is
    // not run here.
    if (window && window->queue.get() == &queue) {
        answer.result = window->proc(item.hwnd, item.message, item.wParam, item.lParam);
    }
}

struct Filter {
    HWND window;
    uint32_t min;
    uint32_t max;

    bool Matches(HWND hwnd, uint32_t message) const {
        // A null window and the range 0 to 0 each match everything. The range applies to timers
        // too: 0x0400 to 0x0400 leaves out WM_TIMER, which is 0x0113.
        return (!window || hwnd == window) && ((min == 0 && max == 0) || (message >= min && message <= max));
    }
};

// The next due period after now, keeping the timer's phase: the periods missed meanwhile are
// dropped rather than delivered as a backlog.
SteadyClock::time_point NextDue(const Timer& timer, SteadyClock::time_point now) {
    const auto missed = (now - timer.due) / timer.interval;
    return timer.due + (missed + 1) * timer.interval;
}

// A thread that waits for a timer wakes when the timer is due. The kernel lets a timed wait end up to 50 us late by
// default, which a timer started again at each tick (the debugger's run) pays at every tick.
void WakeOnTime() {
    // The slack is a property of the thread, so the thread-local initializer makes the system call
    // once per thread, on its first wait for a timer.
    thread_local const bool exact = prctl(PR_SET_TIMERSLACK, 1UL) == 0;
    static_cast<void>(exact);
}

// Handles sent messages and takes the first retrievable message that matches the filter, waiting
// for one until the deadline (a deadline in the past does not wait). False when none came.
bool Fetch(Message& msg, const Filter& filter, bool remove, SteadyClock::time_point deadline) {
    ThreadQueue& queue = CurrentQueue();
    std::unique_lock lock(queue.mutex);
    for (;;) {
        if (!queue.sent.empty()) {
            const std::shared_ptr<SentMessage> item = queue.sent.front();
            // Taken off before the procedure runs, since the procedure may itself retrieve or send
            // messages and would otherwise meet the same item again.
            queue.sent.pop_front();
            lock.unlock();
            HandleSent(queue, *item);
            lock.lock();
            // The queue was unlocked and may have changed in any way, so the scan starts over.
            // This also puts all waiting sent messages ahead of the posted ones.
            continue;
        }
        const auto posted = std::find_if(queue.posted.begin(), queue.posted.end(),
                                         [&](const Message& m) { return filter.Matches(m.hwnd, m.message); });
        if (posted != queue.posted.end()) {
            msg = *posted;
            if (remove) {
                queue.posted.erase(posted);
            }
            return true;
        }
        if (queue.quitPosted) {
            // The filter is not consulted here. A negative exit code is widened by sign extension,
            // so converting wParam back to int restores it.
            msg = Message{nullptr, WM_QUIT, uintptr_t(queue.exitCode), 0, GetTickCount()};
            // Merely looking leaves the quit pending; removing it clears the flag, so one request
            // yields one WM_QUIT.
            queue.quitPosted = !remove;
            return true;
        }
        const SteadyClock::time_point now = SteadyClock::now();
        // Picks the earliest due among the timers that pass the filter. A timer that does not pass
        // must not shorten the wait below, or the thread would wake for a tick it cannot return.
        Timer* next = nullptr;
        for (Timer& timer : queue.timers) {
            if (filter.Matches(timer.hwnd, WM_TIMER) && (!next || timer.due < next->due)) {
                next = &timer;
            }
        }
        if (next && next->due <= now) {
            msg = Message{next->hwnd, WM_TIMER, next->id, next->proc ? next->serial : 0, GetTickCount()};
            // Without removal the due time stays in the past, so the same tick is found again by
            // the next retrieval.
            if (remove) {
                next->due = NextDue(*next, now);
            }
            return true;
        }
        // Tested after the whole scan, so a deadline already past still returns whatever is there.
        if (now >= deadline) {
            return false;
        }
        // The wait ends at a signal, at the next tick or at the deadline, whichever is first; the
        // loop then scans again, so a spurious wake-up does no harm.
        const SteadyClock::time_point wakeAt = next ? std::min(next->due, deadline) : deadline;
        if (next) {
            WakeOnTime();
        }
        if (wakeAt == SteadyClock::time_point::max()) {
            queue.wake.wait(lock);
        } else {
            queue.wake.wait_until(lock, wakeAt);
        }
    }
}

// The queue that holds the timers of a window, or the calling thread's for a thread timer.
std::shared_ptr<ThreadQueue> TimerQueue(HWND window) {
    if (!window) {
        return currentQueue.Queue();
    }
    const std::shared_ptr<WindowRecord> record = FindWindowRecord(window);
    return record ? record->queue : nullptr;
}

bool HasTimer(const ThreadQueue& queue, HWND window, uintptr_t id) {
    return std::any_of(queue.timers.begin(), queue.timers.end(),
                       [&](const Timer& timer) { return timer.hwnd == window && timer.id == id; });
}

} // namespace

uint32_t GetCurrentThreadId() {
    static std::atomic<uint32_t> nextThreadId{1};
    thread_local const uint32_t threadId = nextThreadId++;
    return threadId;
}

bool PostThreadMessage(uint32_t threadId, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    std::shared_ptr<ThreadQueue> queue;
    {
        MessageState& state = State();
        const std::lock_guard lock(state.mutex);
        const auto found = state.queues.find(threadId);
        if (found == state.queues.end()) {
            return false;
        }
        // Copied so that the state's mutex can be released before posting; the queue stays valid
        // even if its thread ends in between.
        queue = found->second;
    }
    return Post(*queue, Message{nullptr, message, wParam, lParam, GetTickCount()});
}

bool GetMessage(Message& msg, HWND filter, uint32_t filterMin, uint32_t filterMax) {
    // With no deadline the wait ends only with a message, so the result carries no news. A WM_QUIT
    // that was posted like an ordinary message also ends the caller's loop.
    Fetch(msg, Filter{filter, filterMin, filterMax}, true, SteadyClock::time_point::max());
    return msg.message != WM_QUIT;
}

bool PeekMessage(Message& msg, HWND filter, bool remove, uint32_t filterMin, uint32_t filterMax) {
    return Fetch(msg, Filter{filter, filterMin, filterMax}, remove, SteadyClock::time_point::min());
}

bool WaitMessage(std::chrono::milliseconds timeout) {
    Message ignored{};
    // Looks without removing, so the message, quit request or tick remains for the next retrieval.
    // Sent messages are nevertheless handled during the wait.
    return Fetch(ignored, Filter{nullptr, 0, 0}, false, DeadlineAfter(timeout));
}

void PostQuitMessage(int exitCode) {
    ThreadQueue& queue = CurrentQueue();
    const std::lock_guard lock(queue.mutex);
    // Calling again before the quit is retrieved replaces the exit code and does not add a second
    // quit.
    queue.quitPosted = true;
    queue.exitCode = exitCode;
    queue.wake.notify_all();
}

uint32_t RegisterWindowMessage(std::string_view name) {
    if (name.empty()) {
        return 0;
    }
    MessageState& state = State();
    const std::lock_guard lock(state.mutex);
    // Inserts with the next free number in one look-up; a name already present keeps its own
    // number and the counter does not move.
    const auto [entry, added] = state.registeredMessages.try_emplace(CharLowerA(name), state.nextRegisteredMessage);
    if (added) {
        // The counter is wider than 16 bits and stops at 0x10000 after 16384 names. The entry just
        // inserted is then taken out again, so that a later call with this name also gets 0
        // instead of a number out of range.
        if (state.nextRegisteredMessage > kLastRegisteredMessage) {
            state.registeredMessages.erase(entry);
            return 0;
        }
        ++state.nextRegisteredMessage;
    }
    return entry->second;
}

HWND CreateMessageWindow(std::string_view className, std::string_view windowName, WindowProc proc) {
    // The queue is obtained before the state's mutex is locked, since creating it takes that
    // mutex.
    auto record = std::make_shared<WindowRecord>(
        WindowRecord{std::string(className), std::string(windowName), std::move(proc), currentQueue.Queue()});
    MessageState& state = State();
    const std::lock_guard lock(state.mutex);
    state.windows.emplace(record.get(), record);
    return record.get();
}

bool DestroyWindow(HWND window) {
    std::shared_ptr<WindowRecord> record;
    {
        MessageState& state = State();
        const std::lock_guard lock(state.mutex);
        const auto found = state.windows.find(window);
        if (found == state.windows.end()) {
            return false;
        }
        record = found->second;
        // Removed from the registry first, so that new look-ups fail while the queue is being
        // purged. The local record keeps the queue reachable.
        state.windows.erase(found);
    }
    std::vector<std::shared_ptr<SentMessage>> unanswered;
    {
        ThreadQueue& queue = *record->queue;
        const std::lock_guard lock(queue.mutex);
        std::erase_if(queue.posted, [&](const Message& m) { return m.hwnd == window; });
        std::erase_if(queue.timers, [&](const Timer& timer) { return timer.hwnd == window; });
        for (auto item = queue.sent.begin(); item != queue.sent.end();) {
            if ((*item)->hwnd == window) {
                unanswered.push_back(*item);
                item = queue.sent.erase(item);
            } else {
                ++item;
            }
        }
    }
    // The senders are answered once the receiver's mutex is free, as at the end of a thread.
    CompleteAll(unanswered);
    return true;
}

bool IsWindow(HWND window) {
    return FindWindowRecord(window) != nullptr;
}

bool PostMessage(HWND window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (!window) {
        return Post(CurrentQueue(), Message{nullptr, message, wParam, lParam, GetTickCount()});
    }
    const std::shared_ptr<WindowRecord> record = FindWindowRecord(window);
    return record && Post(*record->queue, Message{window, message, wParam, lParam, GetTickCount()});
}

intptr_t SendMessage(HWND window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    const std::shared_ptr<WindowRecord> record = FindWindowRecord(window);
    if (!record) {
        return 0;
    }
    const std::shared_ptr<ThreadQueue>& self = currentQueue.Queue();
    // A window of the calling thread is called directly, ahead of anything queued; waiting for an
    // answer here would mean waiting for itself.
    if (record->queue == self) {
        return record->proc(window, message, wParam, lParam);
    }
    const auto item = std::make_shared<SentMessage>(SentMessage{window, message, wParam, lParam, self});
    {
        ThreadQueue& receiver = *record->queue;
        const std::lock_guard lock(receiver.mutex);
        // If the receiver ended after the look-up, nobody would answer, so the message is not
        // queued.
        if (receiver.ended) {
            return 0;
        }
        receiver.sent.push_back(item);
        receiver.wake.notify_all();
    }
    std::unique_lock lock(self->mutex);
    // Posts and timer changes signal the same condition variable, so each wake-up tests done
    // again. Incoming sent messages are handled meanwhile, while posted messages and ticks stay
    // queued for the message loop.
    while (!item->done) {
        if (self->sent.empty()) {
            self->wake.wait(lock);
            continue;
        }
        const std::shared_ptr<SentMessage> incoming = self->sent.front();
        self->sent.pop_front();
        lock.unlock();
        HandleSent(*self, *incoming);
        lock.lock();
    }
    return item->result;
}

intptr_t DispatchMessage(const Message& msg) {
    // A nonzero lParam is the serial of a timer with a procedure; serials start at 1, so 0 can
    // stand for a tick meant for the window procedure.
    if (msg.message == WM_TIMER && msg.lParam != 0) {
        const std::shared_ptr<ThreadQueue> queue = TimerQueue(msg.hwnd);
        std::shared_ptr<const TimerProc> proc;
        if (queue) {
            const std::lock_guard lock(queue->mutex);
            const auto timer = std::find_if(queue->timers.begin(), queue->timers.end(),
                                            [&](const Timer& t) { return t.serial == msg.lParam; });
            // A timer that was killed or set again no longer has this serial, so its old tick is
            // dropped and the call gives 0.
            if (timer != queue->timers.end() && timer->hwnd == msg.hwnd && timer->id == msg.wParam) {
                // Copying the pointer lets the procedure run after the mutex is released; it may
                // kill or replace its own timer without destroying the function being executed.
                proc = timer->proc;
            }
        }
        if (proc) {
            (*proc)(msg.hwnd, msg.wParam, msg.time);
        }
        return 0;
    }
    const std::shared_ptr<WindowRecord> record = msg.hwnd ? FindWindowRecord(msg.hwnd) : nullptr;
    return record ? record->proc(msg.hwnd, msg.message, msg.wParam, msg.lParam) : 0;
}

uintptr_t SetTimer(HWND window, uintptr_t id, uint32_t intervalMs, TimerProc proc) {
    const std::shared_ptr<ThreadQueue> queue = TimerQueue(window);
    if (!queue) {
        return 0;
    }
    // An interval of 3 becomes 10. The lower bound also keeps the interval from being 0, by which
    // the next due time is divided.
    const auto interval = std::chrono::milliseconds(std::max(intervalMs, kMinimumTimerInterval));
    // Atomic because timers of different queues are set under different mutexes, while both
    // counters are shared by the whole process.
    static std::atomic<intptr_t> nextTimerSerial{1};
    static std::atomic<uintptr_t> nextThreadTimerId{1};
    auto shared = proc ? std::make_shared<const TimerProc>(std::move(proc)) : nullptr;
    const std::lock_guard lock(queue->mutex);
    if (queue->ended) {
        return 0;
    }
    // For a thread timer, an id that names no existing one is replaced by a fresh number, so the
    // caller must use the returned id to kill it.
    if (!window && (id == 0 || !HasTimer(*queue, nullptr, id))) {
        id = nextThreadTimerId++;
    }
    // Taken anew on replacement as well, which tells ticks of the old timer from those of the new
    // one.
    const intptr_t serial = nextTimerSerial++;
    std::erase_if(queue->timers, [&](const Timer& timer) { return timer.hwnd == window && timer.id == id; });
    queue->timers.push_back(Timer{window, id, interval, std::move(shared), SteadyClock::now() + interval, serial});
    // The owner may be asleep until a later due time and must work out its wait again.
    queue->wake.notify_all();
    // The timer is still stored under id 0; the 1 keeps success distinct from the failure value 0.
    return id == 0 ? 1 : id;
}

bool KillTimer(HWND window, uintptr_t id) {
    const std::shared_ptr<ThreadQueue> queue = TimerQueue(window);
    if (!queue) {
        return false;
    }
    const std::lock_guard lock(queue->mutex);
    return std::erase_if(queue->timers, [&](const Timer& timer) { return timer.hwnd == window && timer.id == id; }) > 0;
}

} // namespace win
