#include "systems/editors/editorsystems/editortasksystem/autosavewriter.h"

#include "systems/core/files/filehelpers.h"
#include "systems/core/serialization/dataobject.h"

#include <utility>

AutoSaveWriter& AutoSaveWriter::Get()
{
    // Made on first use, so it is destroyed before the statics made earlier (the log among them).
    static AutoSaveWriter writer;
    return writer;
}

AutoSaveWriter::~AutoSaveWriter()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    if (thread.joinable())
        thread.join();
}

void AutoSaveWriter::Hand(std::unique_ptr<DataObject> tree, std::string path)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        waiting = std::move(tree);
        waitingPath = std::move(path);
        if (!thread.joinable())
            thread = std::thread([this] { Run(); });
    }
    changed.notify_all();
}

void AutoSaveWriter::Wait()
{
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return waiting == nullptr && !writing; });
}

bool AutoSaveWriter::TakeFailure()
{
    std::lock_guard<std::mutex> lock(mutex);
    return std::exchange(failed, false);
}

void AutoSaveWriter::SetHook(std::function<void(const std::string&)> newHook)
{
    std::lock_guard<std::mutex> lock(mutex);
    hook = std::move(newHook);
}

void AutoSaveWriter::Run()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;)
    {
        // What waits is written before a stop is honoured: the exit loses no snapshot.
        changed.wait(lock, [this] { return waiting != nullptr || stopping; });
        if (waiting == nullptr)
            return;
        std::unique_ptr<DataObject> tree = std::move(waiting);
        const std::string path = std::move(waitingPath);
        const std::function<void(const std::string&)> before = hook;
        writing = true;
        lock.unlock();

        bool ok = true;
        try
        {
            if (before)
                before(path);
            std::string text;
            tree->writeToXmlString(text);
            tree.reset();
            // A false result is reported by WriteStringToFile itself; the old file stays whole.
            WriteStringToFile(text, path, 1);
        }
        catch (...)
        {
            ok = false;
        }
        tree.reset();

        lock.lock();
        writing = false;
        failed = failed || !ok;
        changed.notify_all();
    }
}
