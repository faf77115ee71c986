#include "tests/support/HangingWork.h"

#include <chrono>
#include <thread>

HangingJob::~HangingJob()
{
    if (m_leaves || !Started())
        return;
    // The owner gave the thread up and left it joinable: nobody else waits for it.
    m_letGo.store(true, std::memory_order_release);
    pthread_join(m_thread, nullptr);
}

void HangingJob::Run(void*)
{
    m_thread = pthread_self();
    m_started.store(true, std::memory_order_release);
    while (!m_leaves && !m_letGo.load(std::memory_order_acquire))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    LeaveThread();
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

void LeaveThread()
{
    pthread_exit(nullptr);
}
