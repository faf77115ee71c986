/*
 * Checks that a list of observer pointers calls a given member function on its entries in the
 * order they were added, even when the list grows during the call. The observers write to one
 * shared vector, so its contents show the order across objects.
 */
#include "foundation/core/ObserverList.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
struct Observer
{
    std::string name;
    std::vector<std::string>* calls;
    ObserverList<Observer>* addOnNotify = nullptr;
    Observer* toAdd = nullptr;

    void OnChanged(int value)
    {
        calls->push_back(name + ":" + std::to_string(value));
        if (addOnNotify != nullptr)
        {
            addOnNotify->Add(toAdd);
            // Makes the addition happen once; otherwise the next Notify would add the same
            // observer again.
            addOnNotify = nullptr;
        }
    }
};
}

TEST(ObserverList, NotifyOnAnEmptyListCallsNothing)
{
    ObserverList<Observer> list(16);
    list.Notify(&Observer::OnChanged, 1);
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST(ObserverList, NotifiesInOrderIncludingObserversAddedDuringTheCall)
{
    std::vector<std::string> calls;
    ObserverList<Observer> list;
    Observer late{"late", &calls};
    Observer first{"first", &calls, &list, &late};
    Observer second{"second", &calls};
    list.Add(&first);
    list.Add(&second);

    list.Notify(&Observer::OnChanged, 7);
    // The first observer adds the third while the loop is running, and the same Notify still
    // reaches it.
    EXPECT_THAT(calls, ElementsAre("first:7", "second:7", "late:7"));

    calls.clear();
    list.Remove(&second);
    // Removing an observer that is no longer listed has no effect.
    list.Remove(&second);
    list.Notify(&Observer::OnChanged, 8);
    EXPECT_THAT(calls, ElementsAre("first:8", "late:8"));
}
