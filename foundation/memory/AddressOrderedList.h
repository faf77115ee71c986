#pragma once

// Sorts a singly linked list by node address without allocating (merge sort, recursion depth log n).
// linkOf(node) returns a reference to the node's next pointer.
template <typename Node, typename LinkOf>
Node* SortListByAddress(Node* head, LinkOf linkOf)
{
    if (head == nullptr || linkOf(head) == nullptr)
        return head;

    Node* slow = head;
    Node* fast = linkOf(head);
    while (fast != nullptr && linkOf(fast) != nullptr)
    {
        slow = linkOf(slow);
        fast = linkOf(linkOf(fast));
    }
    Node* second = linkOf(slow);
    linkOf(slow) = nullptr;

    Node* left = SortListByAddress(head, linkOf);
    Node* right = SortListByAddress(second, linkOf);
    Node* merged = nullptr;
    Node** tail = &merged;
    while (left != nullptr && right != nullptr)
    {
        Node*& smaller = left < right ? left : right;
        *tail = smaller;
        tail = &linkOf(smaller);
        smaller = linkOf(smaller);
    }
    *tail = left != nullptr ? left : right;
    return merged;
}
