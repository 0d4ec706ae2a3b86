#pragma once

#include "base/worker.h"
#include "lighting/lighting_engine.h"

#include <functional>
#include <mutex>
#include <stop_token>

namespace morva::lighting {

// Brings the engine from its pass at `lastPass` to its pass at `now`, making each step that fell
// due in between at its own pass, so it ends on the frame the counting loop would show now.
// `due` is what passesUntilDue() said at `lastPass`; returns what it says at `now`. Without
// `stepsBeforeNow`, only the step due now, if any, is made.
uint32_t catchUp(LightingEngine& engine, TickMs lastPass, TickMs now, uint32_t due,
                 bool stepsBeforeNow = true);

// The lighting thread of a device: runs the engine's passes on a clock, sleeping until the next
// step that is due (the steps of a fast effect in batches, see sleepAfterPass), a wake-up (new
// settings, a key event) or a stop. While `mayStep` says no (the command channel closed, or the
// device's lighting synchronised with other devices) it runs no pass and looks again every
// 100 ms. While `unseen` says yes (nothing takes the frames: a keyboard's, which only its
// preview shows, with the preview out of sight) it still makes every step at its own pass, but
// in batches of a second, so that the engine stays in step at a twentieth of the wake-ups.
class LightingDriver {
public:
    LightingDriver() : worker_("lighting") {}
    ~LightingDriver() { stop(); }
    LightingDriver(const LightingDriver&) = delete;
    LightingDriver& operator=(const LightingDriver&) = delete;

    // False when it runs already. The engine and the clock must outlive the driver's run.
    bool start(LightingEngine& engine, Clock& clock, std::function<bool()> mayStep,
               std::function<bool()> unseen = {});
    // Ends the thread with the bounded wait; true when it ended in time.
    bool stop(TickMs timeoutMs = 1000);
    bool running() const { return worker_.running(); }
    // Cuts the current sleep short: something changed that the engine should see now. The
    // steps of before the change are not made.
    void wake();
    // Cuts the current sleep short with nothing changed: the steps due so far are made now
    // (the frames are taken again after an unseen stretch).
    void resume();

    static constexpr TickMs kPausedPollMs = 100;
    // Batches of steps end on ticks this far apart: the period at which the devices take their
    // preview frames (their refresh timer uses this too).
    static constexpr TickMs kBatchMs = 50;
    // The batches while nothing takes the frames.
    static constexpr TickMs kUnseenBatchMs = 1000;
    // How long before a tick of the frames a batch ends, so that the frame shows it.
    static constexpr TickMs kBatchLeadMs = 5;
    // How long the thread sleeps after the pass made at `now`, with the next step `due` passes
    // away (0: none until a change), when batches end on ticks `batchMs` apart.
    static TickMs sleepAfterPass(TickMs now, uint32_t due, TickMs batchMs = kBatchMs);

private:
    void run(std::stop_token stop, LightingEngine& engine, Clock& clock,
             const std::function<bool()>& mayStep, const std::function<bool()>& unseen);
    // Sleeps up to `ms`; false when a stop was asked for. `changed` tells whether wake() cut it
    // short (resume() does not count).
    bool sleep(Clock& clock, TickMs ms, std::stop_token stop, bool& changed);
    // Takes a wake-up that came; false when none did.
    bool takeWakeUp(bool& changed);

    Worker worker_;
    std::mutex wakeLock_;
    std::stop_source wakeSource_;
    bool changed_ = false; // under wakeLock_: a wake-up pending is a change
};

} // namespace morva::lighting
