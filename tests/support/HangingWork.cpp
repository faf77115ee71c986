#include "tests/support/HangingWork.h"

#include <chrono>
#include <pthread.h>
#include <thread>

void HangingJob::Run(void*)
{
    m_started.store(true, std::memory_order_release);
    if (m_leaves)
        LeaveThread();
    HangForGood();
}

unsigned int HangingJob::Enter(ThreadArgument const&)
{
    Run(nullptr);
}

void HangingJob::WaitUntilStarted() const
{
    while (!Started())
        std::this_thread::yield();
}

void HangForGood()
{
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

void LeaveThread()
{
    pthread_exit(nullptr);
}
