#include "zarvo/core/thread.h"

#include "zarvo/core/log.h"

#include <process.h>
#include <windows.h>

namespace zarvo {

struct PlatformThread {
    std::function<void()> body;
    HANDLE native = nullptr;

    static unsigned __stdcall run(void* self) {
        static_cast<PlatformThread*>(self)->body();
        return 0;
    }

    static unsigned __stdcall runAndFree(void* self) {
        const Owned<PlatformThread> thread(static_cast<PlatformThread*>(self));
        return run(thread.get());
    }
};

Thread::Thread(std::function<void()> body, std::size_t stackSize) : handle_(mallocNew<PlatformThread>()) {
    handle_->body = std::move(body);
    handle_->native = reinterpret_cast<HANDLE>(_beginthreadex(
        nullptr, unsigned(stackSize), PlatformThread::run, handle_.get(), CREATE_SUSPENDED, nullptr));
    if (!handle_->native || ResumeThread(handle_->native) == DWORD(-1))
        fatalError("a thread could not be started");
}

Thread::~Thread() {
    if (WaitForSingleObject(handle_->native, INFINITE) != WAIT_OBJECT_0)
        fatalError("waiting for a thread failed");
    CloseHandle(handle_->native);
}

void startDetachedThread(std::function<void()> body) {
    PlatformThread* thread = mallocNew<PlatformThread>().release(); // which the thread frees at its end
    thread->body = std::move(body);
    const auto native = _beginthreadex(nullptr, 0, PlatformThread::runAndFree, thread, 0, nullptr);
    if (!native)
        fatalError("a thread could not be started");
    CloseHandle(reinterpret_cast<HANDLE>(native));
}

std::size_t currentThreadId() {
    return GetCurrentThreadId();
}

std::chrono::nanoseconds monotonicTime() {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    const auto ticks = counter.QuadPart, perSecond = frequency.QuadPart;
    return std::chrono::seconds(ticks / perSecond) +
           std::chrono::nanoseconds(ticks % perSecond * std::nano::den / perSecond);
}

void sleepFor(std::chrono::nanoseconds duration) {
    Sleep(DWORD(std::chrono::ceil<std::chrono::milliseconds>(duration).count()));
}

int processorCount() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return std::max(1, int(info.dwNumberOfProcessors));
}

} // namespace zarvo
