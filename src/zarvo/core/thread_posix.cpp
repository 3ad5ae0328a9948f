#include "zarvo/core/thread.h"

#include "zarvo/core/check_posix.h"

#include <bit>
#include <cerrno>
#include <ctime>
#include <pthread.h>

namespace zarvo {

struct PlatformThread {
    std::function<void()> body;
    pthread_t native{};

    static void* run(void* self) {
        static_cast<PlatformThread*>(self)->body();
        return nullptr;
    }

    static void* runAndFree(void* self) {
        const Owned<PlatformThread> thread(static_cast<PlatformThread*>(self));
        return run(thread.get());
    }
};

Thread::Thread(std::function<void()> body, std::size_t stackSize) : handle_(mallocNew<PlatformThread>()) {
    handle_->body = std::move(body);
    pthread_attr_t attributes;
    checkPthread(pthread_attr_init(&attributes));
    if (stackSize != 0)
        checkPthread(pthread_attr_setstacksize(&attributes, stackSize));
    checkPthread(pthread_create(&handle_->native, &attributes, PlatformThread::run, handle_.get()));
    checkPthread(pthread_attr_destroy(&attributes));
}

Thread::~Thread() {
    checkPthread(pthread_join(handle_->native, nullptr));
}

void startDetachedThread(std::function<void()> body) {
    PlatformThread* thread = mallocNew<PlatformThread>().release(); // which the thread frees at its end
    thread->body = std::move(body);
    pthread_attr_t attributes;
    checkPthread(pthread_attr_init(&attributes));
    checkPthread(pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED));
    pthread_t native{}; // not the record's: the thread may be over and the record freed before this returns
    checkPthread(pthread_create(&native, &attributes, PlatformThread::runAndFree, thread));
    checkPthread(pthread_attr_destroy(&attributes));
}

std::size_t currentThreadId() {
    return std::bit_cast<std::size_t>(pthread_self());
}

std::chrono::nanoseconds monotonicTime() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

void sleepFor(std::chrono::nanoseconds duration) {
    constexpr auto perSecond = std::nano::den;
    timespec left{duration.count() / perSecond, duration.count() % perSecond};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

} // namespace zarvo
