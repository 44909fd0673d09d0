// BackgroundFileWriter.h: files replaced off the game thread, for saves made during play.
//
// A durable write (AtomicFile: write, sync, rename, sync the directory) costs a few
// milliseconds on a quiet disk but can wait for hundreds when the disk is busy, and a frame
// that waits for it shows as a stall. Saves made while the game plays hand their bytes here
// instead: one worker thread writes them in the order given, each through AtomicFile. A write
// still waiting when a newer one for the same file comes is replaced by it (only the newest
// content matters). A failure is handed back to the game thread (GameThreadQueue) with its
// reason. Everything queued is written before the process ends normally (an exit handler
// waits for it); waitUntilIdle() waits for it at any moment, so a synchronous write or a read
// of the same file after it sees the newest content. Without threads (the WebAssembly build
// without pthreads) a write is done at once, in the call.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace engine {

class BackgroundFileWriter {
public:
    // Runs on the game thread with the reason of a failed write.
    using Failure = std::function<void(const std::string& error)>;

    static BackgroundFileWriter& getInstance();

    // Queues `content` to replace the file at `path` (whose directory must exist).
    void write(const std::string& path, std::string content, Failure onFailure);
    // Returns once every write queued before the call is done (written or failed).
    void waitUntilIdle();
    // Nothing queued and nothing being written.
    bool isIdle() const;

private:
    BackgroundFileWriter() = default;
    void run();
    struct Job {
        std::string path, content;
        Failure onFailure;
    };
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    bool writing_ = false;
    bool started_ = false;
};

}  // namespace engine
