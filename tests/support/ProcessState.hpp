#pragma once
// The process-wide state that outlives a test: the event bus's lists, the managers' and controllers' Instance
// pointers and other class-wide fields, the random stream, the cached assets and their loaders, the shared
// catalogue and the sprite and template lookups. Every fixture calls Reset when it starts and again once its
// runtime is gone, so no test sees what an earlier one left behind.

namespace testsupport {

class ProcessState {
  public:
    /// Clears all of it, reseeds the random stream with its default seed and registers the game's content again
    /// (GameContent::Register), as the boot does. Call only while no game object exists: before the test builds
    /// any, and after its runtime has been destroyed (the managers clear their own Instance when they go).
    static void Reset();
};

/// A fixture member declared before the fixture's runtime: it resets when the fixture is built and again after
/// the runtime (destroyed first, being declared later) has removed every object.
class CleanProcess {
  public:
    CleanProcess() { ProcessState::Reset(); }
    ~CleanProcess() { ProcessState::Reset(); }
    CleanProcess(const CleanProcess&) = delete;
    CleanProcess& operator=(const CleanProcess&) = delete;
};

}  // namespace testsupport
