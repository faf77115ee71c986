/*
 * Checks the creation of objects by class name from a registry kept for each base class. Animal
 * has two registered classes and Plant has none. A failed lookup gives null when the last argument
 * is false and ends the process when it is true.
 */
#include "data/serialization/Factory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class Animal
{
public:
    virtual ~Animal() = default;
    virtual const char* Sound() const = 0;
};

class Dog final : public Animal
{
public:
    const char* Sound() const override { return "woof"; }
};

class Cat final : public Animal
{
public:
    const char* Sound() const override { return "meow"; }
};

// Dog comes before Cat here, the reverse of key order, so the enumeration test can tell sorting
// from registration order.
FACTORY_REGISTER(Animal, Dog);
FACTORY_REGISTER(Animal, Cat);

// A family in which no class registers.
class Plant
{
};
} // namespace

TEST(Factory, CreatesRegisteredClassesByTheirExactName)
{
    std::unique_ptr<Animal> dog(Factory::Create(FactoryRegistry<Animal>::Get(), "Dog", true));
    ASSERT_NE(dog, nullptr);
    EXPECT_STREQ(dog->Sound(), "woof");
    EXPECT_EQ(Factory::Create(FactoryRegistry<Animal>::Get(), "dog", false), nullptr);
    EXPECT_EQ(Factory::Create(FactoryRegistry<Animal>::Get(), "Horse", false), nullptr);
}

TEST(Factory, AFamilyIsEnumeratedInKeyOrder)
{
    std::vector<std::string> names;
    for (const auto& entry : FactoryRegistry<Animal>::Get()->GetEntries())
        names.emplace_back(entry.first.GetCString());
    EXPECT_THAT(names, testing::ElementsAre("Cat", "Dog"));
}

TEST(Factory, AFamilyWithoutRegistrationsHasNoRegistry)
{
    // Without registrations the registry pointer itself is null, and Create has to accept that.
    EXPECT_EQ(FactoryRegistry<Plant>::Get(), nullptr);
    EXPECT_EQ(Factory::Create(FactoryRegistry<Plant>::Get(), "Rose", false), nullptr);
}

TEST(FactoryDeathTest, AnUnknownNameWithReportingEndsInTheFatalError)
{
    // The call runs in a child process, so its exit does not end the test run.
    EXPECT_EXIT(Factory::Create(FactoryRegistry<Animal>::Get(), "dog", true), testing::ExitedWithCode(226),
                "Factory: could not create\n\"dog\"");
}
