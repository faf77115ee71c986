#pragma once

#include "foundation/core/Checksum.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// Fills the spare argument positions of a Delegate.
struct NullType
{
};

// Turns a result type and the argument positions of a Delegate into a function type, leaving out the
// spare positions: DelegateSignature<void(), int, NullType, NullType>::Type is void(int).
template <typename Function, typename... Positions>
struct DelegateSignature;

template <typename R, typename... Args>
struct DelegateSignature<R(Args...)>
{
    using Type = R(Args...);
};

template <typename R, typename... Args, typename Next, typename... Rest>
struct DelegateSignature<R(Args...), Next, Rest...> : DelegateSignature<R(Args..., Next), Rest...>
{
};

template <typename R, typename... Args, typename... Rest>
struct DelegateSignature<R(Args...), NullType, Rest...> : DelegateSignature<R(Args...)>
{
    static_assert((std::is_same_v<Rest, NullType> && ...), "spare Delegate positions must come last");
};

// Inline room for a binding. The largest binding, an object pointer and a member-function pointer
// behind the binding's virtual table, needs 8 + 8 + 16 bytes on x86-64.
inline constexpr std::size_t DelegateStorageSize = 32;
static_assert(sizeof(void*) + sizeof(void*) + sizeof(void (NullType::*)()) <= DelegateStorageSize,
              "a member binding (virtual table, object, member-function pointer) must fit the delegate's storage");

// The callable value behind Delegate, over a plain function type. Use Delegate, not this.
template <typename Function>
class DelegateFunction;

template <typename R, typename... Args>
class DelegateFunction<R(Args...)>
{
public:
    // A binding: the target of a delegate, living in the delegate's own storage.
    class BaseDelegate
    {
    public:
        virtual ~BaseDelegate() = default;
        virtual R Invoke(Args... arguments) const = 0;
        // Zero-fills DelegateStorageSize bytes at storage and constructs a copy of this binding there.
        virtual BaseDelegate* CloneInto(void* storage) const = 0;
        // A 32-bit fingerprint of the binding.
        virtual std::uint32_t Hash() const = 0;

        BaseDelegate& operator=(const BaseDelegate&) = delete;

    protected:
        BaseDelegate() = default;
        BaseDelegate(const BaseDelegate&) = default;

        template <typename Binding>
        static BaseDelegate* ConstructIn(void* storage, const Binding& binding)
        {
            if (storage == nullptr)
            {
                return nullptr;
            }
            std::memset(storage, 0, DelegateStorageSize);
            return new (storage) Binding(binding);
        }
    };

    // Calls a member function on an object.
    template <typename T>
    class MemberDelegate final : public BaseDelegate
    {
    public:
        using Method = R (T::*)(Args...);

        MemberDelegate(T* object, Method method) : m_object(object), m_method(method) {}

        // g++'s vptr check misreads a call through a member pointer with a this-adjustment (a method
        // of a second base) as a call on the wrong type; the call itself is well defined.
        __attribute__((no_sanitize("vptr"))) R Invoke(Args... arguments) const override
        {
            return (m_object->*m_method)(std::forward<Args>(arguments)...);
        }
        BaseDelegate* CloneInto(void* storage) const override { return BaseDelegate::ConstructIn(storage, *this); }
        std::uint32_t Hash() const override;

    private:
        T* m_object;
        Method m_method;
    };

    // Calls a free or static function.
    class SimpleDelegate final : public BaseDelegate
    {
    public:
        using Function = R (*)(Args...);

        explicit SimpleDelegate(Function function) : m_function(function) {}

        R Invoke(Args... arguments) const override { return m_function(std::forward<Args>(arguments)...); }
        BaseDelegate* CloneInto(void* storage) const override { return BaseDelegate::ConstructIn(storage, *this); }
        std::uint32_t Hash() const override;

    private:
        Function m_function;
    };

    DelegateFunction() = default;

    // Binds a member function of an object (a member of one of its bases too). A null object or method
    // leaves the delegate empty: callers test IsBound and skip the call of an empty delegate, where a
    // binding to null would pass that test and then call through null.
    template <typename T>
    DelegateFunction(T* object, std::type_identity_t<R (T::*)(Args...)> method)
    {
        if (object != nullptr && method != nullptr)
        {
            Bind<MemberDelegate<T>>(object, method);
        }
    }

