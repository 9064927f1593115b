#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class DataObject;

// The auto-save's one writer thread: it turns the element trees handed to it into text and
// writes them, one at a time. It never reads a level, so the editor may change or delete levels
// while it writes. Started on first use; the process's exit waits for it.
class AutoSaveWriter
{
public:
    static AutoSaveWriter& Get();

    AutoSaveWriter() = default;
    // Writes what is still waiting, then joins the thread.
    ~AutoSaveWriter();
    AutoSaveWriter(const AutoSaveWriter&) = delete;
    AutoSaveWriter& operator=(const AutoSaveWriter&) = delete;

    // Queues the tree for path; a tree still waiting is replaced, so the file ends with the newest.
    void Hand(std::unique_ptr<DataObject> tree, std::string path);
    // Blocks until nothing waits and nothing is being written.
    void Wait();
    // True once for every run of failures since the last call.
    bool TakeFailure();
    // Called on the writer thread before each write; set while the writer is idle.
    void SetHook(std::function<void(const std::string&)> hook);

private:
    void Run();

    std::mutex mutex;
    std::condition_variable changed;
    std::unique_ptr<DataObject> waiting;
    std::string waitingPath;
    bool writing = false;
    bool stopping = false;
    bool failed = false;
    std::function<void(const std::string&)> hook;
    std::thread thread;
};
