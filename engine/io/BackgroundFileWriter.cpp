// BackgroundFileWriter.cpp: the worker that replaces files for saves made during play.
#include "engine/io/BackgroundFileWriter.h"

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <utility>

#include "engine/core/GameThreadQueue.h"
#include "engine/io/AtomicFile.h"

namespace engine {

namespace {

[[maybe_unused]] void finishAtExit() { BackgroundFileWriter::getInstance().waitUntilIdle(); }

}  // namespace

BackgroundFileWriter& BackgroundFileWriter::getInstance() {
    // Never destroyed: its worker may still be writing while static objects go; the exit
    // handler waits for it instead.
    static BackgroundFileWriter* writer = new BackgroundFileWriter();
    return *writer;
}

void BackgroundFileWriter::write(const std::string& path, std::string content, Failure onFailure) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // No threads: written at once.
    std::string error;
    if (!AtomicFile::write(path, content, error) && onFailure) onFailure(error);
#else
    std::lock_guard<std::mutex> lock(mutex_);
    // A write of the same file not yet begun is out of date.
    auto older = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.path == path; });
    if (older != queue_.end()) {
        older->content = std::move(content);
        older->onFailure = std::move(onFailure);
        return;
    }
    queue_.push_back(Job{path, std::move(content), std::move(onFailure)});
    if (!started_) {
        started_ = true;
        std::thread([this] { run(); }).detach();
        std::atexit(finishAtExit);
    }
    wake_.notify_one();
#endif
}

void BackgroundFileWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return !queue_.empty(); });
        Job job = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        lock.unlock();
        std::string error;
        const bool ok = AtomicFile::write(job.path, job.content, error);
        if (!ok && job.onFailure)
            GameThreadQueue::getInstance().post([report = std::move(job.onFailure), error] { report(error); });
        lock.lock();
        writing_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

void BackgroundFileWriter::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

bool BackgroundFileWriter::isIdle() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.empty() && !writing_;
}

}  // namespace engine
