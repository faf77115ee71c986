#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

// A list of observers of class T, notified in the order they were added. The list does not own them.
template <typename T>
class ObserverList
{
public:
    explicit ObserverList(std::size_t reserved = 0) { m_observers.reserve(reserved); }
    // Frees the list, not the observers.
    virtual ~ObserverList() = default;

    void Add(T* observer) { m_observers.push_back(observer); }

    // Removes the first occurrence of the observer; nothing happens when it is not in the list.
    void Remove(T* observer)
    {
        const auto found = std::find(m_observers.begin(), m_observers.end(), observer);
        if (found != m_observers.end())
        {
            m_observers.erase(found);
        }
    }

    // Calls the member function on every observer with the argument. The size is read again before
    // every call, so observers added during the notification are notified too.
    template <typename Parameter>
    void Notify(void (T::*method)(Parameter), std::type_identity_t<Parameter> argument)
    {
        for (std::size_t index = 0; index < m_observers.size(); ++index)
        {
            (m_observers[index]->*method)(argument);
        }
    }

    std::size_t GetCount() const { return m_observers.size(); }

private:
    std::vector<T*> m_observers;
};