    // Binds a function; a null function leaves the delegate empty, for the same reason.
    DelegateFunction(R (*function)(Args...))
    {
        if (function != nullptr)
        {
            Bind<SimpleDelegate>(function);
        }
    }

    // Cloned in the body, once the member initialisers have zero-filled the storage.
    DelegateFunction(const DelegateFunction& other)
    {
        if (other.m_impl != nullptr)
            m_impl = other.m_impl->CloneInto(m_storage);
    }

    DelegateFunction& operator=(const DelegateFunction& other)
    {
        if (this != &other)
        {
            Reset();
            m_impl = other.m_impl != nullptr ? other.m_impl->CloneInto(m_storage) : nullptr;
        }
        return *this;
    }

    virtual ~DelegateFunction() { Reset(); }

    bool IsBound() const { return m_impl != nullptr; }

    // Calls the bound target. The delegate must be bound: callers test IsBound first.
    R operator()(Args... arguments) const { return m_impl->Invoke(std::forward<Args>(arguments)...); }

    // The fingerprint of the binding; 0 for an empty delegate.
    std::uint32_t Hash() const { return m_impl != nullptr ? m_impl->Hash() : 0; }

    // Delegates compare by the bytes of their storage (the binding with its object and function); the
    // storage is zero-filled, so equal bindings have equal bytes and every empty delegate is all zeros.
    friend bool operator==(const DelegateFunction& left, const DelegateFunction& right)
    {
        return std::memcmp(left.m_storage, right.m_storage, DelegateStorageSize) == 0;
    }

    friend std::strong_ordering operator<=>(const DelegateFunction& left, const DelegateFunction& right)
    {
        return std::memcmp(left.m_storage, right.m_storage, DelegateStorageSize) <=> 0;
    }

private:
    template <typename Binding, typename... Parts>
    void Bind(Parts... parts)
    {
        static_assert(sizeof(Binding) <= DelegateStorageSize, "the binding does not fit the delegate's storage");
        static_assert(alignof(Binding) <= alignof(std::max_align_t), "the binding needs more alignment than the storage has");
        // The storage is still zero-filled here: this runs only from the binding constructors.
        m_impl = new (m_storage) Binding(parts...);
    }

    // Destroys the binding in place and zero-fills the storage again.
    void Reset()
    {
        if (m_impl != nullptr)
        {
            m_impl->~BaseDelegate();
            m_impl = nullptr;
            std::memset(m_storage, 0, DelegateStorageSize);
        }
    }

    BaseDelegate* m_impl = nullptr;
    alignas(std::max_align_t) unsigned char m_storage[DelegateStorageSize] = {};
};

// A callable value for a function returning R with up to five arguments; spare positions are NullType,
// for example Delegate<bool, void*, unsigned int, void*>. The binding lives inline: creating, copying
// and destroying a delegate never allocates.
template <typename R, typename A1 = NullType, typename A2 = NullType, typename A3 = NullType, typename A4 = NullType, typename A5 = NullType>
class Delegate : public DelegateFunction<typename DelegateSignature<R(), A1, A2, A3, A4, A5>::Type>
{
public:
    using DelegateFunction<typename DelegateSignature<R(), A1, A2, A3, A4, A5>::Type>::DelegateFunction;
};

// The fingerprint of a member binding: a = Adler-32 over the bytes of the object pointer from 1,
// b = Adler-32 over the bytes of the member-function pointer from a; the result is a + b.
template <typename R, typename... Args>
template <typename T>
std::uint32_t DelegateFunction<R(Args...)>::MemberDelegate<T>::Hash() const
{
    const std::uint32_t objectHash = Adler32(&m_object, static_cast<std::int32_t>(sizeof(m_object)), 1);
    const std::uint32_t methodHash = Adler32(&m_method, static_cast<std::int32_t>(sizeof(m_method)), objectHash);
    return objectHash + methodHash;
}

// The fingerprint of a function binding: Adler-32 over the bytes of the function pointer from 1.
template <typename R, typename... Args>
std::uint32_t DelegateFunction<R(Args...)>::SimpleDelegate::Hash() const
{
    return Adler32(&m_function, static_cast<std::int32_t>(sizeof(m_function)), 1);
}
